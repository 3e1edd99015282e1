#!/usr/bin/env bash
# Builds tools/detmath/fingerprint.cpp (DetMath over a few million arguments, hashed) with the
# host's C++ compilers (g++ and clang++ with glibc) and with emscripten's em++ (musl, run in
# node; its fetch is turned off, as emscripten 3.1.6 loads the .wasm from the file system only
# without it), and checks that every build prints the same hashes: the same bits on every build.
#   tools/detmath-cross.sh [OUT_DIR]      exit 0 all agree, 1 they differ, 77 no em++ or node
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$(mktemp -d)}
mkdir -p "$out"
src=("$root/tools/detmath/fingerprint.cpp" "$root"/src/platform/math/DetMath*.cpp)
flags=(-std=c++20 -O2 -ffp-contract=off -I "$root/src")
command -v em++ > /dev/null && command -v node > /dev/null || { echo "detmath-cross: no em++ or node, skipped"; exit 77; }
g++ "${flags[@]}" "${src[@]}" -o "$out/fp-gcc"
"$out/fp-gcc" > "$out/gcc.txt"
builds=(gcc)
if command -v clang++ > /dev/null; then
  clang++ "${flags[@]}" "${src[@]}" -o "$out/fp-clang"
  "$out/fp-clang" > "$out/clang.txt"
  builds+=(clang)
fi
NODE_PATH=/usr/share/nodejs em++ "${flags[@]}" "${src[@]}" -sENVIRONMENT=node -o "$out/fp-wasm.js" 2> "$out/emcc.log" ||
  { cat "$out/emcc.log"; exit 1; }
node --no-experimental-fetch "$out/fp-wasm.js" > "$out/wasm.txt"
builds+=(wasm)
status=0
for b in "${builds[@]}"; do
  if ! diff -q "$out/gcc.txt" "$out/$b.txt" > /dev/null; then
    echo "detmath-cross: $b differs from gcc:"; diff "$out/gcc.txt" "$out/$b.txt" || true
    status=1
  fi
done
[ $status = 0 ] && echo "detmath-cross: ${builds[*]} agree on $(wc -l < "$out/gcc.txt") functions" && cat "$out/gcc.txt"
exit $status
