#pragma once
// The process-wide progress display: shows up to three levels through the registered
// view, created with the first level and freed with the last; repaints at most once
// every 100 ms; asks whether to cancel when Escape was pressed on a cancellable
// operation and raises "Proceso cancelado por el usuario" on yes. A question, notice
// or modal window shown while it is up hides it until that one goes (a level begun
// from within that window shows again), so nothing asked is ever covered.

#include <QtGlobal>
#include <functional>
#include <memory>

#include "platform/core/Seam.h"
#include "shell/progress/TCustomSplash.h"
#include "shell/progress/TSplashView.h"

class TSplash : public TCustomSplash {
public:
  using TViewFactory = std::function<std::unique_ptr<TSplashView>()>;
  using TClock = std::function<qint64()>;  // milliseconds, monotonic

  static constexpr qint64 kRepaintIntervalMs = 100;

  TSplash();
  ~TSplash() override;

  const char* ClassName() const override { return "TSplash"; }

  // Replaces the clock (tests); an empty function restores the monotonic clock.
  static void SetClock(TClock clock);

  void Refresh() override;
  void Show() override;
  void Hide() override;

  TSplashView* View() const { return m_view.get(); }
  // Whether the window is shown now: a level is open and nothing was asked since the
  // innermost one began.
  bool ViewShown() const { return m_viewShown; }
  // What the rows show for the current levels.
  TSplashDisplay Display() const;

private:
  void UpdateDisplay(bool checkEscape);
  qint64 Now() const;
  bool Covered() const;
  // Shows or hides the window as the levels and the questions up now say; `again`
  // shows it anew (placed and raised) even when it is shown already.
  void ApplyVisibility(bool again);

  std::unique_ptr<TSplashView> m_view;
  bool m_viewShown = false;
  int m_shownListener = 0;
  qint64 m_lastRepaint = 0;
  bool m_repaintDue = true;
};

// The window class of the progress display, plugged at start-up; none shows nothing.
Seam<TSplash::TViewFactory>& SplashViewSeam();
