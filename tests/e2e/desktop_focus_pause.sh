#!/usr/bin/env bash
# A run whose window loses the focus (the player turns to another window) is
# paused, and stays paused when the focus comes back, or leaves and comes back
# again: the player resumes it.
# The focus is moved by xdotool while the game is stopped, so that the game
# reads the change at one frame, long before the run's last.
set -euo pipefail
jellyrun=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/desktop_display.bash"
need_tools xdotool xwininfo
open_window_test "$jellyrun"

# exec: the background job is the game itself, which the test stops by its id.
play() {
  exec env "${window_vars[@]}" "$jellyrun" --scene Game --fps 60 --seed 1 --frames 400 --data-dir "$work/data" \
    --report "$work/report.json" 2>"$work/game.log"
}
play &
game_pid=$!
window=$(wait_for_window "$game_pid" "$work/game.log")
wait_for_run "$work/data"
xdotool windowfocus --sync "$window"
# Away to the screen's root window and back, while the game waits. Twice: the
# second time the run is paused already, and losing the focus again must not
# resume it.
root_window=$(xwininfo -root | awk '/Window id:/ {print $4}')
for _ in 1 2; do
  kill -STOP "$game_pid"
  xdotool windowfocus "$root_window"
  xdotool windowfocus "$window"
  kill -CONT "$game_pid"
  sleep 0.5
done
wait "$game_pid" || { cat "$work/game.log" >&2; echo "FAIL: the run failed" >&2; exit 1; }
game_pid=

python3 - "$work/report.json" <<'PY'
import json, sys
report = json.load(open(sys.argv[1]))
labels = report.get("labels", {})
if labels.get("PausedText") != "PAUSED":
    sys.exit(f"FAIL: the run went on after its window lost the focus, or the focus's return resumed it: {labels}")
print("paused when the focus left, and still paused at the last frame")
PY
