#pragma once
// "CONFIGURAR MONEDA": the currency of the database it is given (names, decimals of the
// roundings, display masks). OK asks for confirmation, since documents already
// generated are not recalculated; a refused check keeps the window open.
#include <QDialog>

#include "shell/parameters/CurrencySettings.h"

class QLineEdit;
class TDataBaseZUL;

class TCCFRMConfMoneda : public QDialog {
  Q_OBJECT
public:
  explicit TCCFRMConfMoneda(TDataBaseZUL& db, QWidget* parent = nullptr);

  TCurrencySettings Values() const;
  void SetValues(const TCurrencySettings& values);

  // "Por defecto".
  void FillDefaults();
  // OK: asks, checks and saves; true when saved (the window is then accepted).
  bool Apply();

private:
  QLineEdit* AddEdit(const char* name, int maxLength);

  TDataBaseZUL& m_db;

  QLineEdit* m_name;
  QLineEdit* m_longName;
  QLineEdit* m_priceDecimals;
  QLineEdit* m_totalDecimals;
  QLineEdit* m_mask;
  QLineEdit* m_editMask;
};
