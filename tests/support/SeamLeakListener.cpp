/*
 * Takes the set of plugged seam names when a test starts and compares it with the set when the
 * test ends. Any seam added in between fails that test by name and is reset.
 */
#include "tests/support/SeamLeakListener.h"

#include "platform/core/ProcessSlots.h"

void SeamLeakListener::OnTestStart(const ::testing::TestInfo&) {
  m_plugged = ProcessSlots::SetNames(ProcessSlots::TKind::Seam);
}

void SeamLeakListener::OnTestEnd(const ::testing::TestInfo&) {
  const auto left = ProcessSlots::Added(m_plugged, ProcessSlots::SetNames(ProcessSlots::TKind::Seam));
  for (const std::string& name : left) {
    ADD_FAILURE() << "the test leaves the seam " << name
                  << " plugged: put the previous value back (Seam<T>::Scoped, or in TearDown)";
    // Resetting lets the next tests start as they would alone, even after a failure here.
    ProcessSlots::Reset(name);
  }
}

void SeamLeakListener::Install() {
  ::testing::UnitTest::GetInstance()->listeners().Append(new SeamLeakListener);
}
