#pragma once
// The date field of a data form: a line where a date is typed as it is written in
// Spain (read by TypedDate: dd/mm/yyyy, d/m/yy, d/m, the digits alone), shown as
// dd/mm/yyyy once the field is left, and a calendar (the button at its end, Alt+Down
// or F4) that opens at the field's date or today. An empty text is no date.

#include <QDate>
#include <QLineEdit>
#include <QPointer>

class QCalendarWidget;

class TZULDateEdit : public QLineEdit {
  Q_OBJECT
public:
  explicit TZULDateEdit(QWidget* parent = nullptr);

  // The date the text stands for (a null QDate for an empty text); raises
  // EConvertError, in Spanish, for a text that is no date.
  QDate Date() const;
  // Shows the date, or an empty text for a null one.
  void SetDate(const QDate& date);

  static QString Format(const QDate& date);

  // Opens the calendar at the field's date, or today when it has none (or a wrong one).
  void ShowCalendar();
  // The calendar while it is open; nullptr otherwise.
  QCalendarWidget* Calendar() const;

signals:
  // The person picked a date in the calendar (the text already shows it).
  void dateChosen(const QDate& date);

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

private:
  void Choose(const QDate& date);

  QPointer<QCalendarWidget> m_calendar;
};
