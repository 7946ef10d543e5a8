#!/usr/bin/env bash
# Installs what is missing, builds VORK 3D with its data set, and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
exec ./build/release/bin/vork3d
