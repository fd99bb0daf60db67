#!/usr/bin/env bash
# Runs the ctest tests of a build tree (make test), in a temporary directory
# of their own: whatever a test leaves there (TMPDIR, TEST_TMPDIR) fails the
# run, named, and is removed. Under CI (CI set, and not "false") a test that
# ctest counts as skipped fails the run too: CI must have every tool.
#   usage: tools/run-ctest.sh BUILD_DIR [CTEST_ARGS...]
set -euo pipefail
build=$1
shift
tmp=$(mktemp -d "${TMPDIR:-/tmp}/jellyrun-tests.XXXXXX")
# Open to all, as /tmp is: some tests run a part of themselves as another user.
chmod 1777 "$tmp"
log=$tmp.log
trap 'rm -rf "$tmp" "$log"' EXIT

status=0
(cd "$build" && TMPDIR=$tmp TEST_TMPDIR=$tmp/ ctest --output-on-failure "$@") 2>&1 | tee "$log" || status=$?

# The lock the window tests take in turn to start their virtual displays is
# shared by all of them, made once and left for the next.
left=$(find "$tmp" -mindepth 1 -maxdepth 1 ! -name jellyrun-xvfb-start.lock -printf '  %f\n')
if [ -n "$left" ]; then
  echo "run-ctest: the tests left these in the temporary directory:"
  echo "$left"
  status=1
fi
case "${CI:-}" in
  ''|false|0) ;;
  *)
    if grep -q '(Skipped)' "$log"; then
      echo "run-ctest: under CI no test may be skipped:"
      grep '(Skipped)' "$log"
      status=1
    fi
    ;;
esac
exit "$status"
