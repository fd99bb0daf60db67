// The rate control: opens the game's store page in the operating system.
//
// The link is a setting: JELLYRUN_STORE_URL, when it holds a valid http(s)
// link (the browser page sets it from its own setting). Without one there is
// no store page to open and the menu does not offer the control; on iOS and
// macOS it is not offered either.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/behaviour.h"

namespace jelly {

class RateBox : public engine::BehaviourOf<RateBox> {
 public:
  static constexpr std::string_view kStoreUrlVariable = "JELLYRUN_STORE_URL";

  // The configured store-page link, if there is a valid one.
  static std::optional<std::string> storeLink();
  // Whether `url` may be used as the store link: http or https with a host,
  // and no spaces or control characters.
  static bool isValidStoreUrl(std::string_view url);
  // The link the control opens on `platform` (as Application::platform()
  // names it), or none where it does nothing.
  static std::optional<std::string> linkToOpenOn(std::string_view platform);
  // Whether the menu offers the control on `platform`: only where it opens a link.
  static bool shownOn(std::string_view platform) { return linkToOpenOn(platform).has_value(); }

  void ClickRateNow();
};

}  // namespace jelly
