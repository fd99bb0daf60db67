#include "app/session.h"

namespace jelly {

std::unique_ptr<Frontend> makeWindowFrontend(const Options&, std::string& error) {
  error = "this build has no window support yet; use --headless";
  return nullptr;
}

}  // namespace jelly
