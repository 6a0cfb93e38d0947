#pragma once
// "Generar Facturas": the month's invoice run from the students list. The window
// mirrors TInvoiceRunForm (the state and checks, headless) and runs it on
// "&Facturar"; it closes with OK only after a committed run.

#include <memory>

#include "domain/invoices/InvoiceRunForm.h"
#include "ui/processes/TProcessDialog.h"

class QComboBox;
class TProcessDateEdit;
class QLabel;
class QListWidget;
class QRadioButton;
class QSpinBox;

class TFRMGenerarFacturas : public TProcessDialog {
  Q_OBJECT
public:
  // Raises message 1200 when the calling grid has no rows.
  explicit TFRMGenerarFacturas(TProcessLaunch launch, QWidget* parent = nullptr);
  ~TFRMGenerarFacturas() override;

  TInvoiceRunForm& Form() { return m_form; }
  // What "&Facturar" does: false (the window stays open) when the run did not end.
  bool Facturar();

private:
  void Build();
  void ShowState();
  void SeriesChosen();

  TInvoiceRunForm m_form;
  QListWidget* m_months = nullptr;
  QSpinBox* m_year = nullptr;
  TProcessDateEdit* m_date = nullptr;
  QComboBox* m_series = nullptr;
  QLabel* m_nextNumber = nullptr;
  QLabel* m_students = nullptr;
  QRadioButton* m_current = nullptr;
  QRadioButton* m_all = nullptr;
  QRadioButton* m_selected = nullptr;
};
