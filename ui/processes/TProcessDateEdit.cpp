#include "ui/processes/TProcessDateEdit.h"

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

void TProcessDateEdit::Refuse(const QString& why) {
  // The good date is back before the message, so nothing waits on a wrong text.
  SetDate(m_date);
  const QString kept = m_date.isValid() ? QStringLiteral("\nSe mantiene la fecha %1.").arg(Format(m_date))
                                        : QStringLiteral("\nLa fecha queda vacía.");
  Dialogs::Current().Error(Dialogs::AppTitle(), why + kept);
}
