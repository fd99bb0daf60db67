#!/usr/bin/env bash
# The store's lock when it cannot be had the usual way. Each run is measured
# against the same seeded run on a data dir of its own (the free run):
# 1. No locks on the file system (flock fails with ENOLCK, as on NFS without a
#    lock service): the store is written all the same, with the one warning
#    that says so, not "another copy".
# 2. Another process holds the lock for a minute: 1,500 headless frames take
#    less than twice the free run's time, and the exit says what is not saved.
# 3. It holds the lock for a while and lets go: the store ends as the free
#    run's.
# 4. The lock cannot be asked for (its open fails with EMFILE): nothing is
#    written unlocked; while it fails at first, the store ends as the free
#    run's; when it always fails, prefs.json is never written and the exit
#    says what is not saved.
# FRAMES sets the length of the runs of 3 and 4.
set -euo pipefail
jellyrun=$1
frames=${FRAMES:-20000}
source "$(dirname "$0")/../skip.bash"
for tool in strace flock python3; do
  command -v "$tool" >/dev/null || skip_or_fail tool prefs_lock_trouble "$tool is not installed (tools/install-deps.sh test installs it)"
done
strace -qq -o /dev/null true 2>/dev/null || skip_or_fail root prefs_lock_trouble "strace cannot trace here (ptrace is not allowed)"
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
fail() { echo "prefs_lock_trouble: $*" >&2; exit 1; }

play() {  # play NAME FRAMES [TRACER...]: a seeded autoplay run on data dir NAME
  local name=$1 count=$2
  shift 2
  mkdir -p "$work/$name"
  "$@" "$jellyrun" --headless --autoplay --frames "$count" --seed 3 --data-dir "$work/$name" \
    --report "$work/$name.json" 2>"$work/$name.err" || fail "$name: exited with $? ($(tail -3 "$work/$name.err"))"
}
seconds() { python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["timing"]["wallSeconds"])' "$1"; }
said() { grep -q "$2" "$work/$1.err" || fail "$1: the log does not say \"$2\": $(cat "$work/$1.err")"; }
same_store() {  # same_store NAME FREE: NAME's store ended as FREE's
  cmp -s "$work/$2/prefs.json" "$work/$1/prefs.json" ||
    fail "$1: the store differs from the free run's: $(cat "$work/$1/prefs.json" 2>&1) against $(cat "$work/$2/prefs.json")"
}
hold_lock() {  # hold_lock NAME SECONDS: another process holds NAME's lock, from now on ($holder)
  mkdir -p "$work/$1"
  python3 -c 'import fcntl, os, sys, time
fcntl.flock(os.open(sys.argv[1], os.O_RDONLY), fcntl.LOCK_EX)
time.sleep(float(sys.argv[2]))' "$work/$1" "$2" </dev/null >/dev/null 2>&1 &
  holder=$!
  for _ in $(seq 100); do
    flock -n "$work/$1" true || return 0
    sleep 0.05
  done
  fail "the other process never took the lock"
}
# The leak checker cannot run under a tracer; the untraced runs keep it.
quiet=(env "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" strace -qq -f -o /dev/null -e signal=none)

play free "$frames"

# --- 1. no locks here ----------------------------------------------------------------
play nolocks "$frames" "${quiet[@]}" -e trace=flock -e inject=flock:error=ENOLCK
same_store nolocks free
said nolocks "locks are not supported here"
! grep -q "another copy" "$work/nolocks.err" || fail "nolocks: blamed another copy"

# --- 2. held for a minute ------------------------------------------------------------
play short 1500
hold_lock held 60
play held 1500
python3 - "$(seconds "$work/short.json")" "$(seconds "$work/held.json")" <<'PY' || fail "held: the frames waited for the lock"
import sys
free, held = map(float, sys.argv[1:])
# The exit save waits about 2 s for the lock on purpose; the frames may not.
# A second of slack spares a loaded machine's hiccups (a frame that waits
# for the lock makes it 150 s).
frames = held - 2.0
print("prefs_lock_trouble: 1500 frames in %.2f s free, %.2f s (%.2f s without the exit's wait) under a held lock"
      % (free, held, frames))
if frames >= 2 * free and frames - free >= 1.0:
    sys.exit("more than twice the free run's time")
PY
said held "another copy of the game holds the store's lock"
said held "kept the store's lock; .* change(s) of this copy are not saved"
[ ! -e "$work/held/prefs.json" ] || fail "held: a store was written while another process held the lock"
kill "$holder"

# --- 3. held for a while, then let go --------------------------------------------------
hold_lock released 2
play released "$frames"
same_store released free

# --- 4. the lock cannot be asked for -------------------------------------------------------
play emfile "$frames" "${quiet[@]}" -P "$work/emfile" -e trace=openat -e inject=openat:error=EMFILE:when=1..40
same_store emfile free
said emfile "cannot take the store's lock"
play noopen 1500 "${quiet[@]}" -P "$work/noopen" -e trace=openat -e inject=openat:error=EMFILE
[ ! -e "$work/noopen/prefs.json" ] || fail "noopen: a store was written without the lock"
said noopen "could not take the store's lock (.*); .* change(s) of this copy are not saved"
echo "prefs_lock_trouble: saved without locks, never stalled or written unlocked under a held or unopenable lock"
