#!/usr/bin/env bash
# Closing the window in the middle of an endless run keeps the run's best: the
# autopilot rides the endless mode in the real window, the window is asked to
# close the way a window manager's close button asks, and the program must
# end by itself with the distance it rode saved as bestDistance.
set -euo pipefail
jellyrun=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/desktop_display.bash"
need_tools xdotool
open_window_test "$jellyrun"

env "${window_vars[@]}" "$jellyrun" --autoplay endless --fps 60 --seed 5 --data-dir "$work/data" \
  --report "$work/r.json" 2>"$work/game.log" &
game_pid=$!
window=$(wait_for_window "$game_pid" "$work/game.log")
# The run is on once it has been reported to the analytics log; a few seconds
# of riding later it has a distance.
wait_for_run "$work/data"
sleep 3
python3 "$here/desktop_close_window.py" "$window"
for _ in $(seq 600); do
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.05
done
if kill -0 "$game_pid" 2>/dev/null; then echo "FAIL: the game did not end when its window was closed" >&2; exit 1; fi
status=0
wait "$game_pid" || status=$?
game_pid=
[ "$status" -eq 0 ] || { cat "$work/game.log" >&2; echo "FAIL: the closed game ended with status $status" >&2; exit 1; }

python3 - "$work/r.json" "$work/data/prefs.json" <<'PY'
import json, sys
report = json.load(open(sys.argv[1]))
on_disk = json.load(open(sys.argv[2]))
problems = []
# Still riding when closed: a crash would have saved the best by itself.
if [e["status"] for e in report["events"]] != ["start"]:
    problems.append(f"the run did not ride until the window closed: {report['events']}")
distance = report["labels"].get("DistanceText", "")
ridden = int(distance.split(" : ")[1]) if distance.startswith("DISTANCE : ") else 0
best = on_disk.get("int", {}).get("bestDistance")
if ridden <= 0 or best != ridden:
    problems.append(f"the run rode {distance!r} when the window closed; prefs.json keeps a best of {best}")
for p in problems:
    print("FAIL:", p)
sys.exit(1 if problems else 0)
PY
