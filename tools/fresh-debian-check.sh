#!/usr/bin/env bash
# Tries the README's two commands the way a new user meets them: on a bare
# Debian 12 (a debootstrap minbase root with only git, make, ca-certificates
# and sudo added), as a user with sudo, in a clone of a checkout's HEAD:
#   make test, then make play ARGS="--autoplay --frames 300 --report R"
#   on a virtual display.
# It prints what passed, what failed, how long each step took and what the
# commands installed, and removes everything it made, also when interrupted.
#
#   usage: sudo tools/fresh-debian-check.sh [CHECKOUT]     (default: this one)
#
# Needs root (debootstrap, chroot, mounts). A first run downloads about 560 MB
# of packages (about 2.4 GB once installed); the root, with its build trees,
# grows to about 5 GB under /var/tmp while it runs. Kept between runs in
# JR_FRESH_CACHE (default /var/cache/jellyrun-fresh): the debootstrapped base
# as a tarball, so a second run does not debootstrap again, and the downloaded
# packages, so it does not download them again (JR_FRESH_KEEP_DEBS=0 downloads every run).
# JOBS (default 4) limits the build's parallelism inside.
#
# The machine's own network settings go into the root as the host has them:
# its apt sources and Acquire settings, its extra CA certificates and its npm
# settings (a property of this machine, not of the project).
set -euo pipefail

say() { echo "fresh-debian-check: $*"; }
die() { echo "fresh-debian-check: $*" >&2; exit 2; }

[ "$(id -u)" -eq 0 ] || die "needs root (debootstrap, chroot and mounts): run it as root or with sudo"
for tool in debootstrap chroot git tar findmnt; do
  command -v "$tool" >/dev/null || die "$tool is missing (apt-get install debootstrap git tar util-linux)"
done

checkout=$(cd "${1:-$(dirname "$0")/..}" && pwd)
sha=$(git -C "$checkout" rev-parse HEAD)
gitdir=$(cd "$checkout" && cd "$(git rev-parse --git-common-dir)" && pwd)
cache=${JR_FRESH_CACHE:-/var/cache/jellyrun-fresh}
keep_debs=${JR_FRESH_KEEP_DEBS:-1}
jobs=${JOBS:-4}
suite=bookworm
mirror=${JR_FRESH_MIRROR:-http://deb.debian.org/debian}
user=player
base=$cache/$suite-minbase.tar

mkdir -p "$cache/archives/partial"
work=$(mktemp -d /var/tmp/jellyrun-fresh.XXXXXX)
root=$work/root
mkdir -p "$root"

# --- cleaning up: whatever runs in the root is stopped, every mount under it
# undone, and only then the folder removed (never while a mount remains:
# /dev is bound into it).
mounts_under_root() { findmnt -rn -o TARGET | awk -v r="$root" 'index($0, r "/") == 1 || $0 == r' | sort -r; }
stop_root_processes() {
  local pid
  for pid in /proc/[0-9]*; do
    [ "$(readlink "$pid/root" 2>/dev/null)" = "$root" ] && kill -KILL "${pid#/proc/}" 2>/dev/null
  done
  return 0
}
cleanup() {
  local status=$? m
  trap - EXIT INT TERM HUP
  stop_root_processes
  sleep 0.2
  for m in $(mounts_under_root); do umount -R "$m" 2>/dev/null || umount -l "$m" 2>/dev/null || true; done
  if [ -n "$(mounts_under_root)" ]; then
    echo "fresh-debian-check: still mounted under $root, left in place:" >&2
    mounts_under_root >&2
  else
    rm -rf --one-file-system "$work"
  fi
  exit "$status"
}
trap cleanup EXIT
trap 'echo "fresh-debian-check: interrupted" >&2; exit 130' INT TERM HUP

# --- the steps, timed -----------------------------------------------------------
results=()
step() {  # step NAME COMMAND...: runs it, records PASS/FAIL and the time
  local name=$1 start=$SECONDS status=0
  shift
  say "== $name"
  # In the background: a signal to this script is handled at once, not
  # after the step (bash runs traps only between commands it waits for).
  "$@" &
  wait $! || status=$?
  local took=$((SECONDS - start))
  if [ "$status" -eq 0 ]; then results+=("PASS  $(printf '%6ss' "$took")  $name")
  else results+=("FAIL  $(printf '%6ss' "$took")  $name (exit $status)"); fi
  return "$status"
}

make_base() {
  if [ -f "$base" ]; then
    say "the base from $base"
    tar -C "$root" --numeric-owner -xpf "$base"
    return
  fi
  say "debootstrap --variant=minbase $suite from $mirror (kept in $base)"
  debootstrap --variant=minbase --include=git,make,ca-certificates,sudo \
    --cache-dir="$cache/archives" "$suite" "$root" "$mirror" >"$work/debootstrap.log" 2>&1 ||
    { tail -n 30 "$work/debootstrap.log" >&2; return 1; }
  tar -C "$root" --numeric-owner -cpf "$base.part" . && mv "$base.part" "$base"
}

in_root() { chroot "$root" "$@"; }
as_user() { chroot "$root" runuser -l "$user" -c "$1"; }

# The host's network settings, as it has them.
copy_host_settings() {
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  printf '127.0.0.1 localhost\n127.0.1.1 %s\n' "$(uname -n)" >"$root/etc/hosts"
  rm -f "$root/etc/apt/sources.list" "$root/etc/apt/sources.list.d/"*
  [ -f /etc/apt/sources.list ] && cp /etc/apt/sources.list "$root/etc/apt/sources.list"
  local f
  for f in /etc/apt/sources.list.d/*.sources /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && cp "$f" "$root/etc/apt/sources.list.d/"
  done
  for f in /etc/apt/apt.conf.d/*; do
    grep -qi '^[[:space:]]*Acquire' "$f" 2>/dev/null && cp "$f" "$root/etc/apt/apt.conf.d/"
  done
  for f in /usr/local/share/ca-certificates/*.crt; do
    [ -f "$f" ] && cp "$f" "$root/usr/local/share/ca-certificates/"
  done
  in_root update-ca-certificates >/dev/null
  for f in /etc/npmrc /usr/etc/npmrc; do
    [ -f "$f" ] && mkdir -p "$root$(dirname "$f")" && cp "$f" "$root$f"
  done
  return 0
}

mount_root() {
  mount -t proc proc "$root/proc"
  mount -t sysfs sysfs "$root/sys"
  mount --rbind /dev "$root/dev"
  mount --make-rslave "$root/dev"
  if [ "$keep_debs" = 1 ]; then
    mount --bind "$cache/archives" "$root/var/cache/apt/archives"
  fi
}

add_user() {
  in_root useradd -m -s /bin/bash "$user"
  echo "$user ALL=(ALL) NOPASSWD: ALL" >"$root/etc/sudoers.d/$user"
  chmod 0440 "$root/etc/sudoers.d/$user"
}

clone_checkout() {
  git clone -q --no-hardlinks "$gitdir" "$root/home/$user/jellyrun"
  git -C "$root/home/$user/jellyrun" checkout -q -B fresh-check "$sha"
  chown -R "$(in_root id -u "$user"):$(in_root id -g "$user")" "$root/home/$user/jellyrun"
}

installed_packages() { in_root dpkg-query -W -f='${binary:Package} ${Version} ${Installed-Size}\n' | sort; }

make_test() { as_user "cd jellyrun && JOBS=$jobs JR_REQUIRE_TOOLS=1 make test JOBS=$jobs" 2>&1 | tee "$work/make-test.log"; }

make_play() {
  as_user "cd jellyrun && xvfb-run -a -s '-screen 0 1280x720x24' make play JOBS=$jobs ARGS='--autoplay --frames 300 --report /tmp/play-report.json'" \
    2>&1 | tee "$work/make-play.log" | tail -n 20
  local report=$root/tmp/play-report.json
  [ -f "$report" ] || { echo "make play wrote no report" >&2; return 1; }
  grep -q '"frames": *300' "$report" || { echo "the report does not count 300 frames: $(head -c 300 "$report")" >&2; return 1; }
}

# --- the run ------------------------------------------------------------------------
# One function, read whole before it starts: the checkout may change while the
# run goes on (a pull, another branch), and bash reads a script as it runs it.
run_all() {
  say "checkout $checkout at $sha"
  [ -z "$(git -C "$checkout" status --porcelain --untracked-files=no)" ] ||
    say "note: its uncommitted changes are not in the clone (HEAD is)"
  total_start=$SECONDS
  status=0
  step "bare Debian 12 root" make_base || exit 1
  mount_root
  copy_host_settings
  add_user
  step "clone of the checkout" clone_checkout || exit 1
  installed_packages >"$work/packages.before"
  debs_before=$(ls "$cache/archives"/*.deb 2>/dev/null | wc -l)
  step "make test (as $user, with sudo)" make_test || status=1
  step "make play (as $user, on a virtual display)" make_play || status=1

  # --- what the two commands installed ----------------------------------------------
  installed_packages >"$work/packages.after"
  comm -13 "$work/packages.before" "$work/packages.after" >"$work/packages.new"
  new_count=$(wc -l <"$work/packages.new")
  new_kb=$(awk '{ s += $3 } END { print s + 0 }' "$work/packages.new")
  deb_bytes=0
  while read -r pkg version _; do
    name=${pkg%%:*}
    file=$(ls "$cache/archives/${name}_${version//:/%3a}_"*.deb 2>/dev/null | head -n 1 || true)
    [ -n "$file" ] && deb_bytes=$((deb_bytes + $(stat -c %s "$file")))
  done <"$work/packages.new"
  debs_after=$(ls "$cache/archives"/*.deb 2>/dev/null | wc -l)

  echo
  say "summary"
  printf '  %s\n' "${results[@]}"
  echo "  total $((SECONDS - total_start))s"
  echo "  packages the two commands installed: $new_count, $((new_kb / 1024)) MB installed," \
       "$((deb_bytes / 1024 / 1024)) MB of .deb files ($((debs_after - debs_before)) downloaded this run)"
  if grep -q "tests passed\|tests failed" "$work/make-test.log"; then
    grep -E "tests passed|tests failed|^# (pass|fail|skipped|tests)" "$work/make-test.log" | sed 's/^/  /'
  fi
  if grep -q "(Skipped)\|(Failed)\|(Timeout)\|(SEGFAULT)\|\*\*\*" "$work/make-test.log"; then
    grep -E "\(Skipped\)|\(Failed\)|\(Timeout\)|\(SEGFAULT\)|\(Not Run\)" "$work/make-test.log" | sort -u | sed 's/^/  /'
  fi
  exit "$status"
}
run_all
