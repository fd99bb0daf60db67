// The desktop tests run as one ctest test (one window for all of them), so
// the program says itself when some of them could not run: exit status 77,
// which ctest counts as skipped (SKIP_RETURN_CODE), when every test that ran
// passed and at least one was skipped.
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const int status = RUN_ALL_TESTS();
  if (status == 0 && ::testing::UnitTest::GetInstance()->skipped_test_count() > 0) return 77;
  return status;
}
