// The rate control's store link: which platforms open it, and the setting
// that gives it: only a usable http(s) link, and none means no control.
#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "screens/rate_box.h"

namespace {

using jelly::RateBox;

// Drives RateBox's static functions through one environment variable: a test sets it or leaves it
// unset, then asks which link a platform would open. SetUp clears the variable and TearDown puts
// back what the process had, so a setting on the developer's machine neither sways a result nor
// gets lost. The tests change the variable between calls in one process, so RateBox has to read it
// afresh and not keep the first answer.
class RateBoxTest : public ::testing::Test {
 protected:
  static constexpr const char* kVariable = "JELLYRUN_STORE_URL";
  void SetUp() override {
    const char* saved = std::getenv(kVariable);
    // Unset and set to empty are different states to restore, and an empty saved_ alone could not
    // tell them apart.
    hadValue_ = saved != nullptr;
    // Copied before unsetenv, since the pointer from getenv may not survive a change to the
    // environment.
    if (saved) saved_ = saved;
    ::unsetenv(kVariable);
  }
  void TearDown() override {
    if (hadValue_)
      ::setenv(kVariable, saved_.c_str(), 1);
    else
      ::unsetenv(kVariable);
  }

 private:
  bool hadValue_ = false;
  std::string saved_;
};

TEST_F(RateBoxTest, OpensTheConfiguredStorePageEverywhereButIosAndMacos) {
  const char* kLink = "https://store.example.org/app/jelly-run";
  ::setenv(kVariable, kLink, 1);
  const struct {
    const char* platform;
    bool opens;
  } cases[] = {
      // platform  opens
      {"android",  true},
      {"linux",    true},
      {"windows",  true},
      {"web",      true},
      {"ios",      false},
      {"macos",    false},
  };
  for (const auto& c : cases) {
    const auto link = RateBox::linkToOpenOn(c.platform);
    EXPECT_EQ(link.has_value(), c.opens) << c.platform;
    EXPECT_EQ(RateBox::shownOn(c.platform), c.opens) << c.platform;
    if (link) {
      EXPECT_EQ(*link, kLink) << c.platform;
    }
  }
}

// A made-up store address would be worse than no control: without a
// configured link, no platform offers it.
TEST_F(RateBoxTest, WithoutAStoreLinkNoPlatformOffersTheControl) {
  // The two platforms that open nothing even with a link set are left out; they would pass here
  // for another reason.
  for (const char* platform : {"android", "linux", "windows", "web"}) {
    EXPECT_EQ(RateBox::linkToOpenOn(platform), std::nullopt) << platform;
    EXPECT_FALSE(RateBox::shownOn(platform)) << platform;
  }
}

TEST_F(RateBoxTest, TheSettingIsTakenOnlyAsAnHttpLink) {
  // The refused rows each show a different reason: no text, nothing after the scheme, an empty
  // host, another scheme, no scheme, a space, a line break.
  const struct {
    const char* setting;
    bool used;
  } cases[] = {
      // setting                                  used
      {"https://store.example.org/app/jelly-run",  true},
      {"http://example.org/rate?id=7&ref=menu",    true},
      {"",                                         false},
      {"https://",                                 false},
      {"https:///path-without-host",               false},
      {"ftp://example.org/app",                    false},
      {"javascript:alert(1)",                      false},
      {"example.org/app",                          false},
      {"https://example.org/a b",                  false},
      {"https://example.org/\n--flag",             false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting);
    ::setenv(kVariable, c.setting, 1);
    EXPECT_EQ(RateBox::isValidStoreUrl(c.setting), c.used);
    // A refused setting gives no value at all, not an empty string.
    EXPECT_EQ(RateBox::storeLink(), c.used ? std::optional<std::string>(c.setting) : std::nullopt);
    EXPECT_EQ(RateBox::linkToOpenOn("android"), RateBox::storeLink());
  }
}

}  // namespace
