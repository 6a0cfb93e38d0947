// The process slots: registered on first use, reset all at once, and a test that leaves
// a seam plugged is failed and the seam unplugged.
#include "platform/core/ProcessSlots.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <functional>
#include <memory>

#include "platform/core/Seam.h"
#include "tests/support/SeamLeakListener.h"

namespace {

using Probe = std::function<int()>;

// The name given here is the one SetNames reports and Reset looks up, as the tests below check.
Seam<Probe>& ProbeSeam() {
  static Seam<Probe> seam("ProcessSlotsTest.Probe");
  return seam;
}

// The Registration is a function-local static, so the slot named "ProcessSlotsTest.Override"
// exists only once this function has been called, and it is bound to the static value.
QString& ProbeOverride() {
  static QString value;
  static const ProcessSlots::Registration slot{ProcessSlots::ValueSlot("ProcessSlotsTest.Override", value)};
  return value;
}

// Compares each std::string against the C string, so a name matches only in full.
bool Contains(const std::vector<std::string>& names, const char* name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// A value slot is listed under TKind::State and not under TKind::Seam. After ResetAll the value is
// empty again and neither slot is reported as set.
TEST(ProcessSlotsTest, ResetAllUnplugsSeamsAndPutsValuesBackAndOnlyPluggedSeamsCountAsSet) {
  ProbeOverride() = QStringLiteral("/otra/carpeta");
  ProbeSeam().Set([] { return 7; });
  EXPECT_TRUE(Contains(ProcessSlots::SetNames(ProcessSlots::TKind::Seam), "ProcessSlotsTest.Probe"));
  EXPECT_FALSE(Contains(ProcessSlots::SetNames(ProcessSlots::TKind::Seam), "ProcessSlotsTest.Override"));
  EXPECT_TRUE(Contains(ProcessSlots::SetNames(ProcessSlots::TKind::State), "ProcessSlotsTest.Override"));

  ProcessSlots::ResetAll();
  EXPECT_FALSE(ProbeSeam().IsSet());
  EXPECT_TRUE(ProbeOverride().isEmpty());
  EXPECT_FALSE(Contains(ProcessSlots::SetNames(ProcessSlots::TKind::Seam), "ProcessSlotsTest.Probe"));
  EXPECT_FALSE(Contains(ProcessSlots::SetNames(ProcessSlots::TKind::State), "ProcessSlotsTest.Override"));
}

// Reset returns true for a registered name and false for an unknown one. It leaves the override
// alone, so the test clears it by hand at the end to leave nothing set for later tests.
TEST(ProcessSlotsTest, ResetByNameTouchesThatSlotAlone) {
  ProbeOverride() = QStringLiteral("x");
  ProbeSeam().Set([] { return 1; });
  EXPECT_TRUE(ProcessSlots::Reset("ProcessSlotsTest.Probe"));
  EXPECT_FALSE(ProbeSeam().IsSet());
  EXPECT_EQ(ProbeOverride(), QStringLiteral("x"));
  EXPECT_FALSE(ProcessSlots::Reset("ProcessSlotsTest.NoSuchSlot"));
  ProbeOverride().clear();
}

TEST(ProcessSlotsTest, AddedNamesTheOnesNotThereBefore) {
  // Keeps the order of the second list: {"B","C","A","D"} minus {"A","B"} gives {"C","D"}.
  EXPECT_EQ(ProcessSlots::Added({"A", "B"}, {"B", "C", "A", "D"}), (std::vector<std::string>{"C", "D"}));
  EXPECT_TRUE(ProcessSlots::Added({"A"}, {}).empty());
}

// The listener, driven by hand around a stretch of this test as if it were a test of its own.
TEST(SeamLeakListenerTest, ATestThatLeavesASeamPluggedFailsNamingItAndTheSeamIsUnplugged) {
  // The running test's own TestInfo is passed in, as if the listener were watching that test.
  const ::testing::TestInfo& self = *::testing::UnitTest::GetInstance()->current_test_info();
  SeamLeakListener listener;
  listener.OnTestStart(self);
  ProbeSeam().Set([] { return 2; });
  // The failure OnTestEnd raises is caught here, so this test passes only if the failure names the
  // seam, and the seam has to be unplugged afterwards.
  EXPECT_NONFATAL_FAILURE(listener.OnTestEnd(self), "ProcessSlotsTest.Probe");
  EXPECT_FALSE(ProbeSeam().IsSet());
}

// A seam plugged before OnTestStart may be replaced inside without failing, and the listener
// leaves the new value (4) in place. It is unplugged by hand so the second half starts clean. A
// Scoped plug that ends before OnTestEnd also counts as no leak.
TEST(SeamLeakListenerTest, ASeamPluggedBeforeTheTestOrPutBackIsNoLeak) {
  const ::testing::TestInfo& self = *::testing::UnitTest::GetInstance()->current_test_info();
  SeamLeakListener listener;
  {
    ProbeSeam().Set([] { return 3; });
    listener.OnTestStart(self);
    ProbeSeam().Set([] { return 4; });
    listener.OnTestEnd(self);  // plugged already at the start
    EXPECT_EQ(ProbeSeam().Get()(), 4);
    ProbeSeam().Set({});
  }
  listener.OnTestStart(self);
  {
    const Seam<Probe>::Scoped scoped(ProbeSeam(), [] { return 5; });
  }
  listener.OnTestEnd(self);
  EXPECT_FALSE(ProbeSeam().IsSet());
}

}  // namespace
