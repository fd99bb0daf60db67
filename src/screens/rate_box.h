// The rate control: opens the game's store page in the operating system.
//
// The link is a setting: JELLYRUN_STORE_URL when it holds a valid http(s)
// link, otherwise kDefaultStoreUrl. On iOS and macOS the control does nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/behaviour.h"

namespace jelly {

class RateBox : public engine::BehaviourOf<RateBox> {
 public:
  static constexpr std::string_view kStoreUrlVariable = "JELLYRUN_STORE_URL";
  static constexpr std::string_view kDefaultStoreUrl = "https://play.google.com/store/apps/details?id=com.jellyrun.game";

  // The store-page link in effect now.
  static std::string storeLink();
  // Whether `url` may be used as the store link: http or https with a host,
  // and no spaces or control characters.
  static bool isValidStoreUrl(std::string_view url);
  // The link the control opens on `platform` (as Application::platform()
  // names it), or none where it does nothing.
  static std::optional<std::string> linkToOpenOn(std::string_view platform);

  void ClickRateNow();
};

}  // namespace jelly
