// What the program asks of the operating system: its name, where its installed
// data lies, and opening links. The platform supplies each (platform/host.h);
// the rule for links is the engine's own.
//
// Only http(s) links without control characters are passed on, and the
// platform hands a link to its opener as one argument with no shell in
// between, so a link can never become a command.
#include <string>
#include <string_view>

#include "platform/host.h"
#include "platform/scene_manager.h"

namespace engine {

namespace {

constexpr std::size_t kMaxUrlLength = 8192;

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

bool isOpenableUrl(std::string_view url) {
  if (url.size() > kMaxUrlLength) return false;
  std::size_t schemeLength = startsWithNoCase(url, "https://") ? 8 : startsWithNoCase(url, "http://") ? 7 : 0;
  if (schemeLength == 0 || url.size() == schemeLength) return false;
  for (char ch : url) {
    auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7f) return false;
  }
  return true;
}

}  // namespace

const char* Application::platform() { return host::name(); }

const std::string& Application::installedDataDir() {
  static const std::string dir = host::installedDataDir();
  return dir;
}

bool Application::OpenURL(const std::string& url) {
  if (!isOpenableUrl(url)) return false;
  return host::openLink(url);
}

}  // namespace engine
