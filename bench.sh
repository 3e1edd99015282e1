#!/usr/bin/env bash
# Builds in release and runs the benchmarks, then measures the windowed game as a player runs
# it (bench/window_figures.py: first frame, frame rate, whole-process CPU and peak memory).
# Every CPU figure counts the whole process, all of its threads.
#
# Without a display both run under xvfb-run (720x1280 screen) when it is installed; the
# window cases are skipped otherwise. Arguments go to the benchmark binary
# (./bench.sh --benchmark_filter=Render). SKY_JOBS sets the build's parallel jobs (default 3).
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DSKY_TESTS=OFF -DSKY_BENCH=ON > /dev/null
cmake --build build -j"${SKY_JOBS:-3}" --target skyclimb_bench skyclimb
screen=(xvfb-run -a -s "-screen 0 720x1280x24")
if [ -n "${DISPLAY:-}" ] || ! command -v xvfb-run > /dev/null; then screen=(); fi
"${screen[@]}" ./build/skyclimb_bench "$@"
if [ -n "${DISPLAY:-}" ] || [ ${#screen[@]} -gt 0 ]; then
  "${screen[@]}" python3 bench/window_figures.py build/skyclimb
else
  echo "no display and no xvfb-run: the window figures are skipped"
fi
