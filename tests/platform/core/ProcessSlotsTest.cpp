// The process slots: registered on first use and reset all at once.
#include "platform/core/ProcessSlots.h"

#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <functional>
#include <memory>

#include "platform/core/Seam.h"

namespace {

using Probe = std::function<int()>;

Seam<Probe>& ProbeSeam() {
  static Seam<Probe> seam("ProcessSlotsTest.Probe");
  return seam;
}

QString& ProbeOverride() {
  static QString value;
  static const ProcessSlots::Registration slot{ProcessSlots::ValueSlot("ProcessSlotsTest.Override", value)};
  return value;
}

bool Contains(const std::vector<std::string>& names, const char* name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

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
  EXPECT_EQ(ProcessSlots::Added({"A", "B"}, {"B", "C", "A", "D"}), (std::vector<std::string>{"C", "D"}));
  EXPECT_TRUE(ProcessSlots::Added({"A"}, {}).empty());
}

}  // namespace
