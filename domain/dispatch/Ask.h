#pragma once
// Yes/no/cancel questions whose answer may be remembered under a key for the rest of
// the run, so that a process working through many records asks once. The window is
// plugged into AskDialogSeam(); without one the question goes to the dialogs
// interface (Dialogs.h) as a plain yes/no/cancel question.

#include <QString>
#include <functional>
#include <vector>

#include "platform/core/Seam.h"

// The answers, and the bits of the allowed ones.
enum TAskAnswer : quint8 { askYes = 0, askNo = 1, askCancel = 2 };
enum TAskAllowed : int { askAllowYes = 1, askAllowNo = 2, askAllowCancel = 4, askAllowAll = 7 };

// Whether the bits of `allowed` hold the answer.
inline bool AskAllows(int allowed, quint8 answer) { return (allowed & (1 << answer)) != 0; }

// One remembered answer.
struct TAskResult {
  QString key;
  quint8 answer = askCancel;
  bool remember = false;
};

// The process-wide list of answers, in the order they were stored.
class TListAsk {
public:
  // The entry of the key (compared without regard to case; the last one wins); nullptr when none.
  TAskResult* Find(const QString& key);
  // Replaces the entry of the same key, or appends.
  void Store(const TAskResult& result);
  void Remove(const QString& key);
  void Clear() { m_items.clear(); }
  const std::vector<TAskResult>& Items() const { return m_items; }

private:
  std::vector<TAskResult> m_items;
};
TListAsk& ListAsk();

// What the window is told and what it gives back.
struct TAskRequest {
  QString caption;
  QString message;
  int allowed = askAllowAll;
  bool withKey = false;  // the "remember" box is offered
};
struct TAskReply {
  quint8 answer = askCancel;
  bool remember = false;
  bool closedWithOk = false;
};
using TAskDialog = std::function<TAskReply(const TAskRequest& request)>;
Seam<TAskDialog>& AskDialogSeam();

// The answer (askYes, askNo, askCancel): a remembered one that is allowed, else the
// person's. An empty key is stored too, never remembered.
quint8 Pregunta(const QString& caption, const QString& message, int allowed, const QString& key);
void OlvidaRespuesta(const QString& key);
