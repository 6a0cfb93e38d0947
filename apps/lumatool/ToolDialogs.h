#pragma once
// The person of a lumatool run: questions are answered from the command line
// (--yes, --no, or --answers in order), notices go to standard output and errors to
// the error stream. A question without an answer ends the run (ENoAnswer).

#include <QString>
#include <QTextStream>
#include <deque>
#include <optional>

#include "platform/core/Dialogs.h"

// Raised when a question has no answer. Not an Exception: no rule may take it for
// one of its own errors and go on.
struct ENoAnswer {
  QString message;  // Spanish, names the question
};

class TToolDialogs : public TDialogs {
public:
  // Every question answered with `always` (dbYes or dbNo), or the answers in order.
  TToolDialogs(QTextStream& out, QTextStream& err, std::optional<TDialogButton> always,
               std::deque<TDialogButton> answers);

  TDialogButton Ask(const QString& title, const QString& text, TDialogIcon icon, int buttons,
                    TDialogButton defaultButton) override;
  void Notify(const QString& title, const QString& text, TDialogIcon icon) override;
  void Error(const QString& title, const QString& text) override;
  QString PickOpenFile(const QString& title, const QString& folder, const QString& filter) override;
  QString PickSaveFile(const QString& title, const QString& folder, const QString& filter) override;
  bool InputText(const QString& title, const QString& prompt, QString& value) override;

  // The first question left without an answer (empty: none), even when a rule
  // swallowed the ENoAnswer it raised.
  QString Unanswered() const { return m_unanswered; }
  int Errors() const { return m_errors; }

  // "sí", "no", "cancelar", "aceptar" (and "si", "s", "n", "yes", "y", "ok"...);
  // nothing for another word.
  static std::optional<TDialogButton> ParseAnswer(const QString& word);

private:
  [[noreturn]] void NoAnswer(const QString& what);

  QTextStream& m_out;
  QTextStream& m_err;
  std::optional<TDialogButton> m_always;
  std::deque<TDialogButton> m_answers;
  QString m_unanswered;
  int m_errors = 0;
};
