#include "ui/processes/TProcessDateEdit.h"

#include <QKeyEvent>

#include "platform/core/Dialogs.h"
#include "platform/core/Exceptions.h"

TProcessDateEdit::TProcessDateEdit(QWidget* parent) : TZULDateEdit(parent) {
  SetDate(m_date);
  connect(this, &QLineEdit::editingFinished, this, &TProcessDateEdit::Commit);
  connect(this, &TZULDateEdit::dateChosen, this, &TProcessDateEdit::Commit);
}

void TProcessDateEdit::setDate(const QDate& date) {
  SetDate(date);
  if (date == m_date) return;
  m_date = date;
  emit dateChanged(date);
}

void TProcessDateEdit::Commit() {
  QDate typed;
  try {
    typed = Date();
  } catch (const EConvertError& e) {
    Refuse(e.Message());
    return;
  }
  if (typed.isNull() && !m_emptyAllowed) return Refuse(QStringLiteral("La fecha no puede quedar vacía."));
  if (typed.isValid() && m_minimum.isValid() && typed < m_minimum)
    return Refuse(QStringLiteral("La fecha no puede ser anterior al %1.").arg(Format(m_minimum)));
  if (typed.isValid() && m_maximum.isValid() && typed > m_maximum)
    return Refuse(QStringLiteral("La fecha no puede ser posterior al %1.").arg(Format(m_maximum)));
  setDate(typed);
}

void TProcessDateEdit::keyPressEvent(QKeyEvent* event) {
  const int refusals = m_refusals;
  TZULDateEdit::keyPressEvent(event);
  // Enter on a refused text stays here: the window's default button must not run
  // its work as if the person had meant the date that came back.
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && m_refusals != refusals) event->accept();
}

void TProcessDateEdit::Refuse(const QString& why) {
  ++m_refusals;
  // The good date is back before the message, so nothing waits on a wrong text.
  SetDate(m_date);
  const QString kept = m_date.isValid() ? QStringLiteral("\nSe mantiene la fecha %1.").arg(Format(m_date))
                                        : QStringLiteral("\nLa fecha queda vacía.");
  Dialogs::Current().Error(Dialogs::AppTitle(), why + kept);
}
