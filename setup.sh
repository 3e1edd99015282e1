#!/usr/bin/env bash
# Installs what the build needs on Debian or Ubuntu (apt; sudo when not root). Safe to rerun:
# it installs only what is missing.
set -euo pipefail
PACKAGES=(build-essential cmake pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libbox2d-dev nlohmann-json3-dev libsqlite3-dev libstb-dev
  fonts-dejavu-core libgtest-dev libbenchmark-dev
  python3)  # the layering and install checks
# Looking at the window in a virtual display and listening to sounds while developing.
EXTRA=(xvfb xauth sox)
missing=()
for p in "${PACKAGES[@]}" "${EXTRA[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
