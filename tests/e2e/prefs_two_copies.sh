#!/usr/bin/env bash
# Two copies of the game on one data directory, as with a second window.
# 1. One copy plays level after level while the other only toggles the music
#    in its menu: the player's progress and coins end exactly as when it plays
#    alone, and the music setting is the toggler's.
# 2. Two copies both play: the store ends with the higher level, its keys
#    agreeing, and the coins of every completed run of both copies.
# FRAMES sets the length of the play (about a minute of wall time: 200000).
set -euo pipefail
jellyrun=$1
here=$(dirname "$0")
frames=${FRAMES:-30000}
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
fail() { echo "prefs_two_copies: $*" >&2; exit 1; }

play() {  # play DIR SEED NAME
  "$jellyrun" --headless --autoplay --frames "$frames" --seed "$2" --data-dir "$1" --report "$work/$3.json" \
    2>"$work/$3.err" || fail "$3: exited with $?"
}

# A tap on the music control every 20 frames, for as long as the player plays.
python3 - "$work/toggle.txt" <<'PY'
import sys
with open(sys.argv[1], "w") as f:
    for frame in range(20, 4000000, 20):
        f.write("%d touch began 76 58\n%d touch ended 76 58\n" % (frame, frame + 1))
PY

# --- 1. a player and a toggler --------------------------------------------------
play "$work/alone" 5 alone
"$jellyrun" --headless --frames 4000000 --data-dir "$work/shared" --input "$work/toggle.txt" 2>"$work/toggler.err" &
toggler=$!
sleep 0.5
play "$work/shared" 5 player
kill "$toggler"
wait "$toggler" 2>/dev/null || true
grep -c 'AudioStatus' "$work/shared/prefs.json" >/dev/null || fail "the toggler never saved its music setting"
python3 - "$work/alone/prefs.json" "$work/shared/prefs.json" <<'PY' || fail "the toggler changed the player's progress"
import json, sys
alone, shared = (json.load(open(p)) for p in sys.argv[1:])
for section in ("int", "float", "string"):
    for key, value in alone[section].items():
        if key != "AudioStatus" and shared[section].get(key) != value:
            sys.exit("%s.%s: %r alone, %r beside the toggler" % (section, key, value, shared[section].get(key)))
PY
python3 "$here/prefs_invariants.py" "$work/shared/prefs.json" >/dev/null

# --- 2. two players ---------------------------------------------------------------
play "$work/both" 7 first &
first=$!
play "$work/both" 11 second &
second=$!
wait "$first" || fail "the first copy failed"
wait "$second" || fail "the second copy failed"
python3 "$here/prefs_invariants.py" "$work/both/prefs.json" >/dev/null
python3 - "$work/both/prefs.json" "$work/first.json" "$work/second.json" <<'PY'
import json, sys
store = json.load(open(sys.argv[1]))
level, coins = store["int"].get("level", 1), int(store["string"].get("COIN_COUNT", "") or 0)
reached, settled = 0, 0
for path in sys.argv[2:]:
    for e in json.load(open(path))["events"]:
        if e["status"] == "complete":
            reached = max(reached, int(e["names"][1].split("_")[1]) + 1)
            settled += e["score"]
if level < reached:
    sys.exit("prefs_two_copies: the store ends at level %d, a copy reached %d" % (level, reached))
if coins < settled:
    sys.exit("prefs_two_copies: %d coins saved, the completed runs of both copies settled %d" % (coins, settled))
print("prefs_two_copies: two players ended at level %d (higher copy reached %d), %d coins kept of %d settled"
      % (level, reached, coins, settled))
PY
echo "prefs_two_copies: the toggler left the player's progress whole"
