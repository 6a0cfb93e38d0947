#pragma once
// The date field of the process windows: typed as in the data forms (TZULDateEdit),
// but it always holds a good date. What is typed counts when the field is left or
// Enter is pressed; an empty text, a text that is no date or a date outside the
// field's range is refused in Spanish and the last good date comes back.

#include <QDate>

#include "platform/zul/windows/TZULDateEdit.h"

class TProcessDateEdit : public TZULDateEdit {
  Q_OBJECT
public:
  explicit TProcessDateEdit(QWidget* parent = nullptr);

  // The last good date; null only while an empty field is allowed and empty.
  QDate date() const { return m_date; }
  // Shows the date; dateChanged when it differs from the one held.
  void setDate(const QDate& date);

  void setMinimumDate(const QDate& date) { m_minimum = date; }
  void setMaximumDate(const QDate& date) { m_maximum = date; }
  // A field that may stand empty (a null date) instead of refusing the empty text.
  void SetEmptyAllowed(bool allowed) { m_emptyAllowed = allowed; }

  // Takes what is typed: the date it stands for, or the last good one back.
  void Commit();

signals:
  void dateChanged(const QDate& date);

protected:
  void keyPressEvent(QKeyEvent* event) override;

private:
  void Refuse(const QString& why);

  QDate m_date = QDate::currentDate();
  QDate m_minimum;
  QDate m_maximum;
  bool m_emptyAllowed = false;
  int m_refusals = 0;
};
