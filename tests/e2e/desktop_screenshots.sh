#!/usr/bin/env bash
# The real window on a private virtual display: screenshots of the menu, of a
# run played by the autopilot, of a crash, of the pause, of the endless mode
# and of a landscape window, each checked for what a player
# must see. `--fps 60` makes each frame the same slice of game time, so frame
# N of a seeded run is the same moment however fast the machine draws; the
# run's report confirms the moment (still running, or just crashed). Under the
# sanitizers every run is also a leak check of the whole program.
set -euo pipefail
jellyrun=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/desktop_display.bash"
open_window_test "$jellyrun"
png() { python3 "$here/desktop_png.py" "$@"; }

# One windowed run: NAME FRAME ARGS...; writes NAME.png and NAME.json.
shoot() {
  local name=$1 frame=$2
  shift 2
  env "${window_vars[@]}" "$jellyrun" --fps 60 --seed 1 --frames "$frame" --data-dir "$work/data-$name" \
    --screenshot "$work/$name.png" --screenshot-frame "$frame" --report "$work/$name.json" "$@" \
    2>"$work/$name.log" || { cat "$work/$name.log" >&2; echo "FAIL: the $name run failed" >&2; exit 1; }
}

# The colours the first level is drawn in: the fog (also what the renderer
# clears to, and the sky at the horizon), the sky at the top of a portrait
# window (the fog 18 % deeper), the jelly and the walls.
fog=E3E59E sky_top=BABC82 jelly=0D06F9 wall=28BD77
# The top bar's coin label and the menu's level number, as laid out in the scenes.
coin_label=0.30,0.075,0.70,0.13
menu_level=0.40,0.12,0.60,0.21

shoot menu 40 --autoplay
# The window opened with the interface atlas the build drew, not one drawn then.
grep -q "glyphs made with the program" "$work/menu.log" ||
  { cat "$work/menu.log" >&2; echo "FAIL: the renderer drew its atlas at start-up" >&2; exit 1; }
# The report says where start-up went: each moment once, in the order they happen.
python3 - "$work/menu.json" <<'PY' || exit 1
import json, sys
marks = json.load(open(sys.argv[1]))["timing"]["startup"]
names = [m["name"] for m in marks]
expected = ["main", "scene built", "window open", "shaders built", "atlas built", "renderer open",
            "sound open", "first frame drawn"]
times = [m["ms"] for m in marks]
if names != expected or times != sorted(times):
    sys.exit(f"FAIL: the start-up moments in the report: {marks}")
PY
png "$work/menu.png" \
  "the fog colour fills the background"   "near:$fog:2"  0,0,1,1              '>=0.6' \
  "... in exactly the level's colour"      "near:$fog:0"  0,0.25,0.2,0.43      '>=0.95' \
  "the level number is drawn"             "far:$fog"     "$menu_level"        '>=0.05' \
  "the controls row is drawn"             "far:$fog"     0.05,0.86,0.95,0.95  '>=0.3'

shoot run 300 --scene Game --autoplay
python3 - "$work/run.json" <<'PY'
import json, re, sys
r = json.load(open(sys.argv[1]))
assert r["scenes"] == ["Game"] and [e["status"] for e in r["events"]] == ["start"], (r["scenes"], r["events"])
assert re.fullmatch(r"\d+ ?/ ?15", r["labels"]["CoinText"]), r["labels"]
PY
png "$work/run.png" \
  "the sky deepens to its top colour"     "near:$sky_top:3" 0.3,0,0.6,0.015   '>=0.95' \
  "... and meets the fog at the horizon"  "near:$fog:2"   0,0.27,1,0.3        '>=0.8' \
  "the jelly rides in the lower middle"   "tint:$jelly"   0.1,0.5,0.9,0.8     '>=0.01' \
  "wall cubes stand ahead"                "tint:$wall"    0,0.3,1,0.6         '>=0.02' \
  "the coin label is drawn"               "far:$fog"      "$coin_label"       '>=0.1' \
  "the road lies under the jelly"         "near:FFFFFF:40" 0,0.7,1,1          '>=0.5'

# The first frame drawn is the run's own view, the same as its tenth (the
# jelly stands still for half a second): the road laid, the jelly on it, the
# camera looking down the track.
shoot first 1 --scene Game
shoot tenth 10 --scene Game
png "$work/first.png" \
  "the jelly stands in the first frame"   "tint:$jelly"   0.1,0.5,0.9,0.8     '>=0.01' \
  "the road lies under it"                "near:FFFFFF:40" 0,0.7,1,1          '>=0.5'
same_as_tenth() {
  local changed
  changed=$(png --differ "$work/$1.png" "$work/$2.png" 24)
  python3 -c "import sys; sys.exit(0 if float(sys.argv[1]) <= 0.02 else 1)" "$changed" ||
    { echo "FAIL: the first frame ($1) differs from the tenth in a share of $changed of its pixels" >&2; exit 1; }
}
same_as_tenth first tenth

# The same after the menu's tap and after a confirmed restart (R, then the
# arrows to YES and Enter). The frame that loads the run is found by the
# report of runs cut short (its scene list grows in that frame); the run's
# first frame drawn is the next one.
loading_frame() {
  local from=$1 script=$2 n
  shift 2
  for n in $(seq "$from" $((from + 20))); do
    "$jellyrun" --headless --fps 60 --seed 1 --frames "$n" --data-dir "$work/data-probe" --input "$script" \
      --report "$work/probe.json" "$@" 2>/dev/null
    rm -rf "$work/data-probe"
    python3 -c "import json, sys; sys.exit(0 if len(json.load(open(sys.argv[1]))['scenes']) == 2 else 1)" \
      "$work/probe.json" && { echo "$n"; return; }
  done
  echo "FAIL: no scene load within 20 frames of $from" >&2
  exit 1
}
printf '5 touch began 270 480\n6 touch ended 270 480\n' >"$work/tap.txt"
printf '60 key down r\n61 key up r\n62 key down left\n63 key up left\n64 key down left\n65 key up left\n66 key down enter\n67 key up enter\n' \
  >"$work/restart.txt"
tapped=$(loading_frame 5 "$work/tap.txt")
restarted=$(loading_frame 60 "$work/restart.txt" --scene Game)
for run in "tapped $tapped --input $work/tap.txt" "restarted $restarted --input $work/restart.txt --scene Game"; do
  read -r name loaded rest <<<"$run"
  # shellcheck disable=SC2086 # the run's own arguments, split as written
  shoot "$name-first" $((loaded + 1)) $rest
  # shellcheck disable=SC2086
  shoot "$name-tenth" $((loaded + 10)) $rest
  png "$work/$name-first.png" \
    "the jelly stands in the first frame"   "tint:$jelly"   0.1,0.5,0.9,0.8     '>=0.01' \
    "the road lies under it"                "near:FFFFFF:40" 0,0.7,1,1          '>=0.5'
  same_as_tenth "$name-first" "$name-tenth"
done

# Nobody steers: the jelly meets the first row at frame 385 and its cubes
# burst outwards, seen undimmed for 0.4 s (the run's controls gone at once);
# then the game-over screen shows until the menu loads 1.1 s after the crash.
shoot crash 395 --scene Game
python3 - "$work/crash.json" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))
assert r["scenes"] == ["Game"] and [e["status"] for e in r["events"]] == ["start", "fail"], (r["scenes"], r["events"])
assert "GameOverText" not in r["labels"], r["labels"]
PY
png "$work/crash.png" \
  "the sky is not dimmed during the burst" "near:$sky_top:3" 0.3,0,0.6,0.015     '>=0.95' \
  "the jelly's cubes fly out of its place" "tint:$jelly"   0,0.3,0.4,1         '>=0.002' \
  "the wall it hit lies broken in front"  "tint:$wall:25" 0,0.55,1,0.75       '>=0.02'

# The backdrop dims the scene to 55 %: the fog behind it reads #7D7E57, the
# sky's top #666747.
shoot crash-panel 420 --scene Game
python3 - "$work/crash-panel.json" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))
assert r["scenes"] == ["Game"] and r["labels"].get("GameOverText") == "GAME OVER", (r["scenes"], r["labels"])
PY
png "$work/crash-panel.png" \
  "the dimmed sky at its top"             near:666747:3   0.3,0,0.6,0.015     '>=0.95' \
  "... and the dimmed fog at the horizon" near:7D7E57:3   0,0.28,1,0.3        '>=0.8' \
  "GAME OVER stands in the middle"        near:FFFFFF:30  0.1,0.42,0.9,0.5    '>=0.08' \
  "the coin label is drawn"               "far:7D7E57"    "$coin_label"       '>=0.1'

# The burst's pieces are gone 0.9 s after the crash, while the game-over
# screen still shows (until frame 451).
shoot crash-late 445 --scene Game
python3 - "$work/crash-late.json" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))
assert r["scenes"] == ["Game"] and r["labels"].get("GameOverText") == "GAME OVER", (r["scenes"], r["labels"])
PY
png "$work/crash-late.png" \
  "the jelly's pieces are gone"           "tint:$jelly"   0,0.3,1,1           '<=0.0005'

# Esc at frame 100 pauses: the run is dimmed, "PAUSED" stands above the road
# ahead and the resume control in the middle.
printf '100 key down escape\n101 key up escape\n' >"$work/pause.txt"
shoot pause 130 --scene Game --input "$work/pause.txt"
python3 - "$work/pause.json" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))
assert r["labels"].get("PausedText") == "PAUSED", r["labels"]
PY
png "$work/pause.png" \
  "the dimmed fog at the horizon"        near:7D7E57:3   0,0.31,1,0.35       '>=0.8' \
  "PAUSED stands above the road"          near:FFFFFF:30  0.2,0.2,0.8,0.3     '>=0.05' \
  "the resume control shows its arrow"    near:FFFFFF:40  0.47,0.48,0.53,0.52 '>=0.2'

# The endless mode from the menu: the coins counted with no target, the
# best distance beside the distance, "LEVEL ∞" in the level label's place.
shoot endless 600 --autoplay endless
python3 - "$work/endless.json" <<'PY'
import json, re, sys
labels = json.load(open(sys.argv[1]))["labels"]
assert re.fullmatch(r"COINS \d+", labels.get("CoinText", "")), labels
assert re.fullmatch(r"(NEW )?BEST \d+", labels.get("BestText", "")), labels
assert labels.get("levelLabel") == "LEVEL \u221e" and "LevelText" not in labels, labels
PY
png "$work/endless.png" \
  "the best distance is drawn"            "far:D7AFAF"    0.55,0.15,0.95,0.19 '>=0.05'

# A landscape window: the jelly keeps a playable size in the lower middle
# and the top bar holds level, coins and controls in one row.
shoot landscape 300 --scene Game --autoplay --width 960 --height 540
png "$work/landscape.png" \
  "the jelly rides in the lower middle"   "tint:$jelly"   0.3,0.5,0.7,0.9     '>=0.02' \
  "the coin label is drawn at the top"    "far:$fog"      0.35,0.03,0.65,0.13 '>=0.1'

# A screenshot asked for and never taken fails the run: here the menu's quit
# control is tapped long before the screenshot frame.
printf '10 touch began 464 58\n12 touch ended 464 58\n' >"$work/quit.txt"
if env "${window_vars[@]}" "$jellyrun" --fps 60 --frames 100 --data-dir "$work/data-quit" --input "$work/quit.txt" \
    --screenshot "$work/never.png" --screenshot-frame 100 2>"$work/quit.log"; then
  echo "FAIL: a run that quit before its screenshot frame exited 0" >&2
  exit 1
fi
grep -q "no screenshot" "$work/quit.log" || { cat "$work/quit.log" >&2; echo "FAIL: no message about the screenshot" >&2; exit 1; }
echo "all screenshots show what they should"
