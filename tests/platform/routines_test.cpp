#include <vector>

#include "engine_fixture.h"
#include "platform/behaviour.h"
#include "platform/time.h"

using namespace engine;

namespace {

class Waiter : public BehaviourOf<Waiter> {
 public:
  std::vector<long> marks;  // frame numbers at which each step ran
  float seconds = 1;
  Routine waitThenMark() {
    marks.push_back(Time::frameCount());
    co_await waitForSeconds(seconds);
    marks.push_back(Time::frameCount());
    co_await nextFrame();
    marks.push_back(Time::frameCount());
  }
  void Start() override { startRoutine(waitThenMark()); }
};

using RoutinesTest = enginetest::EngineTest;

TEST_F(RoutinesTest, FirstStepAtOnceThenScaledSecondsThenNextFrame) {
  Ref<Waiter> w;
  loadScene([&] { w = &CreateObject("w").AddComponent<Waiter>(); });
  frames(1);  // Start runs in frame 1
  ASSERT_EQ(w->marks, std::vector<long>({1}));
  frames(58);
  EXPECT_EQ(w->marks.size(), 1u) << "not before one second of game time";
  while (w->marks.size() < 2 && Time::frameCount() < 100) frames(1);
  ASSERT_EQ(w->marks.size(), 2u);
  EXPECT_NEAR(w->marks[1], 61, 1) << "one second of 1/60 s frames after frame 1";
  frames(1);
  ASSERT_EQ(w->marks.size(), 3u);
  EXPECT_EQ(w->marks[2], w->marks[1] + 1);
}

TEST_F(RoutinesTest, TimeScaleZeroHoldsWaits) {
  Ref<Waiter> w;
  loadScene([&] { w = &CreateObject("w").AddComponent<Waiter>(); });
  frames(1);
  Time::setTimeScale(0);
  frames(600);
  EXPECT_EQ(w->marks.size(), 1u);
  Time::setTimeScale(1);
  frames(62);
  EXPECT_GE(w->marks.size(), 2u);
}

TEST_F(RoutinesTest, LongStepIsCappedAtOneThird) {
  loadScene([] {});
  frames(1, 30.0f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3.0f);
  Time::setTimeScale(0.5f);
  frames(1, 30.0f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 6.0f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 3.0f);
}

TEST_F(RoutinesTest, RoutineDiesWithItsObject) {
  Ref<Waiter> w;
  loadScene([&] { w = &CreateObject("w").AddComponent<Waiter>(); });
  frames(1);
  Destroy(w.gameObject());
  frames(120);  // the coroutine frame is freed with the object (ASan would see a leak or a use after free)
  EXPECT_FALSE(w);
}

}  // namespace

// After a month of uptime a 3 s wait at 240 frames a second still lasts 3 s
// (a float clock stops growing there: every 1/240 s step rounds away).
TEST_F(RoutinesTest, AWaitLastsItsLengthAfterAMonthOfUptime) {
  constexpr double kMonth = 30.0 * 24 * 3600;
  for (double t = 0; t < kMonth; t += Time::kMaxStep) Time::advance(Time::kMaxStep);  // the clock driven, not waited for
  ASSERT_GE(Time::time(), kMonth);

  Ref<Waiter> w;
  loadScene([&] { w = &CreateObject("w").AddComponent<Waiter>(); });
  w->seconds = 3;
  frames(1, 1.0f / 240);
  const long started = Time::frameCount();
  while (w->marks.size() < 2 && Time::frameCount() < started + 2000) frames(1, 1.0f / 240);
  ASSERT_EQ(w->marks.size(), 2u) << "the wait never ended";
  EXPECT_NEAR(w->marks[1] - started, 3 * 240, 2);
}
