#pragma once
// "DATOS DE LA EMPRESA ASOCIADA CON LA BASE DE DATOS": the company parameters of the
// database it is given. OK stores every field and declares the parameters again, which
// refreshes the framework parameters that reports read.
#include <QDialog>
#include <QStringList>
#include <array>

#include "shell/parameters/CompanyData.h"

class QLineEdit;
class TDataBaseZUL;

class TCCFRMConfDatosEmpresa : public QDialog {
  Q_OBJECT
public:
  explicit TCCFRMConfDatosEmpresa(TDataBaseZUL& db, QWidget* parent = nullptr);

  // The fields in the order of CompanyParameter().
  QStringList Values() const;
  void SetValues(const QStringList& values);

  // "...": picks the logo, starting at the current file's folder.
  void PickLogo();
  // OK: writes the fields and refreshes the framework parameters.
  void Save();

private:
  TDataBaseZUL& m_db;
  std::array<QLineEdit*, kCompanyParameterCount> m_edits{};
};
