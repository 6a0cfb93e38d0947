#pragma once
// "Generador de liquidaciones": one settlement of the current centre over a period,
// or one holding a block of lines per checked month. The window mirrors
// TSettlementForm and closes with OK once the settlement is generated.

#include "domain/settlements/SettlementForm.h"
#include "ui/processes/TProcessDialog.h"

class TProcessDateEdit;
class QLineEdit;
class QListWidget;
class QRadioButton;

class TFRMGenerarLiquidaciones : public TProcessDialog {
  Q_OBJECT
public:
  explicit TFRMGenerarLiquidaciones(TProcessLaunch launch, QWidget* parent = nullptr);

  TSettlementForm& Form() { return m_form; }
  // What "Aceptar" does: false (the window stays open) when nothing was generated.
  bool Aceptar();
  // Shows the form's state again (after the form was changed directly).
  void ShowState();

private:
  void Build();

  TSettlementForm m_form;
  TProcessDateEdit* m_date = nullptr;
  QLineEdit* m_description = nullptr;
  QRadioButton* m_period = nullptr;
  QRadioButton* m_monthly = nullptr;
  TProcessDateEdit* m_initial = nullptr;
  TProcessDateEdit* m_final = nullptr;
  QListWidget* m_months = nullptr;
};
