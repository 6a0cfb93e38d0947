/*
 * Shows the level stack through a view made by the factory plugged into SplashViewSeam.
 * UpdateDisplay passes the contents built by Display to the view and asks for a repaint at most
 * once per kRepaintIntervalMs by the clock, which tests can replace. When asked, it also checks
 * for Escape. A listener on shown dialogs hides the view while something newer than the innermost
 * level is up. Show, Hide and Refresh are the hooks the progress stack calls.
 */
#include "shell/progress/TSplash.h"

#include <QElapsedTimer>
#include <algorithm>

#include "platform/core/Dialogs.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ProcessSlots.h"
#include "shell/catalogue/CCTranslate.h"

namespace {

TSplash::TClock& Clock() {
  static TSplash::TClock clock;
  // Registers the clock under "Splash.Clock" on the first call only.
  static const ProcessSlots::Registration slot{ProcessSlots::ValueSlot("Splash.Clock", clock)};
  return clock;
}

qint64 MonotonicMs() {
  // Started once, on first use, so times are milliseconds since the first call.
  static QElapsedTimer timer = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
  return timer.elapsed();
}

}  // namespace

TSplash::TSplash() {
  // Each change in the shown dialogs re-evaluates visibility and repaints without the Escape
  // question. The listener captures this and is removed in the destructor.
  m_shownListener = Dialogs::AddShownListener([this](int) {
    ApplyVisibility(false);
    if (m_viewShown) UpdateDisplay(false);
  });
}

TSplash::~TSplash() { Dialogs::RemoveShownListener(m_shownListener); }

Seam<TSplash::TViewFactory>& SplashViewSeam() {
  static Seam<TSplash::TViewFactory> seam("SplashView");
  return seam;
}

void TSplash::SetClock(TClock clock) { Clock() = std::move(clock); }

// An empty clock function falls back to the monotonic timer.
qint64 TSplash::Now() const { return Clock() ? Clock()() : MonotonicMs(); }

TSplashDisplay TSplash::Display() const {
  TSplashDisplay display;
  const auto& levels = Levels();
  if (levels.empty()) return display;
  display.title = levels.front().caption;
  // Only as many levels as there are rows, three, are shown, outermost first; with four levels,
  // the innermost one is kept but not displayed.
  const std::size_t shown = std::min<std::size_t>(levels.size(), display.rows.size());
  for (std::size_t i = 0; i < shown; ++i) {
    const TSplashState& level = levels[i];
    TSplashRow& row = display.rows[i];
    row.visible = true;
    row.showNumber = level.showPercent;
    // 130 shows as 100 and -5 as 0; a level without a percentage sits at 50.
    row.position = level.showPercent ? std::clamp(level.percent, 0, 100) : 50;
    row.text = level.text;
  }
  display.cancelVisible = levels.front().cancelAllowed;
  return display;
}

void TSplash::UpdateDisplay(bool checkEscape) {
  if (Levels().empty()) return;
  if (m_view) {
    const qint64 now = Now();
    // With the last repaint at 1000 ms, an update at 1050 passes contents without an immediate
    // repaint, while one at 1101 repaints.
    const bool repaint = m_repaintDue || now - m_lastRepaint > kRepaintIntervalMs;
    if (repaint) {
      m_lastRepaint = now;
      m_repaintDue = false;
    }
    m_view->Update(Display(), repaint);
  }
  // Asked only with a view, on a cancellable outermost level, and when the caller allows it.
  // TakeEscape consumes the press, and answering no lets the work go on.
  if (checkEscape && m_view && Levels().front().cancelAllowed && m_view->TakeEscape()) {
    if (Dialogs::Ask(ccTranslate(1700), TDialogIcon::Warning, dbYes | dbNo, dbNo) == dbYes) {
      throw Exception(ccTranslate(1701));
    }
  }
}

bool TSplash::Covered() const {
  // If a level began with no dialog up and a question then opens, the depth is 1, above 0, so the
  // display is covered.
  return !Levels().empty() && Dialogs::ShownDepth() > Levels().back().shownDepth;
}

void TSplash::ApplyVisibility(bool again) {
  const bool shown = Visible() && !Levels().empty() && !Covered();
  // The view is only told about a change, or when `again` asks to show it anew.
  if (m_view && (shown != m_viewShown || (shown && again))) {
    m_view->SetVisible(shown);
    m_repaintDue = true;
  }
  // Without a view this stays false.
  m_viewShown = m_view && shown;
}

void TSplash::Refresh() { UpdateDisplay(true); }

void TSplash::Show() {
  // The view is made once, on the first Show after a factory is plugged; without one no display is
  // updated.
  if (!m_view && SplashViewSeam().IsSet()) m_view = SplashViewSeam().Get()();
  m_repaintDue = true;
  ApplyVisibility(true);
  UpdateDisplay(true);
}

void TSplash::Hide() {
  if (Levels().empty()) {
    // The last level ended: the view is destroyed, and the next BeginProgress makes a new one.
    m_view.reset();
    m_viewShown = false;
    m_repaintDue = true;
    return;
  }
  // The level that ended may have been begun from a window now closed.
  ApplyVisibility(false);
  // The ended level's row goes away at once; no cancel question here, as ending a
  // level runs while an operation unwinds.
  m_repaintDue = true;
  UpdateDisplay(false);
}
