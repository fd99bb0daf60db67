#!/usr/bin/env bash
# `--autoplay endless` picks the endless control in the menu: the run plays the
# endless level (Level_0), collects past the coin goal without ever completing,
# shows the infinity label, and leaves the numbered progress alone.
set -euo pipefail
jellyrun=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$jellyrun" --headless --autoplay endless --frames 6000 --seed 5 \
  --data-dir "$work/data" --report "$work/r.json"

python3 - "$work/r.json" <<'PY'
import json, sys
report = json.load(open(sys.argv[1]))
store, labels = report["store"], report["labels"]
problems = []
if report["scenes"] != ["MainMenu", "Game"]:
    problems.append(f"the endless run did not start from the menu and last: {report['scenes']}")
if report["events"] != [{"status": "start", "names": ["World", "Level_0", "Level_Progress"], "score": None}]:
    problems.append(f"events are not the single start of the endless level: {report['events']}")
if store["infiniteLevel"] != -1 or store["level"] != 1:
    problems.append(f"saved keys: infiniteLevel {store['infiniteLevel']}, level {store['level']}")
# The pilot reached the goal (the label stops at it), yet nothing completed.
if labels.get("CoinText") != "15/15":
    problems.append(f"the coin label reads {labels.get('CoinText')!r}, not the reached goal 15/15")
if labels.get("levelLabel") != "LEVEL \u221e" or labels.get("LevelText") != "\u221e":
    problems.append(f"the level labels are {labels.get('levelLabel')!r} and {labels.get('LevelText')!r}")
for p in problems:
    print("FAIL:", p)
sys.exit(1 if problems else 0)
PY
