#!/usr/bin/env bash
# Where the program's own output cannot go: a report on a full disk fails the
# run with the reason (and leaves no empty file), a report naming the saved
# store is refused before anything is replaced, and with no HOME the game
# says where its saves go.
set -euo pipefail
jellyrun=$1
work=$(mktemp -d)
mnt=$work/small
cleanup() {
  mountpoint -q "$mnt" 2>/dev/null && umount "$mnt"
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "cli_output_failures: $*" >&2; exit 1; }
source "$(dirname "$0")/../skip.bash"

# expect STATUS WORDS -- ARGS...: the run exits with STATUS saying WORDS.
expect() {
  local status=$1 words=$2
  shift 3
  local got=0
  "$jellyrun" --headless --frames 10 "$@" 2>"$work/err" || got=$?
  [ "$got" -eq "$status" ] || fail "$*: exit $got, expected $status ($(cat "$work/err"))"
  grep -q -- "$words" "$work/err" || fail "$*: the message does not say '$words': $(cat "$work/err")"
}

expect 1 "No space left on device" -- --data-dir "$work/data" --report /dev/full

mkdir -p "$work/data"
printf '{"int":{"level":14},"float":{},"string":{"COIN_COUNT":"415"}}' >"$work/data/prefs.json"
cp "$work/data/prefs.json" "$work/prefs.before"
for name in prefs.json ./prefs.json analytics.jsonl; do
  expect 2 "saved files" -- --data-dir "$work/data" --report "$work/data/$name"
done
(cd "$work" && expect 2 "saved files" -- --data-dir data --report "$work/data/../data/prefs.json")
cmp -s "$work/data/prefs.json" "$work/prefs.before" || fail "the store was replaced by a report"
# A link to the store of a data dir where nothing is saved yet.
ln -s "$work/fresh/prefs.json" "$work/dangling.json"
expect 2 "saved files" -- --data-dir "$work/fresh" --report "$work/dangling.json"
[ ! -e "$work/fresh/prefs.json" ] || fail "the store was written through a dangling link"
# /dev/stdout is a link too, to no saved file.
"$jellyrun" --headless --frames 10 --data-dir "$work/data" --report /dev/stdout 2>"$work/err" | grep -q '"frames": 10' ||
  fail "a report on /dev/stdout was not written: $(cat "$work/err")"

mkdir -p "$work/nohome"
(cd "$work/nohome" && env -u HOME -u XDG_DATA_HOME "$jellyrun" --headless --frames 10 2>"$work/err") ||
  fail "without HOME the game did not run"
grep -q "$work/nohome/.jellyrun" "$work/err" || fail "without HOME the game did not say where it saves: $(cat "$work/err")"

# The rest passed; without the full tmpfs the test as a whole counts as skipped.
[ "$(id -u)" -eq 0 ] || skip_or_fail root cli_output_failures "the full tmpfs part: mounting needs root"
mkdir -p "$mnt"
mount -t tmpfs -o size=64k tmpfs "$mnt" || skip_or_fail root cli_output_failures "the full tmpfs part: cannot mount a tmpfs here"
dd if=/dev/zero of="$mnt/fill" bs=4k 2>/dev/null || true
expect 1 "No space left on device" -- --data-dir "$work/data" --report "$mnt/report.json"
[ ! -e "$mnt/report.json" ] || fail "a report that could not be written was left behind"
echo "cli_output_failures: full disks, the store as a report and a missing HOME all handled"
