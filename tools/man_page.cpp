// Writes the manual page jellyrun(6). Its options come from the same flag table
// as the program's --help, so the two always list the same flags.
//   usage: man_page VERSION DATE OUT
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include "app/command_line.h"

namespace {

// Text for roff: backslashes and hyphens escaped, and a line that would start
// with a control character ('.' or ') guarded.
std::string roff(std::string_view text) {
  std::string out;
  for (char c : text) {
    // Each character of the input is looked at once and the result goes to a separate string, so
    // the backslashes added here are not escaped again: "a-b" becomes "a\-b".
    if (c == '\\') out += "\\e";
    else if (c == '-') out += "\\-";
    else out += c;
  }
  // Only the start of the whole text is checked, so callers pass one output line at a time. The \&
  // prints nothing but keeps roff from reading the line as a request.
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
  return out;
}

void writeOptions(std::string& page) {
  for (const jelly::FlagHelp& flag : jelly::flagHelp()) {
    // .TP takes the next line as the tag, so the name and its value share one line, and the
    // newline comes after both.
    page += ".TP\n\\fB" + roff(flag.name) + "\\fR";
    if (!flag.value.empty()) page += " \\fI" + roff(flag.value) + "\\fR";
    page += "\n";
    // Further lines of a help text stay lines of their own.
    std::string_view help = flag.help;
    // The body runs at least once, so an empty help text still gives one line. "a\n  b" gives "a",
    // then .br, then "b".
    for (bool first = true;; first = false) {
      const std::size_t end = help.find('\n');
      std::string_view line = help.substr(0, end);
      if (!first) page += ".br\n";
      while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
      // Leading spaces are gone by now, since roff would break the line and indent at them.
      page += roff(line) + "\n";
      // This must come before remove_prefix: npos + 1 wraps to 0, so the last line would repeat
      // forever.
      if (end == std::string_view::npos) break;
      help.remove_prefix(end + 1);
    }
  }
}

std::string manPage(std::string_view version, std::string_view date) {
  std::string page;
  page += ".TH JELLYRUN 6 \"" + roff(date) + "\" \"jellyrun " + roff(version) + "\" \"Games\"\n";
  // The raw literals are finished roff markup and must not go through roff(), which would escape
  // their requests and font changes.
  page += R"(.SH NAME
jellyrun \- a 3D runner: fit a jelly of cubes through the walls of an endless track
.SH SYNOPSIS
.B jellyrun
[\fIoptions\fR]
.SH DESCRIPTION
A jelly made of small cubes rides an endless, curving, gently descending track. Rows of jelly
walls stand across its three lanes, each wall with a gap in the shape of a cube figure. Swipe or
drag sideways to change lane, and swipe up or down (or tap the right or left half of the window)
to turn the jelly's figure so that it fits the gap of the wall in its lane. Collect coins to
complete the level; an endless mode never ends.
.PP
Keyboard: the arrow keys or A and D change lane, W and S or up and down turn the figure, Esc or P
pauses and resumes.
.SH OPTIONS
Values follow their flag as the next argument or as \fB\-\-flag\fR=\fIvalue\fR.
)";
  writeOptions(page);
  page += R"(.SH EXIT STATUS
.TP
.B 0
the game ended normally
.TP
.B 1
something asked for could not be delivered: a window, a screenshot, the report
.TP
.B 2
an unknown flag, a bad value, or flags that do not go together
.SH ENVIRONMENT
.TP
.B XDG_DATA_HOME
where the data folder lies when \fB\-\-data\-dir\fR is not given
.TP
.B JELLYRUN_FONT
a TrueType font file to draw the texts with instead of the game's own
.TP
.B JELLYRUN_STORE_URL
the http(s) link the rate control opens
.TP
.B JELLYRUN_SHOW_FPS
when set, the frame rate is shown on screen
.SH FILES
.TP
.I ~/.local/share/jellyrun/prefs.json
the saved progress and settings, replaced atomically on every write; a damaged file is moved
aside and the game starts from defaults
.TP
.I ~/.local/share/jellyrun/analytics.jsonl
the log of level starts, completions and failures
)";
  return page;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: man_page VERSION DATE OUT\n");
    return 2;
  }
  std::ofstream out(argv[3], std::ios::trunc);
  out << manPage(argv[1], argv[2]);
  // Closing flushes the buffered text, so the test below catches a late write error as well as a
  // failed open.
  out.close();
  if (!out) {
    std::fprintf(stderr, "man_page: cannot write %s\n", argv[3]);
    return 1;
  }
  return 0;
}
