/*
 * Holds the headless state of the settlement generator and turns it into calls to
 * Settlements::GeneraLiquidacion. Setting the date or the monthly option runs Propose, which
 * replaces the period and the twelve-month list. Any edited period or checked month is therefore
 * lost when either is set again. Aceptar reads either the period or the checked months, decoding
 * each month back from its fixed-width text.
 */
#include "domain/settlements/SettlementForm.h"

#include <QLocale>

#include "domain/records/CurrentCentre.h"
#include "domain/records/RuleSeams.h"
#include "domain/settlements/Settlements.h"
#include "platform/core/Exceptions.h"

// Setting today's date also fills the proposed period and the month list.
TSettlementForm::TSettlementForm(TDataBaseZUL& db) : m_db(db) { SetDate(DayDate::Today()); }

void TSettlementForm::SetDate(TDateTime date) {
  m_date = DayDate::DateOf(date);
  Propose();
}

void TSettlementForm::SetMonthly(bool monthly) {
  m_monthly = monthly;
  Propose();
}

void TSettlementForm::SetChecked(int index, bool checked) {
  // An index outside the month list is ignored.
  if (index >= 0 && index < static_cast<int>(m_months.size()))
    m_months[static_cast<size_t>(index)].checked = checked;
}

TSettlementMonth TSettlementForm::MonthItem(int year, int month) {
  const QString name = QLocale::system().standaloneMonthName(month, QLocale::LongFormat);
  // The name takes columns 0 to 10 (cut when longer), the year 11 to 14, the blanks 15 to 19 and
  // the month 20 to 21. Aceptar reads the year and the month back from exactly these columns.
  return {name.leftJustified(11, QLatin1Char(' '), true) +
              QString::number(year).rightJustified(4, QLatin1Char('0')) + QStringLiteral("     ") +
              QString::number(month).rightJustified(2, QLatin1Char('0')),
          false};
}

void TSettlementForm::Propose() {
  const QDate day = DayDate::ToDate(m_date);
  // For a date of 15/01/2014, the period proposed is 01/12/2013 to 31/12/2013.
  const QDate previous = QDate(day.year(), day.month(), 1).addMonths(-1);
  m_initial = DayDate::FromDate(previous);
  m_final = DayDate::FromDate(previous.addDays(previous.daysInMonth() - 1));
  m_months.clear();
  QDate month(day.year(), day.month(), 1);
  // The list starts with the date's own month and goes back eleven more months.
  for (int i = 0; i < 12; ++i, month = month.addMonths(-1))
    m_months.push_back(MonthItem(month.year(), month.month()));
}

QString TSettlementForm::NoMonthMessage() {
  return QStringLiteral("No ha marcado ningún mes: no se ha generado ninguna liquidación");
}

int TSettlementForm::Aceptar() {
  RuleSeams::RequireCurrentCentre();
  const int centre = CurrentCentre::CentroActual();
  if (!m_monthly)
    return Settlements::GeneraLiquidacion(m_db, centre, -1, m_final, m_initial, m_date, QString(),
                                          m_description);
  int settlement = -1;
  for (const TSettlementMonth& item : m_months) {
    if (!item.checked) continue;
    const int year = item.text.mid(11, 4).toInt();
    const int month = item.text.mid(20, 2).toInt();
    const QDate first(year, month, 1);
    const QString prefix = item.text.mid(11, 4) + QLatin1Char('/') + item.text.mid(20, 2) + QLatin1Char(' ');
    // Each call gets the key returned by the previous one, so all the checked months go into a
    // single settlement. Each month's lines get a prefix such as "2014/03 ".
    settlement = Settlements::GeneraLiquidacion(m_db, centre, settlement,
                                                DayDate::FromDate(first.addDays(first.daysInMonth() - 1)),
                                                DayDate::FromDate(first), m_date, prefix, m_description);
  }
  // The key stays -1 when no month is checked.
  if (settlement < 1) throw Exception(NoMonthMessage());
  return settlement;
}
