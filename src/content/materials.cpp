#include "content/materials.h"

#include <string_view>
#include <utility>
#include <vector>

#include "platform/log.h"
#include "platform/render.h"

namespace jelly {

// The files of assets/, as text (generated at build time, cmake/embed_assets.cmake).
const std::vector<std::pair<std::string_view, std::string_view>>& embeddedAssets();

void registerMaterials() {
  for (const auto& [name, text] : embeddedAssets())
    if (name == "materials.json") {
      engine::Resources::registerMaterials(text);
      return;
    }
  engine::Log::error("content", "materials.json is not among the embedded assets");
}

}  // namespace jelly
