#pragma once
// "Facturas": the invoice actions from the invoices list (collect, return, cancel a
// return or a collection, delete) on the current, all or selected invoices. The
// window mirrors TInvoiceActionsForm (state, enabling rule, the pass, headless) and
// closes with OK only after a committed pass.

#include "domain/invoices/InvoiceActionsForm.h"
#include "ui/processes/TProcessDialog.h"

class QCheckBox;
class QComboBox;
class TProcessDateEdit;
class QLabel;
class QRadioButton;

class TFRMFuncionesFacturas : public TProcessDialog {
  Q_OBJECT
public:
  explicit TFRMFuncionesFacturas(TProcessLaunch launch, QWidget* parent = nullptr);
  ~TFRMFuncionesFacturas() override;

  TInvoiceActionsForm& Form() { return m_form; }
  // What "Aceptar" does: false (the window stays open) when the pass did not end.
  bool Aceptar();

private:
  void Build();
  void ShowState();

  TInvoiceActionsForm m_form;
  QRadioButton* m_current = nullptr;
  QRadioButton* m_all = nullptr;
  QRadioButton* m_selected = nullptr;
  QLabel* m_count = nullptr;
  TProcessDateEdit* m_collectionDate = nullptr;
  QLabel* m_collectionLabel = nullptr;
  QComboBox* m_paymentMethod = nullptr;
  QLabel* m_paymentLabel = nullptr;
  TProcessDateEdit* m_returnDate = nullptr;
  QLabel* m_returnLabel = nullptr;
  QCheckBox* m_rebill = nullptr;
  QCheckBox* m_print = nullptr;
};
