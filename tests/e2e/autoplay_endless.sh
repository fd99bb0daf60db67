#!/usr/bin/env bash
# `--autoplay endless` picks the endless control in the menu: the run plays the
# endless level (Level_0), collects past the coin goal without ever completing,
# shows the infinity label, and leaves the numbered progress alone. The run is
# still riding when the frames run out: the program's end keeps its best.
set -euo pipefail
jellyrun=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$jellyrun" --headless --autoplay endless --frames 6000 --seed 5 \
  --data-dir "$work/data" --report "$work/r.json"

python3 - "$work/r.json" "$work/data/prefs.json" <<'PY'
import json, sys
report = json.load(open(sys.argv[1]))
on_disk = json.load(open(sys.argv[2]))
store, labels = report["store"], report["labels"]
problems = []
if report["scenes"] != ["MainMenu", "Game"]:
    problems.append(f"the endless run did not start from the menu and last: {report['scenes']}")
if report["events"] != [{"status": "start", "names": ["World", "Level_0", "Level_Progress"], "score": None}]:
    problems.append(f"events are not the single start of the endless level: {report['events']}")
if store["infiniteLevel"] != -1 or store["level"] != 1:
    problems.append(f"saved keys: infiniteLevel {store['infiniteLevel']}, level {store['level']}")
# The pilot passed the numbered level's goal, yet nothing completed; the
# label counts the run's coins with no goal ("COINS n").
coins = labels.get("CoinText", "")
if not coins.startswith("COINS ") or not coins[6:].isdigit() or int(coins[6:]) <= 15:
    problems.append(f"the coin label reads {coins!r}, not the run's coins past 15 without a goal")
# The "∞" stands in the level label at the top, not in the big label mid-screen.
if labels.get("levelLabel") != "LEVEL \u221e" or labels.get("LevelText") is not None:
    problems.append(f"the level labels are {labels.get('levelLabel')!r} and {labels.get('LevelText')!r}")
distance = labels.get("DistanceText", "")
if not distance.startswith("DISTANCE : "):
    problems.append(f"the distance label reads {distance!r}")
else:
    ridden = int(distance.split(" : ")[1])
    best = on_disk.get("int", {}).get("bestDistance")
    if ridden <= 0 or best != ridden or store["bestDistance"] != ridden:
        problems.append(f"the run rode {ridden} when the program ended; prefs.json keeps a best of {best}, "
                        f"the report {store['bestDistance']}")
for p in problems:
    print("FAIL:", p)
sys.exit(1 if problems else 0)
PY
