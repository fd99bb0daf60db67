# Sourced by the install and package tests: checks an installed tree.
#
#   check_installed ROOT PREFIX BUILD_PROGRAM [PROGRAM_DIR]
#     ROOT/PREFIX is where the files lie (ROOT is "" for a real prefix, or the
#     folder a package was unpacked into); BUILD_PROGRAM is the program of the
#     build tree, whose --version and --help the installed files must match;
#     PROGRAM_DIR is the program's folder under PREFIX (bin, or games in the
#     Debian package).
#     Checks the files, validates the desktop entry and the metainfo, compares
#     the manual with --help, and runs the installed program headless from a
#     working directory of its own. Exits with a message on the first fault.

fail() { echo "FAIL: $*" >&2; exit 1; }
source "$(dirname "${BASH_SOURCE[0]}")/../skip.bash"

app_id=com.jellyrun.game

check_installed() {
  local root=$1 prefix=$2 built=$3 program_dir=${4:-bin}
  local top=$root$prefix
  local program=$top/$program_dir/jellyrun

  # The files, where a desktop and the man command look for them.
  [ -x "$program" ] || fail "no program at $program"
  local font=$top/share/jellyrun/fonts/DejaVuSans-Bold.ttf
  [ -L "$font" ] || fail "$font is not a link to the system's font"
  [ -s "$(readlink -f "$font")" ] || fail "$font leads to no font file ($(readlink "$font"))"
  local file
  for file in share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml \
              share/man/man6/jellyrun.6.gz share/doc/jellyrun/CHANGELOG.md; do
    [ -s "$top/$file" ] || fail "$file is not installed under $top"
  done

  # The icon the desktop entry names, in the hicolor theme at each size, drawn as the game's icon.
  local icon size
  icon=$(sed -n 's/^Icon=//p' "$top/share/applications/$app_id.desktop")
  for size in 48 128 256 512; do
    file=$top/share/icons/hicolor/${size}x$size/apps/$icon.png
    [ -f "$file" ] || fail "no ${size}px icon '$icon' under $top/share/icons/hicolor"
    python3 "$here/icon_check.py" "$file" "$size" || fail "the ${size}px icon is not the game's icon"
  done

  # What the application menu and the software centre accept.
  need_tools desktop-file-validate appstreamcli
  desktop-file-validate "$top/share/applications/$app_id.desktop" || fail "the desktop entry does not validate"
  appstreamcli validate --no-net --pedantic "$top/share/metainfo/$app_id.metainfo.xml" >"$work/appstream.log" 2>&1 ||
    { cat "$work/appstream.log" >&2; fail "the metainfo does not validate"; }
  grep -q "Exec=jellyrun\$" "$top/share/applications/$app_id.desktop" || fail "the desktop entry does not start jellyrun"
  grep -q "^Categories=.*Game;" "$top/share/applications/$app_id.desktop" || fail "the desktop entry is not in the Game category"
  local launchable
  launchable=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$top/share/metainfo/$app_id.metainfo.xml")
  [ -f "$top/share/applications/$launchable" ] || fail "the metainfo launches '$launchable', which is not installed"

  # The manual lists every flag that --help lists, with its value's name.
  local manual=$work/jellyrun.6
  gzip -dc "$top/share/man/man6/jellyrun.6.gz" >"$manual" || fail "the manual is not gzip"
  local flag value roff_flag roff_value
  while read -r flag value _; do
    roff_flag=${flag//-/\\-}
    grep -qF "\\fB$roff_flag\\fR" "$manual" || fail "the manual does not list $flag"
    if [[ $value =~ ^[A-Z\[] ]]; then
      roff_value=${value//-/\\-}
      grep -qF "\\fB$roff_flag\\fR \\fI$roff_value\\fR" "$manual" || fail "the manual does not name $flag's value $value"
    fi
  done < <("$built" --help | grep '^  --')
  grep -q '^\.TH JELLYRUN 6 ' "$manual" || fail "the manual is not in section 6"

  # The program itself, from a working directory that holds nothing of the game.
  local elsewhere=$work/elsewhere
  mkdir -p "$elsewhere"
  local expected actual
  expected=$("$built" --version)
  actual=$(cd "$elsewhere" && "$program" --version) || fail "the installed program's --version exited $?"
  [ "$actual" = "$expected" ] || fail "the installed program says '$actual', the build '$expected'"
  (cd "$elsewhere" && "$program" --headless --autoplay --frames 600 --seed 1 --data-dir "$work/data" \
     --report "$work/installed.json") || fail "a headless run of the installed program exited $?"
  python3 - "$work/installed.json" <<'PY' || fail "the installed program's run did not go as expected"
import json, sys
r = json.load(open(sys.argv[1]))
assert r["frames"] == 600, r["frames"]
assert r["scenes"][:2] == ["MainMenu", "Game"], r["scenes"]
assert [e["status"] for e in r["events"]][:1] == ["start"], r["events"]
PY
  [ -s "$work/data/prefs.json" ] || fail "the installed program saved nothing in --data-dir"
  [ -z "$(ls -A "$elsewhere")" ] || fail "the installed program wrote into its working directory: $(ls -A "$elsewhere")"
}
