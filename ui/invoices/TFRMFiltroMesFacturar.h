#pragma once
// "Facturación": the month and year to bill, for the month filter of the students
// list ("FILTRO_MES_FACTURAR", domain/invoices/MonthFilter.h).

#include <QDialog>

class QButtonGroup;
class QSpinBox;

class TFRMFiltroMesFacturar : public QDialog {
  Q_OBJECT
public:
  // Opens on the current month and year.
  explicit TFRMFiltroMesFacturar(QWidget* parent = nullptr);

  int Month() const;  // 1..12
  int Year() const;
  void SetMonth(int month);
  void SetYear(int year);

  // Shows the window modally; false when it was not accepted.
  static bool Choose(int& month, int& year);

private:
  QButtonGroup* m_months;
  QSpinBox* m_year;
};
