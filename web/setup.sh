#!/usr/bin/env bash
# Installs what the web build needs on Debian (apt; sudo when not root), beside ./setup.sh:
# emscripten, Chromium for the browser tests, fonttools for the font subset, the source
# entries apt-get source needs for the libraries, and the tests' npm packages. Safe to rerun.
set -euo pipefail
cd "$(dirname "$0")"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
PACKAGES=(emscripten chromium python3-fonttools dpkg-dev tcl)  # tcl: SQLite makes its one-file source with it
command -v npm > /dev/null || PACKAGES+=(npm)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
SOURCES=/etc/apt/sources.list.d/skyclimb-web-src.sources
updated=0
if [ ! -f "$SOURCES" ]; then
  # The same archives the machine installs from, for source packages too.
  cat <<'SRC' | $SUDO tee "$SOURCES" > /dev/null
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
  $SUDO apt-get update -qq
  updated=1
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  [ "$updated" = 1 ] || $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
# The browser tests drive the system Chromium through playwright-core (no browser download).
if [ ! -d tests/node_modules/playwright-core ]; then
  (cd tests && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --silent)
fi
