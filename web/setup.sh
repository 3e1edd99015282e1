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
  # Source entries for the very archives the machine installs its packages from (its own
  # mirror or proxy): each enabled "deb" entry again as "deb-src".
  src=$(mktemp)
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && grep -Eq '^Types:(.* )?deb( |$)' "$f" || continue
    sed -E 's/^Types:.*/Types: deb-src/' "$f" >> "$src"
    echo >> "$src"
  done
  if [ -f /etc/apt/sources.list ]; then
    grep -E '^deb[[:space:]]' /etc/apt/sources.list | sed -E 's/^deb([[:space:]])/deb-src\1/' \
      | $SUDO tee /etc/apt/sources.list.d/skyclimb-web-src.list > /dev/null || true
  fi
  $SUDO cp "$src" "$SOURCES"
  rm -f "$src"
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
