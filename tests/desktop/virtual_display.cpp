/*
 * Gives the test program an X display when DISPLAY is unset or empty. A global test environment,
 * registered during static initialisation, starts Xvfb before the first test and stops it after
 * the last. SetUp either exports the new display number through DISPLAY or records a reason, and
 * displayAvailable reports from those two.
 */
#include "virtual_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>

extern char** environ;

namespace desktop_test {

namespace {

// Xvfb -displayfd picks a free display number itself and writes it to the
// pipe once the server accepts clients.
class XvfbEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (display != nullptr && *display != '\0') return;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
      problem_ = "cannot make a pipe for Xvfb";
      return;
    }
    const std::string fd = std::to_string(pipeFds[1]);
    const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
                          "-nolisten", "tcp", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write end, or the read in readLine would not see end of file when
    // Xvfb exits early and would wait out the timeout.
    close(pipeFds[1]);
    if (spawned != 0) {
      // The pid is unspecified after a failed spawn; zero keeps TearDown from signalling an
      // unrelated process.
      pid_ = 0;
      close(pipeFds[0]);
      problem_ = "Xvfb is not installed (no DISPLAY either)";
      return;
    }
    std::string number = readLine(pipeFds[0]);
    close(pipeFds[0]);
    if (number.empty()) {
      problem_ = "Xvfb did not start";
      // An empty number means a timeout or an early exit, so the child may still be running; this
      // stops and reaps it.
      TearDown();
      return;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
  }

  void TearDown() override {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = 0;
  }

  const std::string& problem() const { return problem_; }

 private:
  // Reads the display number, waiting at most 20 s for the server.
  static std::string readLine(int fd) {
    std::string text;
    char c = 0;
    pollfd waitFor{fd, POLLIN, 0};
    while (poll(&waitFor, 1, 20000) > 0 && read(fd, &c, 1) == 1 && c != '\n') text += c;
    return text;
  }

  pid_t pid_ = 0;
  std::string problem_;
};

// The test framework owns the environment; this pointer only lets displayAvailable read its
// problem.
XvfbEnvironment* const environment =
    static_cast<XvfbEnvironment*>(::testing::AddGlobalTestEnvironment(new XvfbEnvironment));

}  // namespace

bool displayAvailable(std::string& why) {
  const char* display = std::getenv("DISPLAY");
  if (display != nullptr && *display != '\0') return true;
  why = environment->problem().empty() ? "no display" : environment->problem();
  return false;
}

}  // namespace desktop_test
