#!/usr/bin/env bash
# Builds the play report tool with the data set and writes docs/play-report.md: every stage played by the automatic
# pilot at every rank. The tests play the same runs at rank 0 and check the table shows them. JOBS=n limits the build.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "${JOBS:-$(nproc)}" --target vork_playreport
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out=$PWD/docs/play-report.md
# The tool runs in a scratch folder, so an error log could never land in the tree.
(cd "$work" && "$OLDPWD/build/release/bin/vork_playreport" >table.md)
{
  cat <<'TEXT'
# Play report

Every stage of the default data set played by the automatic pilot (`tools/autopilot/`), headless, at every rank,
made by `scripts/play-report.sh` (`vork_playreport`). The pilot flies the first aircraft alone with the start lives
and bombs; it sees the world as a player does (its ship in the flight box, the enemies and their parts, the enemy
shots, the terrain ahead, the items), moves the stick eight frames (a quarter of a second) after it decides, as a
player reacts, and taps the fire button as a player mashes it.

- **Rank**: the dynamic rank is held at this value all stage long through the game's own rule (the rank base set so
  that the pilot's power brings the rank there, and no rise with time), so the enemies' shots take that row of their
  shot types; the first stage keeps the game's own limit of rank 1, so its rows for ranks 1 to 4 are one run.
- **Result**: *cleared* when the stage end came with at most two continues used; *not ended* when ten minutes passed.
- **Time**: from the first tick of play to the stage end, in game time (32 ticks a second).
- **Lives lost**, **Continues**: a player whose lives run out continues at once (with the start lives again), as
  a player with credits would; the run counts the continues.
- **Damage taken**: the hit points the ship lost to shots, collisions and terrain (it has 80 and regains one a tick);
  **Hits**: the ticks on which it lost some; **Enemy shots**: the shots the enemies fired.
- **Enemies met**: enemies (not bosses or items) that came within the reach where they act, 2000 ahead of the camera;
  **Destroyed**: those of them shot down; **Items**: items the ship took.
- **Score**: the score at the stage end, the boss's bonus (the points to the next power level) included.
- **Boss**: the boss time left when the boss was destroyed, or *not destroyed* when the time ran out.

The order is the game's order of the stages: 0, 1, 6, 2, 3, 7, 4, 5.

TEXT
  cat "$work/table.md"
} >"$out"
echo "wrote $out"
