#!/usr/bin/env bash
# The real program without a display: it runs on the EGL pbuffer, frame after frame, until it is stopped.
set -euo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
status=0
env -u DISPLAY -u WAYLAND_DISPLAY timeout 3 "$program" >"$work/out.txt" 2>"$work/err.txt" || status=$?
echo "exit code $status; output: $(cat "$work/out.txt")"
# 124: still running when the time ran out.
[ "$status" -eq 124 ] && [ "$(cat "$work/out.txt")" = "512 x 384" ] && [ ! -e "$work/ERROR.TXT" ]
