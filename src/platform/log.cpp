// The engine's log: "[level] tag: message" lines on stderr, copied to an
// optional sink so tests can read what was said.
#include "platform/log.h"

#include <cstdio>
#include <utility>

namespace engine {

namespace {

struct LogState {
  std::function<void(LogLevel, const std::string&)> sink;
  LogLevel printLevel = LogLevel::Info;
};

LogState& state() {
  static LogState s;
  return s;
}

const char* levelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:      return "info";
    case LogLevel::Warning:   return "warning";
    case LogLevel::Error:     return "error";
    case LogLevel::Exception: return "exception";
  }
  return "info";
}

}  // namespace

void Log::write(LogLevel level, std::string_view tag, std::string_view message) {
  std::string line;
  line.reserve(tag.size() + message.size() + 16);
  line += '[';
  line += levelName(level);
  line += "] ";
  if (!tag.empty()) {
    line += tag;
    line += ": ";
  }
  line += message;

  LogState& s = state();
  if (level >= s.printLevel) {
    // One call per line so lines from a child process never interleave mid-line.
    std::string out = line + '\n';
    std::fwrite(out.data(), 1, out.size(), stderr);
    std::fflush(stderr);
  }
  if (s.sink) s.sink(level, line);
}

void Log::setSink(std::function<void(LogLevel, const std::string&)> sink) {
  state().sink = std::move(sink);
}

void Log::setPrintLevel(LogLevel level) { state().printLevel = level; }

}  // namespace engine
