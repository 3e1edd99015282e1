#!/usr/bin/env bash
# The long climb sweep: every steady tap rhythm from 25 to 100 frames and every boost 10 to 25
# frames after a jump, on five seeds, for a game minute each (and the tutorial floors for the
# plain rhythms), through the game on the in-process engine. Prints one line per run and fails
# when any run stops scoring, a boost rhythm climbs fewer than 20 floors, the knight is stopped
# under a floor on its way up, or a rhythm cannot leave the tutorial. The short table of the
# same checks runs with ./test (tests/scenes/ClimbSweepTest.cpp).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build build -j3 --target skyclimb_tests
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./build/skyclimb_tests \
  --gtest_filter='ClimbSweepLong.*' --gtest_also_run_disabled_tests "$@"
