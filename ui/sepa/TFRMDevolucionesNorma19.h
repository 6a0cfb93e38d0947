#pragma once
// "Devoluciones de recibos": a bank's return file read and shown return by return
// (invoice, family, amount, reason and its text, and why one cannot be applied);
// "Aplicar devoluciones" returns the matched invoices after the question.

#include "domain/sepa/Norma19Returns.h"
#include "ui/processes/TProcessDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TFRMDevolucionesNorma19 : public TProcessDialog {
  Q_OBJECT
public:
  explicit TFRMDevolucionesNorma19(TProcessLaunch launch, QWidget* parent = nullptr);

  // Reads the file and shows its returns; false when it could not be read.
  bool Read(const QString& file);
  // Applies the shown returns after the question; false when nothing was applied.
  bool ApplyReturns();

private:
  void Build();
  void ShowReturns();

  Norma19::TReturnsReading m_read;
  QLineEdit* m_file = nullptr;
  QTableWidget* m_table = nullptr;
  QLabel* m_summary = nullptr;
  QPushButton* m_apply = nullptr;
};
