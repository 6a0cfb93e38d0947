/*
 * Pregunta first looks the key up in the process-wide ListAsk and returns a remembered answer if
 * this call allows it. Otherwise it asks through the plugged window, or through the dialogs
 * interface when none is plugged, and stores the reply under the key. Find and Remove search from
 * the end, so with duplicate keys the latest entry wins.
 */
#include "domain/dispatch/Ask.h"

#include "platform/core/Dialogs.h"
#include "platform/core/ProcessSlots.h"

TAskResult* TListAsk::Find(const QString& key) {
  for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
    if (it->key.compare(key, Qt::CaseInsensitive) == 0) return &*it;
  }
  return nullptr;
}

void TListAsk::Store(const TAskResult& result) {
  if (TAskResult* existing = Find(result.key)) {
    *existing = result;
  } else {
    m_items.push_back(result);
  }
}

void TListAsk::Remove(const QString& key) {
  for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
    if (it->key.compare(key, Qt::CaseInsensitive) == 0) {
      // std::next(it).base() turns the reverse iterator into the forward iterator of the same
      // element.
      m_items.erase(std::next(it).base());
      return;
    }
  }
}

TListAsk& ListAsk() {
  static TListAsk list;
  static const ProcessSlots::Registration slot{
      {"ListAsk", ProcessSlots::TKind::State, [] { list.Clear(); }, [] { return !list.Items().empty(); }}};
  return list;
}

Seam<TAskDialog>& AskDialogSeam() {
  static Seam<TAskDialog> seam("AskDialog");
  return seam;
}

namespace {

// Without the window: the dialogs interface, which never remembers.
TAskReply AskThroughDialogs(const TAskRequest& request) {
  int buttons = 0;
  if (AskAllows(request.allowed, askYes)) buttons |= dbYes;
  if (AskAllows(request.allowed, askNo)) buttons |= dbNo;
  if (AskAllows(request.allowed, askCancel)) buttons |= dbCancel;
  // The default button is the mildest allowed one: Cancel if allowed, else No, else Yes.
  const TDialogButton fallback = (buttons & dbCancel) ? dbCancel : (buttons & dbNo) ? dbNo : dbYes;
  const TDialogButton chosen =
      Dialogs::Current().Ask(request.caption, request.message, TDialogIcon::Question, buttons, fallback);
  switch (chosen) {
    case dbYes:
      return {askYes, false, true};
    case dbNo:
      return {askNo, false, true};
    case dbCancel:
      return {askCancel, false, true};
    default:
      // Any other button counts as closed without OK, which Pregunta turns into askCancel without
      // storing anything.
      return {askCancel, false, false};
  }
}

}  // namespace

quint8 Pregunta(const QString& caption, const QString& message, int allowed, const QString& key) {
  if (const TAskResult* known = ListAsk().Find(key);
      known && known->remember && AskAllows(allowed, known->answer)) {
    return known->answer;
  }
  const TAskRequest request{caption, message, allowed, !key.isEmpty()};
  const TAskReply reply =
      AskDialogSeam().IsSet() ? AskDialogSeam().Get()(request) : AskThroughDialogs(request);
  if (!reply.closedWithOk) return askCancel;
  ListAsk().Store({key, reply.answer, reply.remember && !key.isEmpty()});
  return reply.answer;
}

void OlvidaRespuesta(const QString& key) { ListAsk().Remove(key); }
