#!/usr/bin/env bash
# Builds the capture tool with the data set and writes a contact sheet of each stage's busiest moments, flown by the
# automatic pilot, into build/release/play-sheets/ (not into the tree): the pictures to check the models and textures
# by as they are seen in play. RANK=0..4 picks the rank (2 by default), FRAMES=n the moments a sheet shows (6 by
# default), JOBS=n limits the build.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "${JOBS:-$(nproc)}" --target vork_capture
out=$PWD/build/release/play-sheets
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The tool runs in a scratch folder, so an error log could never land in the tree.
for stage in 0 1 6 2 3 7 4 5; do
  (cd "$work" && "$OLDPWD/build/release/bin/vork_capture" --play "$stage" --pilot --rank "${RANK:-2}" \
    --sheet "$out/stage-$stage.png" --sheet-frames "${FRAMES:-6}")
done
ls -l "$out"
