// What the program asks of the operating system: its name, where its installed
// data lies, and opening links.
//
// Links are handed to the desktop's opener as one argument with no shell in
// between, and only http(s) links without control characters are passed on,
// so a link can never become a command.
#include <string>
#include <string_view>

#include "platform/scene_manager.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>
#include <vector>

extern char** environ;
#endif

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

#ifdef __EMSCRIPTEN__

#ifdef EM_JS_DEPS
EM_JS_DEPS(jr_open_window_deps, "$UTF8ToString");
#endif
// A new tab without a handle back to the game's page.
EM_JS(void, jr_open_window, (const char* url), { window.open(UTF8ToString(url), '_blank', 'noopener'); });

bool openWithSystem(const std::string& url) {
  jr_open_window(url.c_str());
  return true;
}

#else

// Openers we started; reaped without waiting so none lingers as a zombie.
std::vector<pid_t>& openers() {
  static std::vector<pid_t> pids;
  return pids;
}

void reapFinishedOpeners() {
  auto& pids = openers();
  std::erase_if(pids, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}

bool openWithSystem(const std::string& url) {
#ifdef __APPLE__
  const char* opener = "open";
#else
  const char* opener = "xdg-open";
#endif
  reapFinishedOpeners();
  std::string program = opener;
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  if (::posix_spawnp(&pid, opener, nullptr, nullptr, argv, environ) != 0) return false;
  openers().push_back(pid);
  return true;
}

#endif

}  // namespace

const char* Application::platform() {
#if defined(__EMSCRIPTEN__)
  return "web";
#elif defined(__APPLE__)
  return "macos";
#elif defined(_WIN32)
  return "windows";
#else
  return "linux";
#endif
}

const std::string& Application::installedDataDir() {
  static const std::string dir = [] {
#ifdef __EMSCRIPTEN__
    return std::string();
#else
    // The kernel's own record of the program file: symlinks to it (a launcher in
    // ~/bin, /usr/games) are already resolved, and the working directory plays no part.
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || program.empty()) return std::string();
    const std::filesystem::path data = program.parent_path().parent_path() / "share" / "jellyrun";
    return std::filesystem::is_directory(data, error) ? data.string() : std::string();
#endif
  }();
  return dir;
}

bool Application::OpenURL(const std::string& url) {
  if (!isOpenableUrl(url)) return false;
  return openWithSystem(url);
}

}  // namespace engine
