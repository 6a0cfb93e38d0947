#pragma once
// "Generar Norma 19": the direct-debit remittance from the invoices list: the payment
// method (bank), the invoice chosen in the list or all pending ones of the method, the
// collection date and the file. Over the headless TNorma19Form; the report of the
// remittance is shown in the result window, and OK closes only after a remittance.

#include "domain/sepa/Norma19Form.h"
#include "ui/processes/TProcessDialog.h"

class QComboBox;
class TProcessDateEdit;
class QLineEdit;
class QRadioButton;

class TFRMGeneraNorma19 : public TProcessDialog {
  Q_OBJECT
public:
  explicit TFRMGeneraNorma19(TProcessLaunch launch, QWidget* parent = nullptr);

  TNorma19Form& Form() { return m_form; }
  // What "Aceptar" does: false (the window stays open) when no remittance was made.
  bool Aceptar();
  // Shows the form's values again (after the form was changed from outside).
  void ShowState();

private:
  void Build();

  TNorma19Form m_form;
  QComboBox* m_method = nullptr;
  QRadioButton* m_selected = nullptr;
  QRadioButton* m_all = nullptr;
  TProcessDateEdit* m_date = nullptr;
  QLineEdit* m_file = nullptr;
};
