#!/usr/bin/env bash
# The attract cycle for a simulated day (86400 seconds of 32 frames, no pacing) on the real Console with the built
# data set: memory flat, no error, no settings written. The hour of it runs in every test run; this is the long one,
# in the optimised build. SECONDS_TO_RUN=n sets another length; JOBS=n limits the build.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release -j "${JOBS:-$(nproc)}" --target vork_tests_screens_soak
time env VORK_SOAK_SECONDS="${SECONDS_TO_RUN:-86400}" build/release/bin/vork_tests_screens_soak
