/*
 * The public operations differ only in the level they pass on; each ends in write, which adds the
 * tag. The header's templates print other values to text first and then arrive here.
 */
#include "screens/fw_debug.h"

namespace jelly {

void FwDebug::Log(std::string_view message) { write(engine::LogLevel::Info, message); }
void FwDebug::LogWarning(std::string_view message) { write(engine::LogLevel::Warning, message); }
void FwDebug::LogError(std::string_view message) { write(engine::LogLevel::Error, message); }
void FwDebug::LogException(const std::exception& exception) { write(engine::LogLevel::Exception, exception.what()); }

void FwDebug::write(engine::LogLevel level, std::string_view message) { engine::Log::write(level, kTag, message); }

}  // namespace jelly
