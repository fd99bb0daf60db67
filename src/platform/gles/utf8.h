// UTF-8 decoding for text drawing. Malformed input never stops the text: each
// bad byte decodes to U+FFFD and the decoder moves on by one byte.
#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes the code point that starts at byte `at` and moves `at` past it.
// Call only while at < text.size().
char32_t decodeUtf8(std::string_view text, size_t& at);

}  // namespace engine
