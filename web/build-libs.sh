#!/usr/bin/env bash
# Builds the libraries the game needs for WebAssembly from Debian's source packages into a
# prefix: SDL2, SDL2_image (stb back-end, PNG only), freetype and SDL2_ttf, Box2D, SQLite.
# Usage: web/build-libs.sh PREFIX. Each library is built once; a library whose stamp is in
# the prefix is skipped, so a second run takes no time. Needs web/setup.sh's packages.
set -euo pipefail
PREFIX=$(realpath -m "${1:?usage: build-libs.sh PREFIX}")
HERE=$(cd "$(dirname "$0")" && pwd)
WORK="$PREFIX.work"
JOBS=${JOBS:-$(nproc)}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
# emscripten's own cache (its libc and libc++ for wasm) lives beside the prefix: Debian's
# prebuilt one, linked in, and the few variants the game needs (WebAssembly exceptions) built
# from emscripten's own sources the first time. Nothing comes from the network.
export EM_CACHE="$PREFIX.emcache" EM_FROZEN_CACHE=0
mkdir -p "$PREFIX" "$WORK"
if [ ! -f "$EM_CACHE/sysroot_install.stamp" ]; then
  mkdir -p "$EM_CACHE"
  cp -al /usr/share/emscripten/cache/. "$EM_CACHE/" 2> /dev/null || cp -a /usr/share/emscripten/cache/. "$EM_CACHE/"
fi
CFLAGS_WEB="-O2 -ffp-contract=off"  # the same float results as the game's own code
CMAKE_COMMON=(-G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX"
  -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF
  -DCMAKE_C_FLAGS="$CFLAGS_WEB" -DCMAKE_CXX_FLAGS="$CFLAGS_WEB")

# source PACKAGE: unpacks Debian's source package PACKAGE under $WORK and prints its folder.
source_of() {
  local pkg=$1
  local dir
  dir=$(find "$WORK/src-$pkg" -mindepth 1 -maxdepth 1 -type d 2>/dev/null | head -n1)
  if [ -z "$dir" ]; then
    rm -rf "$WORK/src-$pkg" && mkdir -p "$WORK/src-$pkg"
    (cd "$WORK/src-$pkg" && apt-get source -qq "$pkg" > /dev/null)
    dir=$(find "$WORK/src-$pkg" -mindepth 1 -maxdepth 1 -type d | head -n1)
  fi
  echo "$dir"
}

# cmake_lib NAME PACKAGE [cmake options...]: configures, builds and installs one library.
cmake_lib() {
  local name=$1 pkg=$2
  shift 2
  [ -f "$PREFIX/.built-$name" ] && return 0
  local src
  src=$(source_of "$pkg")
  echo "web libraries: building $name from $(basename "$src")"
  rm -rf "$WORK/build-$name"
  emcmake cmake -S "$src" -B "$WORK/build-$name" "${CMAKE_COMMON[@]}" "$@" > "$WORK/$name.log" 2>&1 ||
    { tail -n 30 "$WORK/$name.log"; exit 1; }
  { cmake --build "$WORK/build-$name" -j"$JOBS" && cmake --install "$WORK/build-$name"; } >> "$WORK/$name.log" 2>&1 ||
    { tail -n 30 "$WORK/$name.log"; exit 1; }
  touch "$PREFIX/.built-$name"
}

start=$(date +%s)
# SDL2: video (WebGL), events, audio, timers; no threads (the page has one), no joysticks.
cmake_lib sdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF \
  -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_HIDAPI=OFF -DSDL_POWER=OFF
cmake_lib freetype freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_lib sdl2_ttf libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
  -DSDL2TTF_INSTALL=ON
cmake_lib sdl2_image libsdl2-image -DSDL2IMAGE_VENDORED=ON -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JPG=OFF \
  -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
  -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
  -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_INSTALL=ON
cmake_lib box2d box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF

# SQLite: its one-file source is made from the tree with the host's compiler and tclsh, then
# compiled for wasm without threads or extension loading.
if [ ! -f "$PREFIX/.built-sqlite" ]; then
  src=$(source_of sqlite3)
  echo "web libraries: building sqlite from $(basename "$src")"
  mkdir -p "$WORK/build-sqlite"
  (cd "$WORK/build-sqlite" && { [ -f sqlite3.c ] || { "$src/configure" --disable-tcl > /dev/null && make -j"$JOBS" sqlite3.c > /dev/null; }; } &&
    emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_FOREIGN_KEYS=0 -c sqlite3.c -o sqlite3.o &&
    emar rcs libsqlite3.a sqlite3.o) > "$WORK/sqlite.log" 2>&1 || { tail -n 30 "$WORK/sqlite.log"; exit 1; }
  mkdir -p "$PREFIX/include" "$PREFIX/lib"
  cp "$WORK/build-sqlite/sqlite3.h" "$WORK/build-sqlite/sqlite3ext.h" "$PREFIX/include/"
  cp "$WORK/build-sqlite/libsqlite3.a" "$PREFIX/lib/"
  touch "$PREFIX/.built-sqlite"
fi
# nlohmann-json is headers only: the host's, with its CMake package, seen from the prefix.
if [ ! -f "$PREFIX/.built-json" ]; then
  mkdir -p "$PREFIX/include" "$PREFIX/share/cmake"
  cp -r /usr/include/nlohmann "$PREFIX/include/"
  cp -r /usr/share/cmake/nlohmann_json "$PREFIX/share/cmake/"
  touch "$PREFIX/.built-json"
fi
echo "web libraries: ready in $PREFIX ($(( $(date +%s) - start )) s)"
