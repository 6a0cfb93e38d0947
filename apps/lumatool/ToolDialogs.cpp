/*
 * Acts as the dialog layer for a run with no person present. Each question is answered from a
 * fixed answer or from a queue given at construction; notices go to the output stream, and errors
 * go to the error stream and are counted. An answer is adapted to the buttons on offer: yes and OK
 * stand for each other, as do no and Cancel. When no answer fits, the answers run out, or a file
 * or text is requested, NoAnswer records the first such question and throws ENoAnswer.
 */
#include "apps/lumatool/ToolDialogs.h"

namespace {

// A yes stands for OK and a no for Cancel where the question offers only those.
TDialogButton Offered(TDialogButton answer, int buttons) {
  // buttons is a bit set, so an answer that is on offer is returned as it is. dbNo against Yes|No
  // stays dbNo, while dbYes against OK|Cancel becomes dbOk.
  if (answer & buttons) return answer;
  if (answer == dbYes && (buttons & dbOk)) return dbOk;
  if (answer == dbOk && (buttons & dbYes)) return dbYes;
  if (answer == dbNo && (buttons & dbCancel)) return dbCancel;
  if (answer == dbCancel && (buttons & dbNo)) return dbNo;
  // dbNone tells Ask that no offered button matches, as when dbCancel meets OK alone.
  return dbNone;
}

}  // namespace

TToolDialogs::TToolDialogs(QTextStream& out, QTextStream& err, std::optional<TDialogButton> always,
                           std::deque<TDialogButton> answers)
    : m_out(out), m_err(err), m_always(always), m_answers(std::move(answers)) {}

void TToolDialogs::NoAnswer(const QString& what) {
  const QString message =
      QStringLiteral("No hay respuesta para la pregunta «%1» (indique --yes, --no o --answers)").arg(what);
  if (m_unanswered.isEmpty()) m_unanswered = message;
  throw ENoAnswer{message};
}

TDialogButton TToolDialogs::Ask(const QString&, const QString& text, TDialogIcon, int buttons,
                                TDialogButton) {
  // The fixed answer takes precedence, and while it is set the queue is never consumed. Otherwise
  // each question takes the next queued answer: with yes, no queued, the first question gets yes,
  // the second no, and a third has no answer.
  std::optional<TDialogButton> answer = m_always;
  if (!answer && !m_answers.empty()) {
    answer = m_answers.front();
    m_answers.pop_front();
  }
  if (!answer) NoAnswer(text.simplified());
  // A queued answer is used up even when it fits none of the buttons; the run then stops at that
  // question.
  const TDialogButton given = Offered(*answer, buttons);
  if (given == dbNone) NoAnswer(text.simplified());
  return given;
}

void TToolDialogs::Notify(const QString&, const QString& text, TDialogIcon) { m_out << text << '\n'; }

void TToolDialogs::Error(const QString&, const QString& text) {
  // The count is read through Errors(); reporting an error does not stop the run.
  ++m_errors;
  m_err << text << '\n';
}

// A file choice or typed text cannot come from the command line, so these three always throw
// ENoAnswer, naming the title or prompt.
QString TToolDialogs::PickOpenFile(const QString& title, const QString&, const QString&) { NoAnswer(title); }

QString TToolDialogs::PickSaveFile(const QString& title, const QString&, const QString&) { NoAnswer(title); }

bool TToolDialogs::InputText(const QString&, const QString& prompt, QString&) {
  NoAnswer(prompt.simplified());
}

std::optional<TDialogButton> TToolDialogs::ParseAnswer(const QString& word) {
  // Words are trimmed and lowercased first, so " Sí " and "YES" both give dbYes. Any unlisted word
  // gives nullopt.
  const QString w = word.trimmed().toLower();
  if (w == QStringLiteral("sí") || w == QLatin1String("si") || w == QLatin1String("s") ||
      w == QLatin1String("yes") || w == QLatin1String("y"))
    return dbYes;
  if (w == QLatin1String("no") || w == QLatin1String("n")) return dbNo;
  if (w == QLatin1String("cancelar") || w == QLatin1String("cancel")) return dbCancel;
  if (w == QLatin1String("aceptar") || w == QLatin1String("ok")) return dbOk;
  return std::nullopt;
}
