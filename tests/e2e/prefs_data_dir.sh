#!/usr/bin/env bash
# The data directory: a missing one is created and the progress saved in it;
# a read-only one lets the game play on with one warning, the values kept in
# memory for the run and the file on disk left as it was. As root, where
# permissions do not bind, the read-only run is made as the user "nobody".
set -euo pipefail
jellyrun=$1
work=$(mktemp -d)
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
chmod 755 "$work"
fail() { echo "prefs_data_dir: $*" >&2; exit 1; }

# Missing, several levels deep.
"$jellyrun" --headless --data-dir "$work/missing/a/b" --seed 3 --frames 4000 --autoplay \
  --report "$work/missing.json" 2>"$work/missing.err" || fail "missing: exit $?"
[ -s "$work/missing/a/b/prefs.json" ] || fail "missing: no prefs.json was written"
python3 - "$work/missing/a/b/prefs.json" <<'PY'
import json, sys
saved = json.load(open(sys.argv[1]))
if saved["int"].get("level", 1) < 2:
    sys.exit("missing: the completed level was not saved: %s" % saved)
PY

# Read-only: the store from the first run, in a directory no one may write.
mkdir -p "$work/readonly" "$work/out"
cp "$work/missing/a/b/prefs.json" "$work/readonly/"
cp "$work/readonly/prefs.json" "$work/before.json"
chmod 555 "$work/readonly"
chmod 644 "$work/readonly/prefs.json"
chmod 777 "$work/out"
run=("$jellyrun")
if [ "$(id -u)" -eq 0 ]; then
  command -v setpriv >/dev/null || fail "running as root without setpriv: cannot make the directory read-only"
  # A copy of the program where "nobody" may reach it (the build tree may not be).
  install -m 755 "$jellyrun" "$work/jellyrun"
  run=(setpriv --reuid=65534 --regid=65534 --clear-groups "$work/jellyrun")
fi
"${run[@]}" --headless --data-dir "$work/readonly" --seed 3 --frames 8000 --autoplay \
  --report "$work/out/readonly.json" 2>"$work/out/readonly.err" || fail "read-only: exit $?"
[ "$(grep -c 'keeping the saved keys in memory' "$work/out/readonly.err")" -eq 1 ] ||
  fail "read-only: expected one warning, got: $(cat "$work/out/readonly.err")"
cmp -s "$work/readonly/prefs.json" "$work/before.json" || fail "read-only: the file on disk changed"
[ -z "$(ls "$work/readonly" | grep -v '^prefs.json$')" ] || fail "read-only: files left: $(ls "$work/readonly")"
python3 - "$work/before.json" "$work/out/readonly.json" <<'PY'
import json, sys
before = json.load(open(sys.argv[1]))["int"]["level"]
report = json.load(open(sys.argv[2]))
if report["store"]["level"] <= before:
    sys.exit("read-only: the run's progress was not kept in memory (level %d, was %d)" % (report["store"]["level"], before))
PY
echo "prefs_data_dir: a missing directory is made, a read-only one is played in from memory"
