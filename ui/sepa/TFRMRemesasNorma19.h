#pragma once
// "Remesas Norma 19": the recorded direct-debit remittances, newest first, and what is
// done with one afterwards: its file saved again for the bank, the remittance
// cancelled so that its invoices are pending again, or deleted with its invoices.

#include "domain/sepa/Norma19Files.h"
#include "ui/processes/TProcessDialog.h"

class QPushButton;
class QTableWidget;

class TFRMRemesasNorma19 : public TProcessDialog {
  Q_OBJECT
public:
  explicit TFRMRemesasNorma19(TProcessLaunch launch, QWidget* parent = nullptr);

  // The remittance of the current row (0 for none), and the actions on it; each
  // reports its own errors and returns whether it was done.
  int Current() const;
  bool Save(const QString& file);
  bool CancelRemittance();
  bool Borra();

private:
  void Build();
  void ShowList();
  void EnableActions();
  // Runs the action on the current remittance; on success the list is read again and
  // `done` (with the remittance and the action's count) is told.
  bool Act(int (*action)(TDataBaseZUL&, int), const QString& done);

  std::vector<Norma19::TListedRemittance> m_list;
  QTableWidget* m_table = nullptr;
  QPushButton* m_save = nullptr;
  QPushButton* m_cancel = nullptr;
  QPushButton* m_delete = nullptr;
};
