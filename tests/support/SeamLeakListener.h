#pragma once
// Fails a test that leaves a seam plugged that was not plugged when it started, naming
// the seam, and unplugs it so the tests after it start as they would alone. The test
// mains install it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

class SeamLeakListener : public ::testing::EmptyTestEventListener {
public:
  void OnTestStart(const ::testing::TestInfo& test) override;
  void OnTestEnd(const ::testing::TestInfo& test) override;

  // Appends one to the running program's listeners.
  static void Install();

private:
  std::vector<std::string> m_plugged;
};
