#!/usr/bin/env bash
# Builds in release and runs the benchmarks. The windowed renderer case needs a display:
# run under xvfb-run -a -s "-screen 0 720x1280x24" ./bench.sh to include it.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DSKY_TESTS=OFF -DSKY_BENCH=ON > /dev/null
cmake --build build -j"$(nproc)" --target skyclimb_bench
exec ./build/skyclimb_bench "$@"
