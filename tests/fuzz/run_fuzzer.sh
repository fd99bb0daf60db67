#!/usr/bin/env bash
# Runs one fuzz target for a bounded time, as a test.
# usage: run_fuzzer.sh TARGET SEED_CORPUS WORK_DIR SECONDS
# New inputs the fuzzer finds go to WORK_DIR (the seed corpus in the source
# tree is only read); a failing input is saved there as crash-*, leak-* or
# timeout-*, and the test fails.
set -euo pipefail
target=$1 seeds=$2 work=$3 seconds=$4
here=$(cd "$(dirname "$0")" && pwd)
name=$(basename "$target")
mkdir -p "$work/corpus"
args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
      -artifact_prefix="$work/")
dict="$here/${name#fuzz_}.dict"
[ -f "$dict" ] && args+=(-dict="$dict")
exec "$target" "${args[@]}" "$work/corpus" "$seeds"
