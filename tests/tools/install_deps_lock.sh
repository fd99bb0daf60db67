#!/usr/bin/env bash
# tools/install-deps.sh against a stand-in apt-get: it names what it installs,
# waits while another package manager holds apt's lock and then installs,
# gives up once the wait has run out, and fails at once on other errors.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
script=$here/../../tools/install-deps.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Stand-ins: every package but two is installed; apt-get logs its calls (and
# the DEBIAN_FRONTEND it was given) and reports apt's lock as held for the
# number of calls in $work/locked, or fails with another error when
# $work/broken exists; sudo runs the command in an emptied environment, as
# Debian's env_reset does (VAR=VALUE before the command still passes); the
# script runs as a user without root's rights, so through sudo.
mkdir -p "$work/bin"
cat >"$work/bin/dpkg-query" <<'SH'
#!/bin/sh
for p; do :; done
case "$p" in appstream|dpkg-dev) exit 1 ;; *) printf 'install ok installed' ;; esac
SH
cat >"$work/bin/apt-get" <<SH
#!/bin/sh
echo "\$*" >>"$work/calls"
echo "\${DEBIAN_FRONTEND:-unset}" >>"$work/frontends"
if [ -e "$work/broken" ]; then echo "E: Unable to locate package appstream" >&2; exit 100; fi
left=\$(cat "$work/locked" 2>/dev/null || echo 0)
if [ "\$left" -gt 0 ]; then
  echo \$((left - 1)) >"$work/locked"
  echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242 (apt-get)" >&2
  exit 100
fi
SH
printf '#!/bin/sh\nexec env -i PATH="$PATH" "$@"\n' >"$work/bin/sudo"
printf '#!/bin/sh\n[ "$1" = -u ] && { echo 1000; exit 0; }\nexec /usr/bin/id "$@"\n' >"$work/bin/id"
chmod +x "$work/bin"/*
run() { PATH="$work/bin:$PATH" JR_APT_RETRY_SECONDS=0 "$@" "$script" test >"$work/out" 2>"$work/err"; }

# The lock is held for three tries: the script says what it installs, waits, then installs.
echo 3 >"$work/locked"
run env || fail "the install failed after the lock was released: $(cat "$work/err")"
grep -q "installing 2 Debian package" "$work/out" || fail "it did not say how many packages: $(cat "$work/out")"
grep -qx "  appstream" "$work/out" && grep -qx "  dpkg-dev" "$work/out" || fail "it did not name the packages: $(cat "$work/out")"
grep -q "waiting" "$work/err" || fail "it did not say it waits for the lock: $(cat "$work/err")"
[ "$(grep -c '^-o DPkg::Lock::Timeout=600 update' "$work/calls")" -eq 4 ] || fail "update was not tried until the lock was free: $(cat "$work/calls")"
grep -q '^-o DPkg::Lock::Timeout=600 install .* appstream dpkg-dev$' "$work/calls" || fail "the packages were not installed: $(cat "$work/calls")"
[ "$(sort -u "$work/frontends")" = noninteractive ] ||
  fail "apt-get through sudo ran without DEBIAN_FRONTEND=noninteractive: $(sort -u "$work/frontends" | tr '\n' ' ')"

# A lock held past the wait: a failure naming the lock, not an endless loop.
rm -f "$work/calls"
echo 1000000 >"$work/locked"
status=0
timeout 30 env PATH="$work/bin:$PATH" JR_APT_RETRY_SECONDS=0.2 JR_APT_LOCK_WAIT=1 "$script" test >"$work/out" 2>"$work/err" || status=$?
[ "$status" -ne 0 ] && [ "$status" -ne 124 ] || fail "a lock held past the wait gave status $status"
grep -q "Could not get lock" "$work/err" || fail "the failure does not name the lock: $(cat "$work/err")"
! grep -q install "$work/calls" || fail "it went on to install without the lists"

# Any other error fails at once.
rm -f "$work/calls" "$work/locked"
touch "$work/broken"
status=0
run env || status=$?
[ "$status" -eq 100 ] || fail "apt-get's failure gave status $status, not 100"
[ "$(wc -l <"$work/calls")" -eq 1 ] || fail "it retried an error that is not the lock: $(cat "$work/calls")"
