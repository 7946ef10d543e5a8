#!/usr/bin/env bash
# The real program in a window on an X server with no window manager, as a cabinet may run it. With the operator
# menu open (a still picture), Alt+Enter makes the window cover the screen with the picture scaled to it, aspect
# kept; Alt+Enter again gives back the window where it was, showing the very pixels it showed before.
set -euo pipefail
program=$1
picture=$2
row=556  # through the menu's control boxes at the window's doubled size
source "$(dirname "$0")/game-window.sh"

# Waits until the window has the size "W H".
await_size() {
  for _ in $(seq 1 100); do
    eval "$(xdotool getwindowgeometry --shell "$window")"
    [ "$WIDTH $HEIGHT" = "$1" ] && return 0
    sleep 0.05
  done
  fail "the window never became $1 (it is $WIDTH $HEIGHT)"
}

# The window's picture once the game has drawn it anew: the same twice running, with its lit box moved from the box
# of the picture given. A slow machine (the sanitizers) may take many frames.
redrawn_picture() {
  local last="" now=""
  for _ in $(seq 1 50); do
    now=$("$picture" "$window" "$row")
    [ "$now" = "$last" ] && [ "$(field box "$now")" != "$(field box "$1")" ] && break
    last=$now
    sleep 0.2
  done
  echo "$now"
}

# Waits until the window shows the picture given (its size, lit box and row), or gives up after ten seconds.
await_picture() {
  for _ in $(seq 1 50); do
    [ "$("$picture" "$window" "$row")" = "$1" ] && return 0
    sleep 0.2
  done
  return 1
}

# Alt+Enter, then waits for the window to have the size "W H" at the place "X Y".
toggle_to() {
  xdotool key --clearmodifiers alt+Return
  await_size "$1"
  eval "$(xdotool getwindowgeometry --shell "$window")"
  [ "$X $Y" = "$2" ] || fail "after Alt+Enter the window is at $X $Y, not at $2"
}

field() { grep "^$1 " <<<"$2" | cut -d' ' -f2-; }

start_game "$program"
xdotool windowfocus --sync "$window"
# The test switch (Esc) opens the operator menu once the loader is done; until then it is not read. The game reads
# the keys once a frame, so the switch is held for a few frames. The menu is open when the picture stands still with
# its control boxes on the row: the title behind it moves, and its full-screen logo pictures light the whole row.
menu_shows() {
  local first second lit width
  first=$("$picture" "$window" "$row")
  sleep 0.3
  second=$("$picture" "$window" "$row")
  lit=$(field row "$second" | cut -d' ' -f3)
  width=$(field size "$second" | cut -d' ' -f1)
  [ "$first" = "$second" ] && [ "$lit" -gt 0 ] && [ "$lit" -lt "$width" ]
}
for _ in $(seq 1 15); do
  xdotool keydown Escape
  sleep 0.2
  xdotool keyup Escape
  for _ in $(seq 1 5); do
    menu_shows && break 2
  done
done
menu_shows || fail "the operator menu never showed on row $row"
sleep 0.5

eval "$(xdotool getwindowgeometry --shell "$window")"
windowed="$WIDTH $HEIGHT"
place="$X $Y"
before=$("$picture" "$window" "$row")
echo "windowed at $place: $before"

read -r screen_width screen_height < <(xdotool getdisplaygeometry)
toggle_to "$screen_width $screen_height" "0 0"
full=$(redrawn_picture "$before")
echo "full screen: $full"

# The picture scaled to the screen, 4:3 kept and centred: each edge of the lit box where the window's edge, scaled
# the same way, falls (give or take the linear filter's blur).
read -r ww wh <<<"$windowed"
shown_width=$screen_width
shown_height=$((screen_width * wh / ww))
if [ "$shown_height" -gt "$screen_height" ]; then
  shown_height=$screen_height
  shown_width=$((screen_height * ww / wh))
fi
left=$(((screen_width - shown_width) / 2))
top=$(((screen_height - shown_height) / 2))
read -r bl bt br bb <<<"$(field box "$before")"
read -r fl ft fr fb <<<"$(field box "$full")"
expect_edge() {  # name, found, expected
  local difference=$(($2 - $3))
  [ "${difference#-}" -le 3 ] || fail "the full-screen picture's $1 edge is at $2, not near $3"
}
expect_edge left "$fl" $((left + bl * shown_width / ww))
expect_edge right "$fr" $((left + (br + 1) * shown_width / ww - 1))
expect_edge top "$ft" $((top + bt * shown_height / wh))
expect_edge bottom "$fb" $((top + (bb + 1) * shown_height / wh - 1))

toggle_to "$windowed" "$place"
await_picture "$before" ||
  fail "the picture after two Alt+Enter differs from the one before: $("$picture" "$window" "$row")"
echo "windowed again: the picture before"

end_with_alt_f4
