#!/usr/bin/env bash
# Scripted input (--input) steers the game as a finger or the keyboard does:
# one swipe to the right at frame 100 takes the jelly through the first row,
# which it crashes into when nobody steers (seed 1). A swipe whose events all
# come in one frame (a slow frame on a real device) acts exactly like the same
# swipe spread over three frames. A key press moves one lane, not two; Esc and
# P pause and resume. A bad line is an error that names the line.
set -euo pipefail
jellyrun=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cat >"$work/spread.txt" <<'IN'
# a swipe to the right, one phase a frame
100 touch began 200 500
101 touch moved 300 500
102 touch ended 300 500
IN
cat >"$work/bunched.txt" <<'IN'
100 touch began 200 500
100 touch moved 300 500
100 touch ended 300 500
IN
: >"$work/none.txt"
printf '100 key down right\n101 key up right\n' >"$work/right.txt"
# Left then right is back in the middle lane: the crash of the unsteered run.
printf '100 key down left\n101 key up left\n150 key down d\n151 key up d\n' >"$work/back.txt"
printf '100 key down escape\n101 key up escape\n' >"$work/paused.txt"
printf '100 key down escape\n101 key up escape\n300 key down p\n301 key up p\n' >"$work/resumed.txt"

for run in none spread bunched right back paused resumed; do
  "$jellyrun" --headless --scene Game --frames 600 --seed 1 --data-dir "$work/data-$run" \
    --input "$work/$run.txt" --report "$work/$run.json"
done
# Paused at frame 100, the run at frame 300 must look as it does at frame 600.
"$jellyrun" --headless --scene Game --frames 300 --seed 1 --data-dir "$work/data-early" \
  --input "$work/paused.txt" --report "$work/paused_early.json"

python3 - "$work" <<'PY'
import json, sys
work = sys.argv[1]
runs = {n: json.load(open(f"{work}/{n}.json"))
        for n in ("none", "spread", "bunched", "right", "back", "paused", "resumed")}
none, spread, bunched = runs["none"], runs["spread"], runs["bunched"]
problems = []
statuses = lambda r: [e["status"] for e in r["events"]]
for name, want in (("none", ["start", "fail"]), ("spread", ["start"]), ("right", ["start"]),
                   ("back", ["start", "fail"]), ("paused", ["start"]), ("resumed", ["start", "fail"])):
    if statuses(runs[name]) != want:
        problems.append(f"the {name} run's events are {statuses(runs[name])}, not {want}")
paused, early = runs["paused"]["labels"], json.load(open(f"{work}/paused_early.json"))["labels"]
if paused.get("PausedText") != "PAUSED" or paused != early:
    problems.append(f"Esc did not hold the run still: {early} at frame 300, {paused} at frame 600")
if "PausedText" in runs["resumed"]["labels"]:
    problems.append("P did not resume the paused run")
for r in (spread, bunched):
    r.pop("timing")
if bunched != spread:
    differing = sorted(k for k in spread if spread[k] != bunched.get(k))
    problems.append(f"a swipe within one frame plays differently from a spread one: {differing}")
for p in problems:
    print("FAIL:", p)
sys.exit(1 if problems else 0)
PY

printf '10 touch began 1 1\n\n12 touch sideways 1 1\n' >"$work/bad.txt"
status=0
"$jellyrun" --headless --frames 20 --data-dir "$work/data-bad" --input "$work/bad.txt" 2>"$work/err" || status=$?
[ "$status" -eq 2 ] || fail "a bad input script exited $status, not 2"
grep -q "line 3" "$work/err" && grep -q "sideways" "$work/err" || fail "the message does not name line 3: $(cat "$work/err")"
echo "scripted input steers the game"
