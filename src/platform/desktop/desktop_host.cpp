// What the desktop supplies (platform/host.h), but its window, which is
// GLFW's (platform/glfw/): the system's name, saves in files of the data
// folder, links handed to the desktop's opener, the installed data folder.
// A desktop has no vibration motor and no timeline of start-up marks.
#include "platform/host.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/analytics.h"
#include "platform/prefs.h"

extern char** environ;

namespace engine::host {

namespace {

// Openers we started; reaped without waiting so none lingers as a zombie.
std::vector<pid_t>& openers() {
  static std::vector<pid_t> pids;
  return pids;
}

void reapFinishedOpeners() {
  auto& pids = openers();
  std::erase_if(pids, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace

const char* name() {
#if defined(__APPLE__)
  return "macos";
#elif defined(_WIN32)
  return "windows";
#else
  return "linux";
#endif
}

void openStorage(const std::string& dataDir) {
  PlayerPrefs::openDirectory(dataDir);
  setAnalyticsDirectory(dataDir);
}

// The link is one argument of the opener, with no shell in between: it can
// never become a command.
bool openLink(const std::string& url) {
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

void useVibration() {}

std::string installedDataDir() {
  // The kernel's own record of the program file: symlinks to it (a launcher in
  // ~/bin, /usr/games) are already resolved, and the working directory plays no part.
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || program.empty()) return std::string();
  const std::filesystem::path data = program.parent_path().parent_path() / "share" / "jellyrun";
  return std::filesystem::is_directory(data, error) ? data.string() : std::string();
}

void markStartupMoment(const char* /*name*/) {}

}  // namespace engine::host
