#!/usr/bin/env bash
# Builds the web version into build-web/game/site (a folder of static files): the libraries
# once (web/build-libs.sh), then the game with cmake/Web.cmake. Extra arguments go to the
# game's build (for example --target skyclimb_node).
set -euo pipefail
cd "$(dirname "$0")/.."
./setup.sh
web/setup.sh
PREFIX=$PWD/build-web/prefix
web/build-libs.sh "$PREFIX"
export EM_CACHE="$PREFIX.emcache" EM_FROZEN_CACHE=0 NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
launcher=()
command -v ccache > /dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build-web/game -DCMAKE_TOOLCHAIN_FILE=cmake/Web.cmake -DSKY_WEB_PREFIX="$PREFIX" \
  -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" > build-web/configure.log || { cat build-web/configure.log; exit 1; }
cmake --build build-web/game -j"${JOBS:-$(nproc)}" "$@"
