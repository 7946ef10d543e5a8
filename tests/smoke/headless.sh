#!/usr/bin/env bash
# The real program without a display: it runs on the EGL pbuffer, frame after frame, until it is stopped. It powers
# on with the data set beside it: the loader's 14 frames of 31 ms read every file, and any fault would end the
# program with ERROR.TXT long before the 3 seconds are up; after them it runs the title.
set -euo pipefail
program=$1
[ -e "$(dirname "$program")/Panel.raw" ] || { echo "no data set beside $program" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
status=0
env -u DISPLAY -u WAYLAND_DISPLAY timeout 3 "$program" >"$work/out.txt" 2>"$work/err.txt" || status=$?
echo "exit code $status; output: $(cat "$work/out.txt")"
# 124: still running when the time ran out.
[ "$status" -eq 124 ] && [ "$(cat "$work/out.txt")" = "512 x 384" ] && [ ! -e "$work/ERROR.TXT" ]
