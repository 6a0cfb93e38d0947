/*
 * Keeps one process-wide TSplash, made by the first BeginProgress and kept until FreeProgress, and
 * drives its stack of levels. BeginProgress pushes a level and shows it, SetProgress rewrites the
 * innermost level, and EndProgress pops one. The helpers turn counts and dataset positions into
 * percentages. TProgressThrottle decides which steps of a fast loop report.
 */
#include "shell/progress/Progress.h"

#include <limits>
#include <memory>

#include "platform/core/Dialogs.h"
#include "platform/core/ProcessSlots.h"
#include "platform/zul/TSQLDataSet.h"
#include "shell/progress/ESplash.h"
#include "shell/progress/TSplash.h"

namespace {

std::unique_ptr<TSplash>& Instance() {
  static std::unique_ptr<TSplash> instance;
  // Registers the instance under "Progress" with ProcessSlots on the first call only.
  static const ProcessSlots::Registration slot{ProcessSlots::ValueSlot("Progress", instance)};
  return instance;
}

[[noreturn]] void RaiseSplash(const char* className, const QString& text) {
  throw ESplash(QString::fromLatin1(className) + QStringLiteral(" ERROR\n") + text);
}

}  // namespace

TSplash* ProgressInstance() { return Instance().get(); }

void FreeProgress() { Instance().reset(); }

void BeginProgress(const QString& caption, const QString& text, bool cancelAllowed, int percent,
                   bool showPercent) {
  if (!Instance()) Instance() = std::make_unique<TSplash>();
  TSplash& splash = *Instance();
  // Records how many dialogs are up now, so that a window opened later can be told to cover this
  // level.
  splash.Levels().push_back({caption, text, cancelAllowed, showPercent, percent, Dialogs::ShownDepth()});
  try {
    splash.Show();
  } catch (...) {
    splash.Levels().pop_back();
    if (splash.Levels().empty()) splash.Hide();
    throw;
  }
}

void SetProgress(const QString& text, int percent) {
  TSplash* splash = Instance().get();
  if (!splash || splash->Levels().empty()) {
    // Names the instance's class when there is one, otherwise "TSplash".
    RaiseSplash(splash ? splash->ClassName() : "TSplash",
                QStringLiteral("No hay ningún Splash para modificar"));
  }
  TSplashState& top = splash->Levels().back();
  top.text = text;
  top.percent = percent;
  // Through TSplash this also checks Escape, so a report can raise a cancellation.
  splash->Refresh();
}

bool TProgressThrottle::Due(bool last) {
  // The first call, when the clock is not started yet, and a last call are always due. Otherwise a
  // call is due once the interval has passed. With 50 ms, calls at 0, 20 and 60 ms are due at 0
  // and 60.
  if (m_clock.isValid() && !last && m_clock.elapsed() < m_interval) return false;
  m_clock.start();
  return true;
}

void SetProgressCount(const QString& text, int index, int count) {
  // A count of 0 divides by the largest int, which gives 0 %. The product is computed in 64 bits
  // so that (index + 1) * 100 cannot overflow. Index 4 of 10 gives 50 %.
  const qint64 divisor = count == 0 ? std::numeric_limits<int>::max() : count;
  SetProgress(text, static_cast<int>((static_cast<qint64>(index) + 1) * 100 / divisor));
}

void SetProgressRecord(const QString& text, TSQLDataSet* dataSet) {
  if (!dataSet) {
    SetProgress(text, 0);
    return;
  }
  const int count = dataSet->RecordCount();
  if (count <= 0) {
    SetProgress(text, 100);
    return;
  }
  const int recNo = dataSet->RecNo();
  // Record 3 of 12 shows "(3/12) " before the text and 25 %.
  SetProgress(QStringLiteral("(%1/%2) ").arg(recNo).arg(count) + text,
              static_cast<int>(static_cast<qint64>(recNo) * 100 / count));
}

void EndProgress() {
  TSplash* splash = Instance().get();
  if (!splash) return;
  if (splash->Levels().empty())
    RaiseSplash(splash->ClassName(), QStringLiteral("No hay ningún Splash para finalizar"));
  splash->Levels().pop_back();
  // Hide is called after every pop; with the stack empty, TSplash frees its view.
  splash->Hide();
}
