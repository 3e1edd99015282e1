#!/usr/bin/env bash
# The long version of SettingsKillTest: many more kill -9s of a coin-banking run on one data
# folder, each followed by an integrity check and the coin total compared with the last, then
# SWEEPS passes of a kill -9 at every frame of a coin pack's purchase, from its confirmation to
# its delivery, each pack to be delivered exactly once.
#   tools/kill-soak.sh [ROUNDS] [SEED] [SWEEPS]   (defaults: 400 rounds, a seed from the clock, 5 sweeps)
# Uses the sanitizer build the tests use (./test, or the build-asan commands in docs/testing.md).
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-400}
seed=${2:-$(date +%s)}
sweeps=${3:-5}
echo "kill soak: $rounds rounds, seed $seed, $sweeps purchase sweeps"
SKY_KILL_ROUNDS=$rounds SKY_KILL_SEED=$seed SKY_KILL_SWEEPS=$sweeps SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  ./build-asan/skyclimb_tests --gtest_filter='SettingsKillTest.*'
