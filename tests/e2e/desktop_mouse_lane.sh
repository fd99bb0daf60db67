#!/usr/bin/env bash
# A mouse drag in the real window is a swipe: dragging to the right moves the
# jelly one lane to the right. Two seeded runs at a fixed step are compared at
# the same frame, one untouched and one with the drag made by xdotool; the
# jelly's colour must sit about a lane further right in the dragged one.
# (Turning the figure, as a tap does, moves its colour only a little.)
set -euo pipefail
jellyrun=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/desktop_display.bash"
need_tools xdotool
open_window_test "$jellyrun"

# Frame 360 comes before the first row (frame 385), which the unsteered jelly
# would crash into.
frame=360
# exec: run in the background, the job is the game itself, which the test
# stops and ends by its id.
play() {
  exec env "${window_vars[@]}" "$jellyrun" --scene Game --fps 60 --seed 1 --frames "$frame" --data-dir "$work/data-$1" \
    --screenshot "$work/$1.png" --screenshot-frame "$frame" 2>"$work/$1.log"
}
jelly_x() { python3 "$here/desktop_png.py" --centre "$work/$1.png" tint:0D06F9 0,0.4,1,1 | cut -d' ' -f1; }

(play untouched) || { cat "$work/untouched.log" >&2; echo "FAIL: the untouched run failed" >&2; exit 1; }

play dragged &
game_pid=$!
window=$(wait_for_window "$game_pid" "$work/dragged.log")
# The jelly is on the track once its run has been reported to the analytics log.
wait_for_run "$work/data-dragged"
# Press, move in two steps, release: the way a hand drags, only quicker. The
# game is stopped meanwhile, so the whole drag waits for one frame, as it does
# after a long frame on a loaded machine: the game must still read the press
# where it was made and take one phase a frame. It also makes the drag land
# early, however slowly xdotool is scheduled, and the lane change long over
# by the compared frame.
kill -STOP "$game_pid"
xdotool mousemove --window "$window" 200 560 sleep 0.02 mousedown 1 sleep 0.03 \
  mousemove --window "$window" 250 560 sleep 0.02 mousemove --window "$window" 320 560 sleep 0.03 mouseup 1
# The server may still be handling the faked events when xdotool ends. One
# pixel's nudge after the release, once the pointer is seen there, tells that
# all of the drag was handled before the game reads any of it (and the game
# must not take the press from where the pointer is by then).
eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^[XY]=' | sed 's/^/window_/')"
xdotool mousemove --window "$window" 321 560
for _ in $(seq 200); do
  [ "$(xdotool getmouselocation --shell | head -n2 | tr '\n' ' ')" = "X=$((window_X + 321)) Y=$((window_Y + 560)) " ] && break
  sleep 0.02
done
kill -CONT "$game_pid"
if [ -e "$work/dragged.png" ]; then
  echo "FAIL: the drag came after frame $frame; this machine drew the frames faster than xdotool moved" >&2
  exit 1
fi
wait "$game_pid" || { cat "$work/dragged.log" >&2; echo "FAIL: the dragged run failed" >&2; exit 1; }
game_pid=

before=$(jelly_x untouched)
after=$(jelly_x dragged)
echo "the jelly's centre across the screen: $before untouched, $after after the drag"
# One lane is about a quarter of the screen's width here.
python3 -c "import sys; sys.exit(0 if float(sys.argv[2]) - float(sys.argv[1]) >= 0.12 else 1)" "$before" "$after" ||
  { echo "FAIL: the drag to the right did not move the jelly a lane to the right" \
      "(a shift of a few hundredths is the figure turning: the drag was read as a tap)" >&2; exit 1; }
