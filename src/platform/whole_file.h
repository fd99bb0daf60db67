// Writing a file the program was asked for (a report, a screenshot) so that a
// failure anywhere, a short write on a full disk or a failed close included,
// is reported with the system's reason instead of leaving a silent stub.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// Writes `bytes` to `path`, created or truncated. On failure `error` says why
// and a regular file left half written is removed.
bool writeWholeFile(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace engine
