// Command-line parsing: one table row per flag, each with its value check.
// Values may follow as the next argument or as --flag=value.
#include "app/command_line.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "app/quoted.h"
#include "game_data/scene_names.h"

namespace jelly {

namespace {

// Largest accepted --width or --height: 16384 passes, 16385 is refused by screenSide().
constexpr int kMaxScreenSide = 16384;

// Tells parseCommandLine() how a flag treats its value. Nothing makes an attached =value an error,
// Value demands one, and MaybeEndless takes the next argument only when it is exactly "endless".
enum class Takes { Nothing, Value, MaybeEndless };

using Apply = bool (*)(Options&, std::string_view value, std::string& why);

// One row of kFlags. The parser finds the row by name, fetches a value according to `takes`, then
// hands it to `apply`; a new option needs only a row and its setter.
struct Flag {
  std::string_view name;
  Takes takes;
  // Empty for a flag without a value, which makes usage() print the name alone.
  std::string_view value;  // how --help names the value
  // Stores the checked value in Options, or returns false with the reason in `why`. The parser
  // puts the flag's name in front, so the reason must not repeat it.
  Apply apply;
  std::string_view help;
};

// The error texts in this parser quote what the user typed through here, so they all show it the
// same way.
std::string shown(std::string_view value) { return quotedForMessage(value, 64); }

// Accepts plain decimal digits only, and all of the text must be used: "12px" stops at 'p' and
// fails. A number too large for Int fails through `ec`. After a failure `out` may already hold a
// partial result such as 12, so callers parse into a local and copy it on success.
template <class Int>
bool parseWhole(std::string_view text, Int& out) {
  // from_chars would take a leading minus for signed types; demanding a digit first gives signed
  // and unsigned targets the same rule.
  if (text.empty() || text[0] < '0' || text[0] > '9') return false;  // no sign, no blank
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

bool positiveLong(std::string_view v, std::optional<long>& out, std::string& why) {
  long n = 0;
  if (!parseWhole(v, n) || n <= 0) {
    why = shown(v) + " is not a whole number above 0";
    return false;
  }
  out = n;
  return true;
}

// Zero, a value above the limit and one too big for int all get the same message, which names the
// allowed range.
bool screenSide(std::string_view v, int& out, std::string& why) {
  int n = 0;
  if (!parseWhole(v, n) || n <= 0 || n > kMaxScreenSide) {
    why = shown(v) + " is not a size from 1 to " + std::to_string(kMaxScreenSide) + " pixels";
    return false;
  }
  out = n;
  return true;
}

// Because an empty path is refused, checkCombinations() can read an empty screenshotFile as "flag
// not given".
bool nonEmpty(std::string_view v, std::string& out, std::string& why) {
  if (v.empty()) {
    why = "needs a non-empty path";
    return false;
  }
  out = std::string(v);
  return true;
}

// Zero is a valid seed, and the full 64-bit range is open: 18446744073709551615 passes, one more
// overflows and is refused.
bool setSeed(Options& o, std::string_view v, std::string& why) {
  uint64_t n = 0;
  if (!parseWhole(v, n)) {
    why = shown(v) + " is not a whole number from 0 to " + std::to_string(std::numeric_limits<uint64_t>::max());
    return false;
  }
  o.seed = n;
  return true;
}

bool setFps(Options& o, std::string_view v, std::string& why) {
  double f = 0;
  // from_chars also reads "inf", "nan" and negative numbers. Requiring a digit or a point first
  // shuts these out, while "59.94", ".5" and "1e2" still pass.
  bool numeric = !v.empty() && ((v[0] >= '0' && v[0] <= '9') || v[0] == '.');
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), f);
  if (!numeric || ec != std::errc() || end != v.data() + v.size() || !std::isfinite(f) || f <= 0) {
    why = shown(v) + " is not a number of frames per second above 0";
    return false;
  }
  o.fps = f;
  // Set even when the value equals the default, so an explicit --fps 60 can be told from no flag
  // at all.
  o.fpsGiven = true;
  return true;
}

bool setScene(Options& o, std::string_view v, std::string& why) {
  if (v != kMenuScene && v != kGameScene) {
    why = shown(v) + " is not a scene (" + kMenuScene + " or " + kGameScene + ")";
    return false;
  }
  o.scene = std::string(v);
  return true;
}

// An empty value means plain autoplay. Both fields are assigned each time, so when the flag is
// repeated the last one decides the mode.
bool setAutoplay(Options& o, std::string_view v, std::string& why) {
  if (!v.empty() && v != "endless") {
    why = shown(v) + " is not a mode (the only one is 'endless')";
    return false;
  }
  o.autoplay = true;
  o.autoplayEndless = v == "endless";
  return true;
}

// Unlike --frames, 0 is allowed here, which is why the option is tested for presence and not for a
// nonzero value.
bool setScreenshotFrame(Options& o, std::string_view v, std::string& why) {
  long n = 0;
  if (!parseWhole(v, n)) {
    why = shown(v) + " is not a frame number (a whole number from 0)";
    return false;
  }
  o.screenshotFrame = n;
  return true;
}

// The value is ignored because the parser has already refused --headless=something.
bool setHeadless(Options& o, std::string_view, std::string&) { o.headless = true; return true; }
bool setDataDir(Options& o, std::string_view v, std::string& why) { return nonEmpty(v, o.dataDir, why); }
bool setFrames(Options& o, std::string_view v, std::string& why) { return positiveLong(v, o.frames, why); }
bool setWidth(Options& o, std::string_view v, std::string& why) { return screenSide(v, o.width, why); }
bool setHeight(Options& o, std::string_view v, std::string& why) { return screenSide(v, o.height, why); }
bool setInput(Options& o, std::string_view v, std::string& why) { return nonEmpty(v, o.inputFile, why); }
bool setReport(Options& o, std::string_view v, std::string& why) { return nonEmpty(v, o.reportFile, why); }
bool setScreenshot(Options& o, std::string_view v, std::string& why) { return nonEmpty(v, o.screenshotFile, why); }

// Every flag that sets an option, in the order --help and the manual list them.
// A help text's further lines ("\n") continue its first.
constexpr Flag kFlags[] = {
    // name               takes                value            apply               help
    {"--headless",         Takes::Nothing,      "",              setHeadless,        "run without a window or sound, at a fixed time step"},
    {"--data-dir",         Takes::Value,        "DIR",           setDataDir,         "where the saved keys and the analytics log live\n"
                                                                                     "(default: $XDG_DATA_HOME/jellyrun or ~/.local/share/jellyrun)"},
    {"--seed",             Takes::Value,        "N",             setSeed,            "seed of the random generator (0 to 2^64-1)"},
    {"--frames",           Takes::Value,        "N",             setFrames,          "quit after N frames"},
    {"--fps",              Takes::Value,        "F",             setFps,             "frames per second of a headless run (default 60);\n"
                                                                                     "in a window, a fixed game step of 1/F s per frame"},
    {"--autoplay",         Takes::MaybeEndless, "[endless]",     setAutoplay,        "a built-in pilot plays; 'endless' picks the endless mode"},
    {"--scene",            Takes::Value,        "MainMenu|Game", setScene,           "the first scene (default MainMenu)"},
    {"--width",            Takes::Value,        "W",             setWidth,           "window or screen width in pixels (default 540)"},
    {"--height",           Takes::Value,        "H",             setHeight,          "window or screen height in pixels (default 960)"},
    {"--input",            Takes::Value,        "FILE",          setInput,           "scripted input, one event a line:\n"
                                                                                     "  FRAME touch began|moved|ended X Y\n"
                                                                                     "  FRAME key up|down NAME"},
    {"--report",           Takes::Value,        "FILE",          setReport,          "write a JSON report of the run at exit"},
    {"--screenshot",       Takes::Value,        "FILE",          setScreenshot,      "save a PNG of the window after the frame of --screenshot-frame"},
    {"--screenshot-frame", Takes::Value,        "N",             setScreenshotFrame, "the frame after which --screenshot is taken"},
};

// Flags that answer at once and end the program, whatever else is given.
struct AnswerFlag {
  // Compared with the whole argument, so --help=x does not match here and ends up as an unknown
  // flag.
  std::string_view name;
  ParseResult result;
  std::string_view help;
};
constexpr AnswerFlag kAnswerFlags[] = {
    {"--version", ParseResult::Version, "print the version and exit"},
    {"--help",    ParseResult::Help,    "show this text and exit (also -h)"},
};

// Returns null for an unknown name. Names must match in full; abbreviations are not resolved.
const Flag* findFlag(std::string_view name) {
  for (const Flag& f : kFlags)
    if (f.name == name) return &f;
  return nullptr;
}

// Rules between flags, checked once every flag is read.
bool checkCombinations(const Options& o, std::string& error) {
  // The two screenshot flags are only valid as a pair, in either order. Frame 0 counts as given,
  // since the optional then holds a value.
  if (!o.screenshotFile.empty() && !o.screenshotFrame) {
    error = "--screenshot needs --screenshot-frame N";
    return false;
  }
  if (o.screenshotFile.empty() && o.screenshotFrame) {
    error = "--screenshot-frame needs --screenshot FILE";
    return false;
  }
  // The last frame itself is allowed: with --frames 300, screenshot frame 300 passes and 301 is
  // refused. Without --frames there is no upper bound.
  if (o.screenshotFrame && o.frames && *o.screenshotFrame > *o.frames) {
    error = "--screenshot-frame: frame " + std::to_string(*o.screenshotFrame) + " comes after the last frame (--frames " +
            std::to_string(*o.frames) + ")";
    return false;
  }
  return true;
}

}  // namespace

// Reads the arguments left to right and stops at the first error or answer flag. Settings collect
// in a fresh Options, so the caller's `options` is replaced only on Ok and stays untouched
// otherwise. A repeated flag overwrites its earlier value.
ParseResult parseCommandLine(int argc, char** argv, Options& options, std::string& error) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    // A string_view cannot be built from a null pointer, so a null entry is read as an empty
    // argument.
    std::string_view arg = argv[i] ? argv[i] : "";
    if (arg == "-h") return ParseResult::Help;
    for (const AnswerFlag& answer : kAnswerFlags)
      if (arg == answer.name) return answer.result;

    std::string_view name = arg;
    std::optional<std::string_view> inlineValue;
    // Only arguments starting with "--" are split, at the first '=': --input=a=b gives the value
    // "a=b". The optional keeps "--data-dir=" (an empty value, refused by the setter) apart from
    // no inline value.
    if (size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string_view::npos) {
      name = arg.substr(0, eq);
      inlineValue = arg.substr(eq + 1);
    }
    const Flag* flag = findFlag(name);
    if (!flag) {
      error = arg.rfind("-", 0) == 0 ? "unknown flag " + shown(name) : "unexpected argument " + shown(arg);
      return ParseResult::Error;
    }

    std::string_view value;
    switch (flag->takes) {
      case Takes::Nothing:
        if (inlineValue) {
          error = std::string(flag->name) + " takes no value";
          return ParseResult::Error;
        }
        break;
      case Takes::Value:
        // The next argument serves as value unless it starts with "--", so "--frames --headless"
        // reports a missing value. A single dash is let through: "--seed -5" reaches the setter,
        // whose message explains what is wrong. `++i` keeps the value from being read again as an
        // argument.
        if (inlineValue) {
          value = *inlineValue;
        } else if (i + 1 < argc && argv[i + 1] && std::string_view(argv[i + 1]).rfind("--", 0) != 0) {
          value = argv[++i];
        } else {
          error = std::string(flag->name) + " needs a value";
          return ParseResult::Error;
        }
        break;
      case Takes::MaybeEndless:
        // Anything but "endless" is left for the next round, so "--autoplay --seed 3" works, while
        // "--autoplay fast" fails on "fast" as an unexpected argument.
        if (inlineValue) value = *inlineValue;
        else if (i + 1 < argc && argv[i + 1] && std::string_view(argv[i + 1]) == "endless") value = argv[++i];
        break;
    }

    std::string why;
    if (!flag->apply(o, value, why)) {
      error = std::string(flag->name) + ": " + why;
      return ParseResult::Error;
    }
  }
  // Runs after the loop because a flag's partner may come later on the line.
  if (!checkCombinations(o, error)) return ParseResult::Error;
  options = std::move(o);
  return ParseResult::Ok;
}

// Lists the option flags in table order, then the answer flags with an empty value column.
std::vector<FlagHelp> flagHelp() {
  std::vector<FlagHelp> rows;
  for (const Flag& f : kFlags) rows.push_back({f.name, f.value, f.help});
  for (const AnswerFlag& f : kAnswerFlags) rows.push_back({f.name, "", f.help});
  return rows;
}

std::string usage() {
  constexpr std::size_t kHelpColumn = 27;
  std::string text = "usage: jellyrun [options]\n\n";
  for (const FlagHelp& row : flagHelp()) {
    std::string flag = "  ";
    flag += row.name;
    if (!row.value.empty()) (flag += ' ') += row.value;
    // Pads to the help column but keeps at least one space, should a flag and its value ever
    // outgrow it. "  --scene MainMenu|Game" is 23 characters and gets 4 spaces.
    flag.resize(std::max(flag.size() + 1, kHelpColumn), ' ');
    // The first line of the help beside the flag, the others under it.
    std::string_view help = row.help;
    // `lead` is the flag text for the first line and blanks of the column's width afterwards,
    // which lines up the continuation lines. With no newline left, `end` is npos, substr() takes
    // the whole rest and the loop ends.
    for (std::string lead = flag;; lead.assign(kHelpColumn, ' ')) {
      const std::size_t end = help.find('\n');
      text += lead;
      text += help.substr(0, end);
      text += '\n';
      if (end == std::string_view::npos) break;
      help.remove_prefix(end + 1);
    }
  }
  return text;
}

// Only builds the path and creates nothing. An unset, empty or relative XDG_DATA_HOME falls
// through to HOME; without a usable HOME the result is relative to the working directory.
std::string defaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // The base directory rules ignore a relative XDG_DATA_HOME.
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/jellyrun";
  const char* home = std::getenv("HOME");
  if (home && home[0] != '\0') return std::string(home) + "/.local/share/jellyrun";
  return ".jellyrun";
}

}  // namespace jelly
