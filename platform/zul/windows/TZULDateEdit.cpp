/*
 * A line edit for dates. Its validator admits only digits and separators, and TypedDate reads the
 * text only when a date is asked for or the field is left. A popup calendar is created on first
 * use and reused after that; it opens at the typed date, or today, and is placed to stay on
 * screen. Picking a day hides the calendar, writes the date and emits dateChosen.
 */
#include "platform/zul/windows/TZULDateEdit.h"

#include <QAction>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStyle>

#include "platform/core/Exceptions.h"
#include "platform/zul/TypedDate.h"

TZULDateEdit::TZULDateEdit(QWidget* parent) : QLineEdit(parent) {
  // Digits and separators only; the date itself is judged when the field is left.
  setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9/.\\- ]{0,12}")), this));
  setPlaceholderText(QStringLiteral("dd/mm/aaaa"));
  QAction* open = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
  open->setObjectName(QStringLiteral("Calendario"));
  open->setToolTip(QStringLiteral("Calendario (Alt+Flecha abajo)"));
  connect(open, &QAction::triggered, this, &TZULDateEdit::ShowCalendar);
}

QString TZULDateEdit::Format(const QDate& date) {
  // An invalid or null date gives an empty text, so SetDate with a null QDate clears the field.
  return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QDate TZULDateEdit::Date() const { return TypedDate(text()); }

void TZULDateEdit::SetDate(const QDate& date) { setText(Format(date)); }

QCalendarWidget* TZULDateEdit::Calendar() const {
  return m_calendar && m_calendar->isVisible() ? m_calendar.data() : nullptr;
}

void TZULDateEdit::ShowCalendar() {
  if (isReadOnly() || !isEnabled()) return;
  QDate shown = QDate::currentDate();
  try {
    // An empty text gives a null date, which is not valid, so the calendar opens at today.
    if (const QDate typed = Date(); typed.isValid()) shown = typed;
  } catch (const EConvertError&) {
    // What was typed is no date: the calendar starts at today.
  }
  if (!m_calendar) {
    m_calendar = new QCalendarWidget(this);
    // As a Qt::Popup, a click outside the calendar closes it.
    m_calendar->setWindowFlags(Qt::Popup);
    m_calendar->setObjectName(QStringLiteral("Calendario"));
    m_calendar->setFirstDayOfWeek(Qt::Monday);
    m_calendar->setGridVisible(true);
    // Picks are limited to kTypedDateFirstYear through kTypedDateLastYear.
    m_calendar->setMinimumDate(QDate(kTypedDateFirstYear, 1, 1));
    m_calendar->setMaximumDate(QDate(kTypedDateLastYear, 12, 31));
    connect(m_calendar, &QCalendarWidget::clicked, this, &TZULDateEdit::Choose);
    connect(m_calendar, &QCalendarWidget::activated, this, &TZULDateEdit::Choose);
  }
  m_calendar->setSelectedDate(shown);
  m_calendar->setCurrentPage(shown.year(), shown.month());
  m_calendar->adjustSize();
  QPoint at = mapToGlobal(QPoint(0, height()));
  if (const QScreen* s = screen()) {
    const QRect room = s->availableGeometry();
    // When the calendar would pass the bottom of the free screen area, it opens above the field:
    // its top is the field's top minus its height.
    if (at.y() + m_calendar->height() > room.bottom())
      at.setY(mapToGlobal(QPoint(0, 0)).y() - m_calendar->height());
    // Keeps the calendar inside the screen horizontally. With the area from 0 to 1919 and a
    // 300-pixel calendar, an x of 1800 becomes 1619; qMax keeps the upper bound at least
    // room.left() when the calendar is wider than the screen.
    at.setX(qBound(room.left(), at.x(), qMax(room.left(), room.right() - m_calendar->width())));
  }
  m_calendar->move(at);
  m_calendar->show();
  m_calendar->setFocus();
}

void TZULDateEdit::Choose(const QDate& date) {
  if (m_calendar) m_calendar->hide();
  // Focus goes back to the field before the text changes, since the calendar had it.
  setFocus();
  SetDate(date);
  emit dateChosen(date);
}

void TZULDateEdit::keyPressEvent(QKeyEvent* event) {
  // The keypad modifier is removed so Alt with the keypad's down arrow also opens the calendar.
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  if ((event->key() == Qt::Key_Down && modifiers == Qt::AltModifier) ||
      (event->key() == Qt::Key_F4 && modifiers == Qt::NoModifier)) {
    ShowCalendar();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void TZULDateEdit::focusOutEvent(QFocusEvent* event) {
  // What was understood, written out whole; a wrong text stays for the person to mend.
  if (!isReadOnly()) {
    try {
      const QString shown = Format(Date());
      // Rewriting only a changed text keeps the cursor and undo history of an already well-written
      // date. For example, "5/3/2024" becomes "05/03/2024".
      if (shown != text()) setText(shown);
    } catch (const EConvertError&) {
    }
  }
  QLineEdit::focusOutEvent(event);
}
