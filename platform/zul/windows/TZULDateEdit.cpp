#include "platform/zul/windows/TZULDateEdit.h"

#include <QAction>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStyle>

#include "platform/core/Exceptions.h"

namespace {

constexpr int kFirstYear = 1900;
constexpr int kLastYear = 2199;

EConvertError NoDate(const QString& text) {
  return EConvertError(
      QStringLiteral("«%1» no es una fecha válida. Escríbala como día/mes/año, por ejemplo 14/03/2012.")
          .arg(text));
}

// A year of one or two digits, in the century it most likely means.
int FullYear(const QString& digits) {
  const int year = digits.toInt();
  if (digits.size() > 2) return year;
  return year < 70 ? 2000 + year : 1900 + year;
}

}  // namespace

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

QDate TZULDateEdit::Parse(const QString& typed, const QDate& today) {
  const QString text = typed.trimmed();
  if (text.isEmpty()) return QDate();
  QStringList parts = text.split(QRegularExpression(QStringLiteral("[/.\\- ]+")), Qt::SkipEmptyParts);
  if (parts.size() == 1) {
    // The digits alone: ddmm, ddmmyy or ddmmyyyy.
    const QString digits = parts.front();
    if (digits.size() != 4 && digits.size() != 6 && digits.size() != 8) throw NoDate(typed);
    parts = {digits.left(2), digits.mid(2, 2)};
    if (digits.size() > 4) parts.append(digits.mid(4));
  }
  if (parts.size() < 2 || parts.size() > 3) throw NoDate(typed);
  for (const QString& part : parts) {
    if (part.isEmpty() || part.size() > 4) throw NoDate(typed);
    for (QChar c : part) {
      if (!c.isDigit()) throw NoDate(typed);
    }
  }
  if (parts[0].size() > 2 || parts[1].size() > 2 || (parts.size() == 3 && parts[2].size() == 3))
    throw NoDate(typed);
  const int year = parts.size() == 3 ? FullYear(parts[2]) : today.year();
  if (year < kFirstYear || year > kLastYear) {
    throw EConvertError(QStringLiteral("«%1» no es una fecha válida: el año debe estar entre %2 y %3.")
                            .arg(typed)
                            .arg(kFirstYear)
                            .arg(kLastYear));
  }
  const QDate date(year, parts[1].toInt(), parts[0].toInt());
  if (!date.isValid()) throw NoDate(typed);
  return date;
}

QString TZULDateEdit::Format(const QDate& date) {
  return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QDate TZULDateEdit::Date() const { return Parse(text()); }

void TZULDateEdit::SetDate(const QDate& date) { setText(Format(date)); }

QCalendarWidget* TZULDateEdit::Calendar() const {
  return m_calendar && m_calendar->isVisible() ? m_calendar.data() : nullptr;
}

void TZULDateEdit::ShowCalendar() {
  if (isReadOnly() || !isEnabled()) return;
  QDate shown = QDate::currentDate();
  try {
    if (const QDate typed = Date(); typed.isValid()) shown = typed;
  } catch (const EConvertError&) {
    // What was typed is no date: the calendar starts at today.
  }
  if (!m_calendar) {
    m_calendar = new QCalendarWidget(this);
    m_calendar->setWindowFlags(Qt::Popup);
    m_calendar->setObjectName(QStringLiteral("Calendario"));
    m_calendar->setFirstDayOfWeek(Qt::Monday);
    m_calendar->setGridVisible(true);
    m_calendar->setMinimumDate(QDate(kFirstYear, 1, 1));
    m_calendar->setMaximumDate(QDate(kLastYear, 12, 31));
    connect(m_calendar, &QCalendarWidget::clicked, this, &TZULDateEdit::Choose);
    connect(m_calendar, &QCalendarWidget::activated, this, &TZULDateEdit::Choose);
  }
  m_calendar->setSelectedDate(shown);
  m_calendar->setCurrentPage(shown.year(), shown.month());
  m_calendar->adjustSize();
  QPoint at = mapToGlobal(QPoint(0, height()));
  if (const QScreen* s = screen()) {
    const QRect room = s->availableGeometry();
    if (at.y() + m_calendar->height() > room.bottom())
      at.setY(mapToGlobal(QPoint(0, 0)).y() - m_calendar->height());
    at.setX(qBound(room.left(), at.x(), qMax(room.left(), room.right() - m_calendar->width())));
  }
  m_calendar->move(at);
  m_calendar->show();
  m_calendar->setFocus();
}

void TZULDateEdit::Choose(const QDate& date) {
  if (m_calendar) m_calendar->hide();
  setFocus();
  SetDate(date);
  emit dateChosen(date);
}

void TZULDateEdit::keyPressEvent(QKeyEvent* event) {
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
      if (shown != text()) setText(shown);
    } catch (const EConvertError&) {
    }
  }
  QLineEdit::focusOutEvent(event);
}
