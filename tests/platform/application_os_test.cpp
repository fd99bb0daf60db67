// Opening links: only plain http(s) links reach the opener, as one argument
// with no shell. A stand-in xdg-open on PATH records what it was given.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/scene_manager.h"

namespace fs = std::filesystem;
using engine::Application;

namespace {

// Checks the platform name and the opening of links, the latter by letting the real call start a
// small shell script placed first on PATH. The script appends its argument count and first
// argument to a log, which received polls, so an opener still running when OpenURL returns is
// waited for. The fixture changes PATH for the whole process and restores it after each test.
TEST(Application, NamesThePlatformItWasBuiltFor) {
#if defined(__linux__)
  EXPECT_STREQ(Application::platform(), "linux");
#endif
}

class OpenUrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("jr-open-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    fs::path opener = dir_ / "xdg-open";
    // The stream closes here, before the script is made executable and run; Linux refuses to
    // execute a file that is still open for writing.
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" >> \"" << log().string() << "\"\n";
    fs::permissions(opener, fs::perms::owner_all);
    const char* path = std::getenv("PATH");
    // Copied into a string because the setenv below may invalidate the pointer that getenv
    // returned.
    oldPath_ = path ? path : "";
    ::setenv("PATH", (dir_.string() + ":" + oldPath_).c_str(), 1);
  }
  void TearDown() override {
    ::setenv("PATH", oldPath_.c_str(), 1);
    fs::remove_all(dir_);
  }
  fs::path log() const { return dir_ / "opened.log"; }

  // The lines ("<argc>|<first argument>") the stand-in opener has written, once `lines` are there.
  std::string received(int lines) {
    std::string text;
    // Waits at most about 500 times 10 ms, or 5 s, then returns whatever has arrived, so a silent
    // opener fails the comparison instead of hanging the test.
    for (int i = 0; i < 500; ++i) {
      std::ifstream in(log());
      std::stringstream ss;
      ss << in.rdbuf();
      text = ss.str();
      if (std::count(text.begin(), text.end(), '\n') >= lines) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return text;
  }

  fs::path dir_;
  std::string oldPath_;
};

TEST_F(OpenUrlTest, AnHttpLinkReachesTheOpenerAsOneUntouchedArgument) {
  const std::string url = "https://example.com/a b?q=$(touch x);rm -rf 'y'&z=`id`";
  EXPECT_TRUE(Application::OpenURL(url));
  EXPECT_EQ(received(1), "1|" + url + "\n");
  EXPECT_FALSE(fs::exists(dir_ / "x"));
}

TEST_F(OpenUrlTest, AnythingButAPlainHttpLinkIsRefusedWithoutStartingTheOpener) {
  const char* refused[] = {
      "", "http://", "https://", "ftp://example.com", "file:///etc/passwd", "javascript:alert(1)",
      "-http://example.com", " https://example.com", "https://example.com/\nsecond", "http://a\tb",
      "http://example.com/\x7f", "example.com",
  };
  for (const char* url : refused) EXPECT_FALSE(Application::OpenURL(url)) << url;
  // Well formed but 10020 characters long, so the length alone is the ground for refusal.
  EXPECT_FALSE(Application::OpenURL("https://example.com/" + std::string(10000, 'a')));
  // Only the one link that is allowed shows up in the opener's log.
  EXPECT_TRUE(Application::OpenURL("HTTP://EXAMPLE.COM"));
  EXPECT_EQ(received(1), "1|HTTP://EXAMPLE.COM\n");
}

TEST_F(OpenUrlTest, AMissingOpenerIsReportedAsNotStarted) {
  ::setenv("PATH", dir_.string().c_str(), 1);
  // PATH now names only the test directory, so an opener installed on the machine cannot be found
  // in its place.
  fs::remove(dir_ / "xdg-open");
  EXPECT_FALSE(Application::OpenURL("https://example.com"));
}

}  // namespace
