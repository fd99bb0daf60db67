# Sourced by the shell tests: a test that cannot run here for want of a tool
# or of root's rights says why and exits 77, which ctest counts as skipped
# (SKIP_RETURN_CODE), never as passed. Where it must run it fails instead:
# under CI (CI set, and not "false") always, with JR_REQUIRE_TOOLS set for
# want of a tool (the same rule as tests/skip_or_fail.h).
#
#   skip_or_fail tool|root NAME WHY...
#   need_tools TOOL...   skip_or_fail for the first TOOL not on PATH, named
#                        after the test's script

skip_or_fail() {
  local want=$1 name=$2
  shift 2
  local must=
  case "${CI:-}" in ''|false|0) ;; *) must=1 ;; esac
  if [ "$want" = tool ]; then
    case "${JR_REQUIRE_TOOLS:-}" in ''|false|0) ;; *) must=1 ;; esac
  fi
  if [ -n "$must" ]; then
    echo "$name: FAIL: $* (a skip is a failure here)" >&2
    exit 1
  fi
  echo "$name: skipped: $*"
  exit 77
}

need_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null ||
      skip_or_fail tool "$(basename "$0" .sh)" "$tool is not installed (tools/install-deps.sh test installs it)"
  done
}
