#!/usr/bin/env bash
# The real program on a display: it opens its window at the mode's size, powers on with the data set without an
# error, and Alt+F4 typed into it ends it with 0.
set -euo pipefail
source "$(dirname "$0")/game-window.sh"
start_game "$1"
sleep 1  # past the loader's 14 frames of 31 ms, into the title
end_with_alt_f4
