// Parsing of scripted input. The text comes from outside (and is fuzzed),
// so every line is bounded, tokens are taken by view without copying, and
// anything unexpected is an error that names the line.
#include "app/input_script.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <fstream>

#include "app/quoted.h"

namespace jelly {

namespace {

constexpr std::size_t kMaxKeyName = 32;
constexpr std::size_t kMaxTokens = 6;  // the longest event has five; one more shows extra text

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string shown(std::string_view token) { return quotedForMessage(token, 40); }

struct Tokens {
  // Slots past count stay empty views. The parsers check count before they read beyond the first.
  std::array<std::string_view, kMaxTokens + 1> items;
  std::size_t count = 0;
};

// Splits at blanks and stops at a comment; keeps at most kMaxTokens + 1.
Tokens tokenize(std::string_view line) {
  Tokens t;
  std::size_t i = 0;
  // A line of ten words yields seven tokens and the rest is never looked at. That is enough, since
  // each parser complains about the first extra token.
  while (i < line.size() && t.count < t.items.size()) {
    while (i < line.size() && isBlank(line[i])) ++i;
    // '#' is tested only where a token would start, so "a#b" remains one token. The size test
    // catches blanks at the end of the line, which would otherwise add an empty token.
    if (i == line.size() || line[i] == '#') break;
    std::size_t start = i;
    while (i < line.size() && !isBlank(line[i])) ++i;
    t.items[t.count++] = line.substr(start, i - start);
  }
  return t;
}

bool parseFrame(std::string_view token, long& frame) {
  // from_chars accepts a minus sign for a signed type, so the first character must be a digit to
  // keep "-1" out.
  if (token.empty() || token[0] < '0' || token[0] > '9') return false;
  auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), frame);
  // A number too large for long sets ec, and "12x" stops short of the token's end; both are
  // refused.
  return ec == std::errc() && end == token.data() + token.size();
}

bool parseCoordinate(std::string_view token, float& value) {
  if (token.empty()) return false;
  auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
  // from_chars also reads "inf" and "nan" as floats, hence the finite check.
  return ec == std::errc() && end == token.data() + token.size() && std::isfinite(value);
}

bool isKeyName(std::string_view token) {
  if (token.empty() || token.size() > kMaxKeyName) return false;
  return std::all_of(token.begin(), token.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

bool parseTouch(const Tokens& t, ScriptEvent& e, std::string& why) {
  // The order is the same in each of these parsers: too few tokens, then bad values, then extra
  // tokens. The event may be half filled on failure, and the caller then drops it.
  if (t.count < 5) {
    why = "a touch needs a phase and X Y (FRAME touch began|moved|ended X Y)";
    return false;
  }
  std::string_view phase = t.items[2];
  if (phase == "began") e.phase = engine::TouchPhase::Began;
  else if (phase == "moved") e.phase = engine::TouchPhase::Moved;
  else if (phase == "ended") e.phase = engine::TouchPhase::Ended;
  else {
    why = "unknown touch phase " + shown(phase) + " (expected began, moved or ended)";
    return false;
  }
  if (!parseCoordinate(t.items[3], e.pos.x)) {
    why = "X " + shown(t.items[3]) + " is not a number";
    return false;
  }
  if (!parseCoordinate(t.items[4], e.pos.y)) {
    why = "Y " + shown(t.items[4]) + " is not a number";
    return false;
  }
  if (t.count > 5) {
    why = "unexpected " + shown(t.items[5]) + " after the touch";
    return false;
  }
  e.kind = ScriptEvent::Kind::Touch;
  return true;
}

bool parseKey(const Tokens& t, ScriptEvent& e, std::string& why) {
  if (t.count < 4) {
    why = "a key event needs up or down and a key name (FRAME key up|down NAME)";
    return false;
  }
  std::string_view direction = t.items[2];
  if (direction != "up" && direction != "down") {
    why = "key direction " + shown(direction) + " is neither up nor down";
    return false;
  }
  if (!isKeyName(t.items[3])) {
    why = "key name " + shown(t.items[3]) + " is not a name (letters, digits, '_' or '-', at most 32)";
    return false;
  }
  if (t.count > 4) {
    why = "unexpected " + shown(t.items[4]) + " after the key event";
    return false;
  }
  e.kind = ScriptEvent::Kind::Key;
  e.keyDown = direction == "down";
  // The token only views the script's text, which loadInputScript() frees on return, so the event
  // needs its own copy of the name.
  e.key = std::string(t.items[3]);
  return true;
}

bool parseDensity(const Tokens& t, ScriptEvent& e, std::string& why) {
  if (t.count < 3) {
    why = "a density change needs a value (FRAME density D)";
    return false;
  }
  // The range tests run only after a successful parse, which has already refused NaN, a value that
  // would pass both comparisons. 16 itself is accepted, 0 is not.
  if (!parseCoordinate(t.items[2], e.density) || e.density <= 0 || e.density > kMaxScriptDensity) {
    why = "density " + shown(t.items[2]) + " is not a number above 0 and at most 16";
    return false;
  }
  if (t.count > 3) {
    why = "unexpected " + shown(t.items[3]) + " after the density";
    return false;
  }
  e.kind = ScriptEvent::Kind::Density;
  return true;
}

struct PadButtonName {
  std::string_view name;
  engine::PadButton button;
};
constexpr PadButtonName kPadButtons[] = {
    {"south", engine::PadButton::South},  {"east", engine::PadButton::East},
    {"west", engine::PadButton::West},    {"north", engine::PadButton::North},
    {"back", engine::PadButton::Back},    {"start", engine::PadButton::Start},
    {"up", engine::PadButton::DpadUp},    {"down", engine::PadButton::DpadDown},
    {"left", engine::PadButton::DpadLeft}, {"right", engine::PadButton::DpadRight},
};

bool parsePadButton(const Tokens& t, ScriptEvent& e, std::string& why) {
  if (t.count < 4) {
    why = "a pad button needs a name (FRAME pad press|release BUTTON)";
    return false;
  }
  const auto* found = std::find_if(std::begin(kPadButtons), std::end(kPadButtons),
                                   [&](const PadButtonName& b) { return b.name == t.items[3]; });
  if (found == std::end(kPadButtons)) {
    why = "unknown pad button " + shown(t.items[3]) +
          " (expected south, east, west, north, back, start, up, down, left or right)";
    return false;
  }
  if (t.count > 4) {
    why = "unexpected " + shown(t.items[4]) + " after the pad button";
    return false;
  }
  e.kind = ScriptEvent::Kind::PadButton;
  e.keyDown = t.items[2] == "press";
  e.padButton = found->button;
  return true;
}

bool parseStickAxis(std::string_view token, float& value) {
  return parseCoordinate(token, value) && value >= -1 && value <= 1;
}

bool parsePadStick(const Tokens& t, ScriptEvent& e, std::string& why) {
  if (t.count < 5) {
    why = "the stick needs X Y (FRAME pad stick X Y)";
    return false;
  }
  if (!parseStickAxis(t.items[3], e.stick.x) || !parseStickAxis(t.items[4], e.stick.y)) {
    why = "stick " + shown(t.items[3]) + " " + shown(t.items[4]) + " is not two numbers from -1 to 1";
    return false;
  }
  if (t.count > 5) {
    why = "unexpected " + shown(t.items[5]) + " after the stick";
    return false;
  }
  e.kind = ScriptEvent::Kind::PadStick;
  return true;
}

bool parsePad(const Tokens& t, ScriptEvent& e, std::string& why) {
  std::string_view action = t.count > 2 ? t.items[2] : std::string_view{};
  if (action == "press" || action == "release") return parsePadButton(t, e, why);
  if (action == "stick") return parsePadStick(t, e, why);
  why = "a pad event is press, release or stick (FRAME pad press|release BUTTON, FRAME pad stick X Y)";
  return false;
}

// One non-blank, non-comment line.
bool parseEvent(const Tokens& t, ScriptEvent& e, std::string& why) {
  if (!parseFrame(t.items[0], e.frame)) {
    why = "frame " + shown(t.items[0]) + " is not a whole number from 0";
    return false;
  }
  if (t.count < 2) {
    why = "expected 'touch', 'key', 'pad' or 'density' after the frame";
    return false;
  }
  std::string_view kind = t.items[1];
  if (kind == "touch") return parseTouch(t, e, why);
  if (kind == "key") return parseKey(t, e, why);
  if (kind == "density") return parseDensity(t, e, why);
  if (kind == "pad") return parsePad(t, e, why);
  why = "unknown event " + shown(kind) + " (expected 'touch', 'key', 'pad' or 'density')";
  return false;
}

}  // namespace

bool parseInputScript(std::string_view text, std::vector<ScriptEvent>& events, std::string& error) {
  events.clear();
  // substr() shortens to what is there, so a text of fewer than three bytes is simply compared and
  // left alone.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a byte-order mark from an editor

  // Events collect here first, so the caller's vector stays empty when a later line turns out bad.
  std::vector<ScriptEvent> parsed;
  std::size_t lineNumber = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    // A last line without a newline still counts. start then becomes size + 1, which ends the
    // loop; after a final newline it equals size, so no empty extra line is read.
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;

    std::string why;
    // Measured before tokenizing, so comments and a trailing carriage return count towards the
    // limit, and an overlong comment line is an error too.
    if (line.size() > kMaxInputLineLength) {
      why = "longer than " + std::to_string(kMaxInputLineLength) + " characters";
    } else {
      Tokens tokens = tokenize(line);
      // Skipped lines have already been counted, so error messages match the line numbers an
      // editor shows.
      if (tokens.count == 0) continue;
      ScriptEvent e;
      if (parseEvent(tokens, e, why)) {
        parsed.push_back(std::move(e));
        continue;
      }
    }
    error = "input line " + std::to_string(lineNumber) + ": " + why;
    return false;
  }

  // InputScriptPlayer::feed() stops at the first event of a later frame, so it relies on this
  // order. The stable sort keeps a touch's began ahead of its ended when both fall in one frame.
  std::stable_sort(parsed.begin(), parsed.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
  events = std::move(parsed);
  return true;
}

bool loadInputScript(const std::string& path, std::vector<ScriptEvent>& events, std::string& error) {
  events.clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open the input file " + path;
    return false;
  }
  std::string text;
  char buf[65536];
  // The last read usually comes up short and fails, yet gcount() still holds the tail: a file of
  // 70000 bytes arrives as 65536 and then 4464.
  while (in.read(buf, sizeof buf) || in.gcount() > 0) {
    text.append(buf, static_cast<std::size_t>(in.gcount()));
    // Checked after each block, so an oversized file is given up at most one block past the limit
    // instead of being loaded whole.
    if (text.size() > kMaxInputFileBytes) {
      error = "the input file " + path + " is larger than " + std::to_string(kMaxInputFileBytes >> 20) + " MB";
      return false;
    }
  }
  // Reaching the end sets the eof and fail bits but not bad, which is left for real read errors.
  if (in.bad()) {
    error = "cannot read the input file " + path;
    return false;
  }
  return parseInputScript(text, events, error);
}

}  // namespace jelly
