// Fuzzes the input-script parser: any text is either a list of well-formed
// events in frame order or an error naming a line of the text, never a crash
// and never a half-filled list.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/input_script.h"

namespace {

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "input-script fuzz: %s\n", what);
  std::abort();
}

bool wellFormed(const jelly::ScriptEvent& e) {
  if (e.frame < 0) return false;
  if (e.kind == jelly::ScriptEvent::Kind::Touch) return std::isfinite(e.pos.x) && std::isfinite(e.pos.y);
  if (e.kind == jelly::ScriptEvent::Kind::Density) return e.density > 0 && e.density <= jelly::kMaxScriptDensity;
  if (e.kind == jelly::ScriptEvent::Kind::PadButton)
    return e.padButton >= engine::PadButton::South && e.padButton < engine::PadButton::Count;
  if (e.kind == jelly::ScriptEvent::Kind::PadStick)
    return std::abs(e.stick.x) <= 1 && std::abs(e.stick.y) <= 1;   // also false for NaN
  return !e.key.empty() && e.key.size() <= 32;
}

// "input line N: ...", with N a line the text has.
void checkError(std::string_view text, const std::string& error) {
  constexpr std::string_view prefix = "input line ";
  if (error.compare(0, prefix.size(), prefix) != 0) fail("an error that names no line");
  const long line = std::strtol(error.c_str() + prefix.size(), nullptr, 10);
  const long lines = static_cast<long>(std::count(text.begin(), text.end(), '\n')) + 1;
  if (line < 1 || line > lines) fail("an error naming a line the text does not have");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<jelly::ScriptEvent> events{jelly::ScriptEvent{}};  // must be cleared either way
  std::string error;
  if (!jelly::parseInputScript(text, events, error)) {
    if (!events.empty()) fail("events left behind by a refused script");
    checkError(text, error);
    return 0;
  }
  if (!std::all_of(events.begin(), events.end(), wellFormed)) fail("a malformed event");
  if (!std::is_sorted(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.frame < b.frame; }))
    fail("events out of frame order");
  return 0;
}
