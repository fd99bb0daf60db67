#!/usr/bin/env bash
# A long autopilot session from the menu: the scenes alternate between the
# menu and the game, every completed level moves the saved level on by one and
# every crash leaves it. A second start on the same data directory then shows
# the saved level in the menu, and a third plays that level (and crashes, as
# nobody steers) without losing it.
set -euo pipefail
jellyrun=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data=$work/data

"$jellyrun" --headless --autoplay --frames 30000 --seed 3 --data-dir "$data" --report "$work/session.json"
"$jellyrun" --headless --frames 60 --data-dir "$data" --report "$work/second.json"
# One tap in the middle of the menu plays; the jelly then runs unsteered.
printf '50 touch began 270 400\n52 touch ended 270 400\n' >"$work/tap.txt"
"$jellyrun" --headless --frames 3000 --seed 4 --data-dir "$data" --input "$work/tap.txt" \
  --report "$work/third.json"

python3 - "$work" <<'PY'
import json, sys
work = sys.argv[1]
session, second, third = (json.load(open(f"{work}/{n}.json")) for n in ("session", "second", "third"))
problems = []

# The scenes alternate, starting in the menu, with at least two runs.
scenes = session["scenes"]
if scenes != [["MainMenu", "Game"][i % 2] for i in range(len(scenes))] or scenes.count("Game") < 2:
    problems.append(f"scenes do not alternate from the menu over two runs or more: {scenes}")

# Replay the events against the rules of progress: every run starts at the saved
# level, a completion moves it on by one, a crash leaves it.
level, last_completed, runs = 1, None, 0
for e in session["events"]:
    if e["names"] != ["World", f"Level_{level}", "Level_Progress"]:
        problems.append(f"event {e} while the saved level is {level}")
        break
    if e["status"] == "start":
        runs += 1
    elif e["status"] == "complete":
        last_completed, level = level, level + 1
if runs != scenes.count("Game"):
    problems.append(f"{runs} runs started in {scenes.count('Game')} visits to the game")
store = session["store"]
if store["level"] != level:
    problems.append(f"'level' is {store['level']}, the events make it {level}")
if last_completed is not None and store["lastLevel"] != last_completed:
    problems.append(f"'lastLevel' is {store['lastLevel']}, the last completed level is {last_completed}")

# The second start: the menu shows the saved level, and the keys were kept.
if second["scenes"] != ["MainMenu"] or second["store"] != store:
    problems.append(f"the second start does not read the saved keys back: {second['store']} vs {store}")
if second["labels"].get("levelText") != str(level):
    problems.append(f"the menu shows level {second['labels'].get('levelText')!r}, saved is {level}")

# The third start plays the saved level and crashes; the level stays.
played = ["World", f"Level_{level}", "Level_Progress"]
if [(e["status"], e["names"]) for e in third["events"]] != [("start", played), ("fail", played)]:
    problems.append(f"the third start did not play and fail level {level}: {third['events']}")
if third["store"]["level"] != level or third["labels"].get("levelText") != str(level):
    problems.append(f"after the crash: level {third['store']['level']}, menu shows {third['labels'].get('levelText')!r}")

for p in problems:
    print("FAIL:", p)
sys.exit(1 if problems else 0)
PY
