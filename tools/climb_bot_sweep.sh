#!/bin/sh
# The climbing bot on ten seeds, a few at a time, each from a fresh install (a new data folder,
# so the tutorial first), through the agent mode of a release build. One line per seed, then
# the count of seeds that climbed past floor N (default 25); fails when fewer than 8 of the 10 did.
#
#   tools/climb_bot_sweep.sh [--target N] [--jobs J] [SKYCLIMB] [SEEDS...]
#       (default: past floor 25, 4 seeds at a time, build/skyclimb, seeds 1 to 10;
#        --target 30: three boss fights)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
past=25
jobs=4
while [ $# -gt 0 ]; do
  case "$1" in
    --target) past=${2:?--target needs a floor number}; shift 2 ;;
    --jobs) jobs=${2:?--jobs needs a number}; shift 2 ;;
    *) break ;;
  esac
done
binary=${1:-$here/../build/skyclimb}
[ $# -gt 0 ] && shift
seeds=${*:-1 2 3 4 5 6 7 8 9 10}
if [ ! -x "$binary" ]; then
  cmake -S "$here/.." -B "$here/../build" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$here/../build" -j2 --target skyclimb >/dev/null
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# Each seed's bot fails alone when it does not reach the target: the count below tells.
printf '%s\n' $seeds | xargs -P "$jobs" -I{} sh -c \
  'python3 "$1/climb_bot.py" "$2" --seed {} --target "$3" >"$4/{}" 2>&1' sh \
  "$here" "$binary" $((past + 1)) "$out" || true
passed=0
total=0
for seed in $seeds; do
  cat "$out/$seed"
  total=$((total + 1))
  grep -q "target reached" "$out/$seed" && passed=$((passed + 1))
done
echo "$passed of $total seeds climbed past floor $past"
[ "$passed" -ge $((total * 8 / 10)) ]
