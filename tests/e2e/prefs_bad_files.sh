#!/usr/bin/env bash
# The game started on a prefs.json that is not a store it wrote: truncated,
# empty, binary, deeply nested, 100 MB, of the wrong types, or with a coin
# total that is no 32-bit decimal. It must start, say so once, keep the bad
# file aside (never lose it), play from defaults, and write only good values.
set -euo pipefail
jellyrun=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "prefs_bad_files: $*" >&2; exit 1; }

# start NAME FRAMES [autoplay]: runs the game on $work/NAME; stderr in NAME.err.
start() {
  local name=$1 frames=$2
  shift 2
  "$jellyrun" --headless --data-dir "$work/$name" --seed 3 --frames "$frames" "$@" \
    --report "$work/$name.json" 2>"$work/$name.err" || fail "$name: the game exited with $?"
}

# A file the store cannot read: moved aside byte for byte, one warning, defaults.
expect_set_aside() {
  local name=$1
  if [ -e "$work/$name/prefs.json" ] && cmp -s "$work/$name/prefs.json" "$work/$name.original"; then
    fail "$name: the bad file is still in place"
  fi
  local aside
  aside=$(ls "$work/$name"/prefs.json.corrupt-* 2>/dev/null) || fail "$name: nothing was set aside"
  cmp -s "$aside" "$work/$name.original" || fail "$name: the set-aside copy differs from the original"
  [ "$(grep -c 'prefs' "$work/$name.err")" -eq 1 ] || fail "$name: not exactly one word about the store: $(cat "$work/$name.err")"
  python3 - "$work/$name.json" "$name" <<'PY'
import json, sys
store = json.load(open(sys.argv[1]))["store"]
if store["level"] != 1 or store["COIN_COUNT"] != "":
    sys.exit("%s: the game did not start from defaults: %s" % (sys.argv[2], store))
PY
}

bad() {
  local name=$1
  mkdir -p "$work/$name"
  cat > "$work/$name/prefs.json"
  cp "$work/$name/prefs.json" "$work/$name.original"
}

printf '{"int":{"level":5},"float":{"lastSp' | bad truncated
printf '\x7fELF\x02\x01\x01\x00\x00\xff\xfe{"level":5' | bad binary
python3 -c 'import sys; sys.stdout.write("{\"int\":{\"level\":5},\"x\":" + "[" * 200000)' | bad deep_arrays
python3 -c 'import sys; sys.stdout.write("{\"int\":{\"level\":5},\"x\":" + "{\"a\":" * 100000)' | bad deep_objects
printf '{"int":{"level":{"value":5}}}' | bad nested_too_deep
for name in truncated binary deep_arrays deep_objects nested_too_deep; do
  start "$name" 30
  expect_set_aside "$name"
done

# 100 MB that begins like a store: refused for its size, unread.
mkdir -p "$work/huge"
printf '{"int":{"level":5},"string":{"pad":"' > "$work/huge/prefs.json"
truncate -s 100M "$work/huge/prefs.json"
cp --sparse=always "$work/huge/prefs.json" "$work/huge.original"
start huge 30
expect_set_aside huge
rm -f "$work"/huge/prefs.json.corrupt-* "$work/huge.original"

# An empty file is a fresh store, not a broken one.
mkdir -p "$work/empty" && : > "$work/empty/prefs.json"
start empty 30
# Nothing said beyond the start-up line.
! grep -qv '^\[info\] game: INITIALIZED$' "$work/empty.err" || fail "empty: $(cat "$work/empty.err")"
! ls "$work/empty"/prefs.json.corrupt-* >/dev/null 2>&1 || fail "empty: an empty file was set aside"

# Values of the wrong type are dropped one by one; the rest is kept.
mkdir -p "$work/wrong_types"
printf '{"int":{"level":"x","lastLevel":4,"Score":1.5},"float":{"lastSpeed":"fast"},"string":{"COIN_COUNT":7}}' \
  > "$work/wrong_types/prefs.json"
start wrong_types 30
[ "$(grep -c 'prefs' "$work/wrong_types.err")" -eq 1 ] || fail "wrong_types: $(cat "$work/wrong_types.err")"
python3 - "$work/wrong_types.json" <<'PY'
import json, sys
store = json.load(open(sys.argv[1]))["store"]
want = {"level": 1, "lastLevel": 4, "Score": 0, "lastSpeed": 10.0, "COIN_COUNT": ""}
got = {k: store[k] for k in want}
if got != want:
    sys.exit("wrong_types: %s, expected %s" % (got, want))
PY

# A coin total that is no 32-bit decimal counts as 0, is said once, and the
# run's saving writes a good total over it.
for total in 12abc 99999999999 -2147483649 ' 5' '1e3'; do
  name=coins_$(echo "$total" | tr -c 'a-z0-9' '_')
  mkdir -p "$work/$name"
  python3 -c 'import json, sys; print(json.dumps({"string": {"COIN_COUNT": sys.argv[1]}}))' "$total" > "$work/$name/prefs.json"
  start "$name" 4000 --autoplay
  [ "$(grep -c 'COIN_COUNT' "$work/$name.err")" -eq 1 ] || fail "$name: $(cat "$work/$name.err")"
  python3 - "$work/$name/prefs.json" "$work/$name.json" "$name" <<'PY'
import json, re, sys
saved = json.load(open(sys.argv[1]))["string"]["COIN_COUNT"]
report = json.load(open(sys.argv[2]))
if not re.fullmatch(r"-?[0-9]+", saved) or not -2**31 <= int(saved) < 2**31:
    sys.exit("%s: wrote the coin total %r" % (sys.argv[3], saved))
if not any(e["status"] == "complete" for e in report["events"]) or int(saved) <= 0:
    sys.exit("%s: no level was completed and saved (total %r)" % (sys.argv[3], saved))
PY
done
echo "prefs_bad_files: every bad file set aside or repaired, the game played on"
