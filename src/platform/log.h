// The engine's log: tagged lines at four levels, to stderr (the console on the web).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error, Exception };

class Log {
 public:
  static void write(LogLevel level, std::string_view tag, std::string_view message);
  static void info(std::string_view tag, std::string_view message) { write(LogLevel::Info, tag, message); }
  static void warn(std::string_view tag, std::string_view message) { write(LogLevel::Warning, tag, message); }
  static void error(std::string_view tag, std::string_view message) { write(LogLevel::Error, tag, message); }
  // Receives every line as well (tests); empty restores stderr only.
  static void setSink(std::function<void(LogLevel, const std::string&)> sink);
  // Lines below this level are not printed (the sink still gets them).
  static void setPrintLevel(LogLevel level);
};

}  // namespace engine
