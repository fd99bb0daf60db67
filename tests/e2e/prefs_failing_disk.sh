#!/usr/bin/env bash
# Saves on a failing disk, the failures made by strace's fault injection:
# 1. The first 12 flushes fail (ENOSPC): the store ends exactly as the same
#    run leaves it on a good disk (every coin counted once, none twice).
# 2. The disk is full for the whole run (every write to the store's temporary
#    fails): prefs.json is never written, the game says it keeps the saved
#    keys in memory, and what it shows (the report's store) is what the run
#    on a good disk saved.
# FRAMES sets the length of the runs.
set -euo pipefail
jellyrun=$1
frames=${FRAMES:-20000}
source "$(dirname "$0")/../skip.bash"
command -v strace >/dev/null || skip_or_fail tool prefs_failing_disk "strace is not installed (tools/install-deps.sh test installs it)"
strace -qq -o /dev/null true 2>/dev/null || skip_or_fail root prefs_failing_disk "strace cannot trace here (ptrace is not allowed)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "prefs_failing_disk: $*" >&2; exit 1; }

play() {  # play NAME [TRACER...]: a seeded autoplay run on data dir NAME
  local name=$1
  shift
  "$@" "$jellyrun" --headless --autoplay --frames "$frames" --seed 1 --data-dir "$work/$name" \
    --report "$work/$name.json" 2>"$work/$name.err" || fail "$name: exited with $? ($(tail -3 "$work/$name.err"))"
}
# The leak checker cannot run under a tracer; the untraced runs keep it.
quiet=(env "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" strace -qq -f -o /dev/null -e signal=none)

play good
[ -f "$work/good/prefs.json" ] || fail "the run on a good disk saved nothing"

# --- 1. the first dozen flushes fail ------------------------------------------------
play flaky "${quiet[@]}" -e trace=fsync -e inject=fsync:error=ENOSPC:when=1..12
grep -q "keeping the saved keys in memory" "$work/flaky.err" || fail "flaky: no save failed (was the fault injected?)"
cmp -s "$work/good/prefs.json" "$work/flaky/prefs.json" ||
  fail "flaky: the store differs from the good disk's: $(cat "$work/flaky/prefs.json") against $(cat "$work/good/prefs.json")"

# --- 2. a full disk ----------------------------------------------------------------
# The temporary is named after the process: strace -D keeps the shell's pid
# for the game, so the path to fail is known before it starts.
mkdir -p "$work/full"
DIR="$work/full" GAME="$jellyrun" FRAMES="$frames" bash -c 'exec "$@" -D -P "$DIR/prefs.json.tmp-$$" -e trace=write -e inject=write:error=ENOSPC \
           "$GAME" --headless --autoplay --frames "$FRAMES" --seed 1 --data-dir "$DIR" --report "$DIR.json"' \
  _ "${quiet[@]}" 2>"$work/full.err" ||
  fail "full: exited with $? ($(tail -3 "$work/full.err"))"
[ ! -e "$work/full/prefs.json" ] || fail "full: a store was written on a full disk"
grep -q "keeping the saved keys in memory" "$work/full.err" || fail "full: the failed saves were not reported"
python3 - "$work/good.json" "$work/full.json" <<'PY' || fail "full: what the game showed is not what the good disk saved"
import json, sys
good, full = (json.load(open(p))["store"] for p in sys.argv[1:])
if good != full:
    sys.exit("good disk %s, full disk %s" % (good, full))
print("prefs_failing_disk: %s coins on a good disk, a flaky one and a full one" % good["COIN_COUNT"])
PY
