#!/usr/bin/env bash
# Builds the capture tool with the data set and writes the README's pictures into docs/pictures/: the power-on log,
# the operator menu with its grid and colour tests, a game from the title through the aircraft select, the stage
# intro and play to the stage clear, the attract demo in both kinds, the last stage's end with the ending and its
# staff roll, and a moment of each of the eight stages flown by the automatic pilot, taken headless from the real
# game. JOBS=n limits the build.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "${JOBS:-$(nproc)}" --target vork_capture
mkdir -p docs/pictures
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The tool runs in a scratch folder, so an error log could never land in the tree.
out=$PWD/docs/pictures
(cd "$work" && "$OLDPWD/build/release/bin/vork_capture" --script "$OLDPWD/tools/capture/OperatorTour.txt" \
  --shot "12=$out/power-on.png" --shot "25=$out/operator-menu.png" \
  --shot "40=$out/grid-test.png" --shot "60=$out/colour-test.png")
# The game's first play screen starts just short of the first stage's boss, which three bombs and the guns destroy.
(cd "$work" && "$OLDPWD/build/release/bin/vork_capture" --script "$OLDPWD/tools/capture/GameTour.txt" \
  --start-step 69500 --shot "56=$out/title.png" --shot "135=$out/aircraft-select.png" \
  --shot "300=$out/stage-intro.png" --shot "420=$out/play.png" --shot "590=$out/stage-clear.png")
# The attract cycle left alone: the chase demo after the first title, the ranking demo after the second.
(cd "$work" && "$OLDPWD/build/release/bin/vork_capture" \
  --shot "900=$out/demo-chase.png" --shot "2000=$out/demo-ranking.png")
# The first intro introduces the last course, whose play starts just short of its end; the ending follows.
(cd "$work" && "$OLDPWD/build/release/bin/vork_capture" --script "$OLDPWD/tools/capture/EndingTour.txt" \
  --start-course 5 --start-step 66000 --shot "420=$out/ending.png" --shot "920=$out/staff-roll.png")
(cd "$work" && "$OLDPWD/build/release/bin/vork_capture" --models "$out/models.png")
# Each stage at rank 0 at its busiest moment (the most enemies and enemy shots in play); the chasm a little later,
# where its walls face the light.
for stage in 0 1 2 3 4 5 6 7; do
  if [ "$stage" = 2 ]; then
    moment=(--shot "4000=$out/stage-$stage.png")
  else
    moment=(--sheet "$out/stage-$stage.png" --sheet-frames 1)
  fi
  (cd "$work" && "$OLDPWD/build/release/bin/vork_capture" --play "$stage" --pilot --rank 0 "${moment[@]}")
done
ls -l docs/pictures
