#!/usr/bin/env bash
# The real program alone, with no data set beside it: the trigonometry tables are the first thing it reads, so it ends
# at once with the table file's message and the error log, before it opens a display or touches the cards.
set -euo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$program" "$work/vork3d"
cd "$work"
status=0
env -u DISPLAY -u WAYLAND_DISPLAY XDG_DATA_HOME="$work/home" timeout 10 ./vork3d >"$work/out.txt" 2>&1 || status=$?
echo "exit code $status; output: $(cat "$work/out.txt")"
[ "$status" -eq 255 ] && grep -qF "can't open file TRIGONOM.TBL in Trigonom()" "$work/out.txt" && [ -e "$work/ERROR.TXT" ] &&
  [ ! -e "$work/home" ]
