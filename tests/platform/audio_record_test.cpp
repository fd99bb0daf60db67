// The headless audio backend's record of calls stays bounded over a long
// run (a sound at every wall for hours) and keeps the latest calls in order.
#include <string>

#include <gtest/gtest.h>

#include "platform/audio.h"

namespace {

TEST(HeadlessAudioRecord, KeepsTheLatestCallsAndStaysBounded) {
  engine::setAudioBackend(nullptr);  // the headless backend
  engine::clearHeadlessAudioCalls();
  constexpr int kCalls = 100000;
  for (int i = 0; i < kCalls; ++i) engine::audioBackend().play("clip" + std::to_string(i), false, 1);

  const auto& calls = engine::headlessAudioCalls();
  EXPECT_GE(calls.size(), 1024u);
  EXPECT_LE(calls.size(), 2048u);
  // The newest last, with no gap before it.
  for (std::size_t back = 0; back < 1024; ++back) {
    const auto& call = calls[calls.size() - 1 - back];
    ASSERT_EQ(call.what, "play");
    ASSERT_EQ(call.clip, "clip" + std::to_string(kCalls - 1 - static_cast<int>(back)));
  }
  engine::clearHeadlessAudioCalls();
}

}  // namespace
