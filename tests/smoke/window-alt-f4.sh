#!/usr/bin/env bash
# The real program on a display: it opens its window at the mode's size, powers on with the data set without an
# error, and Alt+F4 typed into it ends it with 0.
set -euo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
XDG_DATA_HOME="$work/data" "$program" >"$work/out.txt" 2>"$work/err.txt" &
pid=$!
window=""
for _ in $(seq 1 100); do
  window=$(xdotool search --name '^VORK 3D$' 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
if [ -z "$window" ]; then
  echo "no window appeared" >&2
  kill "$pid" 2>/dev/null || true
  cat "$work/out.txt" "$work/err.txt" >&2
  exit 1
fi
sleep 1  # past the loader's 14 frames of 31 ms, into the title
xdotool windowfocus --sync "$window"
xdotool key --clearmodifiers alt+F4
for _ in $(seq 1 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  echo "Alt+F4 did not end the program" >&2
  kill "$pid"
  exit 1
fi
status=0
wait "$pid" || status=$?
echo "exit code $status; output: $(cat "$work/out.txt")"
[ "$status" -eq 0 ] && [ "$(cat "$work/out.txt")" = "512 x 384" ] && [ ! -e "$work/ERROR.TXT" ]
