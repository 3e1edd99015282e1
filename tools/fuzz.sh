#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer (AddressSanitizer and UndefinedBehavior-
# Sanitizer on every library) into build-fuzz/, then runs each target on its seeds.
#
#   tools/fuzz.sh [RUNS | SECONDSs] [TARGET...]
#
#   tools/fuzz.sh                      every target 100000 times
#   tools/fuzz.sh 10000000             every target 10^7 times
#   tools/fuzz.sh 60s Theme            the Theme target for a minute
#
# Targets run side by side, FUZZ_JOBS at a time (default 4); FUZZ_MAX_SECONDS also stops
# each one after that long, whatever its runs (the settings targets manage a few hundred a
# second). FUZZ_SPLIT=K runs each target as K processes that share its corpus and its runs
# (so FUZZ_JOBS x FUZZ_SPLIT cores are busy). Each one's log is
# build-fuzz/logs/<target>.log; inputs that add coverage go to build-fuzz/corpus/<target>/
# (the seeds in fuzz/corpus/ are only read), and a crash, leak or hang leaves its input in
# build-fuzz/artifacts/. Replay one with the target (build-fuzz/fuzz/fuzz_<target> FILE) or,
# without clang, with the test build's driver (build-asan/fuzz/fuzz_<target> FILE).
set -euo pipefail
cd "$(dirname "$0")/.."

LIMIT=${1:-100000}
[ $# -gt 0 ] && shift
if [[ ! "$LIMIT" =~ ^[0-9]+s?$ ]]; then
  echo "usage: tools/fuzz.sh [RUNS | SECONDSs] [TARGET...]" >&2
  exit 2
fi
JOBS=${FUZZ_JOBS:-4}
SPLIT=${FUZZ_SPLIT:-1}
if [[ ! "$SPLIT" =~ ^[1-9][0-9]*$ ]]; then
  echo "FUZZ_SPLIT must be a whole number of processes" >&2
  exit 2
fi

./setup.sh
# clang and its runtime libraries (libFuzzer among them), only for this script.
if ! command -v clang++ > /dev/null || ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a > /dev/null 2>&1; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  echo "Installing: clang libclang-rt-dev"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq clang libclang-rt-dev
fi

cmake -S . -B build-fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
  -DSKY_FUZZ=ON -DSKY_TESTS=OFF -DSKY_BENCH=OFF > /dev/null
cmake --build build-fuzz -j2

TARGETS=("$@")
if [ ${#TARGETS[@]} -eq 0 ]; then
  for f in fuzz/targets/*.cpp; do TARGETS+=("$(basename "$f" .cpp)"); done
fi
if [[ "$LIMIT" == *s ]]; then LIMIT_FLAG="-max_total_time=${LIMIT%s}"; else LIMIT_FLAG="-runs=$LIMIT"; fi
[ -n "${FUZZ_MAX_SECONDS:-}" ] && LIMIT_FLAG="$LIMIT_FLAG -max_total_time=$FUZZ_MAX_SECONDS"

mkdir -p build-fuzz/logs build-fuzz/artifacts
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# The settings targets write a small database per input: memory is faster than a disk.
[ -d /dev/shm ] && export TMPDIR=/dev/shm

run_one() {
  local t=$1 start end k pids=() ok=1 runs=0 n limit_flag=$LIMIT_FLAG
  mkdir -p "build-fuzz/corpus/$t"
  # Split into FUZZ_SPLIT processes sharing the corpus, each with its own seed and share of
  # the runs (a time limit stays whole for each).
  if [[ "$LIMIT" != *s ]]; then limit_flag="${LIMIT_FLAG/-runs=$LIMIT/-runs=$(((LIMIT + SPLIT - 1) / SPLIT))}"; fi
  start=$(date +%s)
  for ((k = 0; k < SPLIT; k++)); do
    # shellcheck disable=SC2086 # limit_flag holds one or two flags
    "build-fuzz/fuzz/fuzz_$t" $limit_flag -seed=$((k + 1)) -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="build-fuzz/artifacts/$t-" "build-fuzz/corpus/$t" "fuzz/corpus/$t" \
      > "$(log_of "$t" "$k")" 2>&1 &
    pids+=($!)
  done
  for k in "${!pids[@]}"; do
    wait "${pids[$k]}" || ok=0
    n=$(sed -n 's/^stat::number_of_executed_units: *//p' "$(log_of "$t" "$k")" | tail -1)
    runs=$((runs + ${n:-0}))
  done
  end=$(date +%s)
  if [ "$ok" -eq 1 ]; then
    printf '%-14s ok      %10s runs %6s s\n' "$t" "$runs" "$((end - start))"
  else
    printf '%-14s FAILED  after %s s: see build-fuzz/logs/%s*.log and build-fuzz/artifacts/\n' "$t" "$((end - start))" "$t"
    return 1
  fi
}

# build-fuzz/logs/<target>.log, or <target>.<k>.log for each process of a split target.
log_of() {
  if [ "$SPLIT" -eq 1 ]; then echo "build-fuzz/logs/$1.log"; else echo "build-fuzz/logs/$1.$2.log"; fi
}

failed=0
running=0
for t in "${TARGETS[@]}"; do
  if [ ! -x "build-fuzz/fuzz/fuzz_$t" ]; then
    echo "no fuzz target named $t (see fuzz/targets/)" >&2
    exit 2
  fi
  run_one "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$JOBS" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
exit $failed
