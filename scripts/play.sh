#!/usr/bin/env bash
# Installs what is missing, builds VORK 3D with its data set, and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
# Only what playing needs: the game, its data set and its sound data (no tests, no benchmarks).
cmake --build --preset release --target vork3d vork_data vork_sound_data
exec ./build/release/bin/vork3d
