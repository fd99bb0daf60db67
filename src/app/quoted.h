// Outside text (a command-line value, a line of an input script) as it may
// be shown in a message: quoted, cut after `limit` bytes, and with control
// and non-ASCII bytes escaped, so that a hostile value cannot drive the
// terminal or flood the log.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace jelly {

std::string quotedForMessage(std::string_view text, std::size_t limit);

}  // namespace jelly
