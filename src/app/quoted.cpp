/*
 * Bytes below 0x20 or from 0x7f up become \x and two hex digits, so a tab reads \x09. The limit
 * counts input bytes, before escaping.
 */
#include "app/quoted.h"

namespace jelly {

std::string quotedForMessage(std::string_view text, std::size_t limit) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "'";
  for (std::size_t i = 0; i < text.size() && i < limit; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c >= 0x7f) {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  if (text.size() > limit) out += "...";
  return out + "'";
}

}  // namespace jelly
