// The game's logging facade: every message goes unchanged to the engine's log
// at the level the operation names, tagged "game".
#pragma once

#include <concepts>
#include <exception>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/log.h"

namespace jelly {

class FwDebug {
 public:
  static constexpr std::string_view kTag = "game";

  static void Log(std::string_view message);         // information
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);
  // Logs the exception's own description at the exception level.
  static void LogException(const std::exception& exception);

  // Any other value is logged as it prints to a stream (numbers, vectors, ...).
  template <class T>
    requires(!std::convertible_to<const T&, std::string_view>)
  static void Log(const T& message) { Log(printed(message)); }
  template <class T>
    requires(!std::convertible_to<const T&, std::string_view>)
  static void LogWarning(const T& message) { LogWarning(printed(message)); }
  template <class T>
    requires(!std::convertible_to<const T&, std::string_view>)
  static void LogError(const T& message) { LogError(printed(message)); }

 private:
  static void write(engine::LogLevel level, std::string_view message);

  template <class T>
  static std::string printed(const T& value) {
    std::ostringstream out;
    out << value;
    return out.str();
  }
};

}  // namespace jelly
