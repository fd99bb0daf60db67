/*
 * Holds one program-wide view of the packed atlas bytes, which are never copied here.
 */
#include "platform/prebuilt_atlas.h"

namespace engine {

namespace {
std::span<const uint8_t>& given() {
  // Starts empty, so reading before any hand-over yields no atlas.
  static std::span<const uint8_t> packed;
  return packed;
}
}  // namespace

void usePrebuiltAtlas(std::span<const uint8_t> packed) { given() = packed; }

std::span<const uint8_t> prebuiltAtlas() { return given(); }

}  // namespace engine
