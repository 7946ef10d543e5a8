# Sourced by the window smoke tests: runs the real program in a scratch folder, with a data folder of its own, finds
# its window, and ends it with Alt+F4 as a player would. Sets $work, $pid and $window; $work goes at exit, and the
# program with it if it is still running.
work=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
cd "$work"

fail() {
  echo "$1" >&2
  cat "$work/out.txt" "$work/err.txt" >&2
  exit 1
}

start_game() {
  XDG_DATA_HOME="$work/data" "$1" >"$work/out.txt" 2>"$work/err.txt" &
  pid=$!
  window=""
  for _ in $(seq 1 100); do
    window=$(xdotool search --name '^VORK 3D$' 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && return 0
    sleep 0.1
  done
  fail "no window appeared"
}

# Succeeds when Alt+F4 ends the program with 0, having printed only its screen size and written no error log.
end_with_alt_f4() {
  xdotool windowfocus --sync "$window"
  xdotool key --clearmodifiers alt+F4
  for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "Alt+F4 did not end the program"
  local status=0
  wait "$pid" || status=$?
  pid=""
  echo "exit code $status; output: $(cat "$work/out.txt")"
  [ "$status" -eq 0 ] && [ "$(cat "$work/out.txt")" = "512 x 384" ] && [ ! -e "$work/ERROR.TXT" ]
}
