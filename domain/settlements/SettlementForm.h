#pragma once
// What the window "Generador de liquidaciones" holds, headless: the settlement date
// and description, and either one period or a list of months; "Aceptar" generates
// the settlement for the current centre.

#include <QString>
#include <vector>

#include "platform/core/DayDate.h"

class TDataBaseZUL;

struct TSettlementMonth {
  // The month's long name padded and cut to 11 characters, the year, five blanks and
  // the two-digit month ("marzo      2014     03").
  QString text;
  bool checked = false;
};

class TSettlementForm {
public:
  explicit TSettlementForm(TDataBaseZUL& db);

  TDateTime Date() const { return m_date; }
  // Proposes the period and the months again (see Propose).
  void SetDate(TDateTime date);
  // The description holds at most kDescriptionWidth characters (the window's edit
  // takes no more); a longer one is cut.
  static constexpr int kDescriptionWidth = 50;
  QString Description() const { return m_description; }
  void SetDescription(const QString& text) { m_description = text.left(kDescriptionWidth); }
  bool Monthly() const { return m_monthly; }
  void SetMonthly(bool monthly);

  // The period of the first option: proposed as the month before the date's month.
  TDateTime Initial() const { return m_initial; }
  TDateTime Final() const { return m_final; }
  void SetInitial(TDateTime date) { m_initial = DayDate::DateOf(date); }
  void SetFinal(TDateTime date) { m_final = DayDate::DateOf(date); }

  // Twelve months from the date's month backwards, none checked.
  const std::vector<TSettlementMonth>& Months() const { return m_months; }
  void SetChecked(int index, bool checked);
  static TSettlementMonth MonthItem(int year, int month);

  // Generates the settlement; returns its key. Requires a current centre. In the
  // monthly option every checked month adds its block of lines in a transaction of
  // its own, and no month checked is refused (NoMonthMessage).
  int Aceptar();
  static QString NoMonthMessage();

private:
  void Propose();

  TDataBaseZUL& m_db;
  TDateTime m_date = 0;
  QString m_description;
  bool m_monthly = false;
  TDateTime m_initial = 0;
  TDateTime m_final = 0;
  std::vector<TSettlementMonth> m_months;
};
