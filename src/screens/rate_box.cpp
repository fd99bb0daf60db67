/*
 * Decides whether there is a store link to offer and opens it on a click. The click and the
 * header's shownOn both ask linkToOpenOn, which rules out platforms before storeLink reads the
 * environment, so the control is offered under the same conditions in which it acts.
 */
#include "screens/rate_box.h"

#include <cstdlib>

#include "platform/scene_manager.h"
#include "screens/fw_debug.h"

namespace jelly {

namespace {

// The platforms whose store page is not opened from the game.
bool ratingDisabledOn(std::string_view platform) { return platform == "ios" || platform == "macos"; }

std::string_view afterScheme(std::string_view url) {
  for (std::string_view scheme : {std::string_view("https://"), std::string_view("http://")})
    if (url.substr(0, scheme.size()) == scheme) return url.substr(scheme.size());
  return {};
}

}  // namespace

bool RateBox::isValidStoreUrl(std::string_view url) {
  const std::string_view rest = afterScheme(url);
  if (rest.empty() || rest.front() == '/') return false;  // no scheme, or no host
  for (char ch : url) {
    // Where char is signed, bytes from 0x80 up are negative and would otherwise pass for control
    // characters.
    const auto c = static_cast<unsigned char>(ch);
    if (c <= 0x20 || c == 0x7f) return false;
  }
  return true;
}

std::optional<std::string> RateBox::storeLink() {
  const char* configured = std::getenv(std::string(kStoreUrlVariable).c_str());
  // An unset or empty variable means no link and stays silent; only a value that fails the check
  // is warned about.
  if (!configured || !*configured) return std::nullopt;
  if (isValidStoreUrl(configured)) return std::string(configured);
  FwDebug::LogWarning(std::string(kStoreUrlVariable) + " is not an http(s) link; the rate control is left out");
  return std::nullopt;
}

std::optional<std::string> RateBox::linkToOpenOn(std::string_view platform) {
  if (ratingDisabledOn(platform)) return std::nullopt;
  return storeLink();
}

void RateBox::ClickRateNow() {
  const auto link = linkToOpenOn(engine::Application::platform());
  if (link && !engine::Application::OpenURL(*link)) FwDebug::LogWarning("could not open the store page " + *link);
}

}  // namespace jelly
