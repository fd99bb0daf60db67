#include "platform/surface_look.h"

#include <map>

namespace engine {

namespace {
// A map keeps its values in place, so the pointers handed out stay valid.
std::map<std::string, SurfaceLook, std::less<>>& looks() {
  static auto* all = new std::map<std::string, SurfaceLook, std::less<>>;
  return *all;
}
}  // namespace

void registerSurfaceLook(std::string name, const SurfaceLook& look) { looks()[std::move(name)] = look; }

const SurfaceLook* findSurfaceLook(std::string_view name) {
  if (name.empty()) return nullptr;
  auto it = looks().find(name);
  return it == looks().end() ? nullptr : &it->second;
}

}  // namespace engine
