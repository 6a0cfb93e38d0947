#pragma once
// What the window "Generar Norma 19" holds, headless: the direct-debit payment methods,
// the invoice chosen in the invoices list or all pending ones of the method, the
// collection date and the file; "Aceptar" makes the remittance.

#include <QString>
#include <QStringList>
#include <vector>

#include "domain/sepa/Norma19Remittance.h"
#include "platform/core/DayDate.h"

class TDataBaseZUL;
class TDBGrid;

struct TNorma19Method {
  int id = 0;
  QString text;  // code - description
};

class TNorma19Form {
public:
  // The methods of `db`, where the remittance is made (not owned).
  explicit TNorma19Form(TDataBaseZUL& db);

  TDataBaseZUL& DataBase() const { return m_db; }

  // The methods with UsaNorma19T17, by code; the first is chosen.
  const std::vector<TNorma19Method>& Methods() const { return m_methods; }
  int MethodIndex() const { return m_method; }
  void SetMethodIndex(int index) { m_method = index; }

  // The invoices list the window was opened from: its current invoice can be chosen.
  void SetGrid(TDBGrid* grid);
  bool SelectedOffered() const { return m_current > 0; }
  bool All() const { return m_all; }
  void SetAll(bool all) { m_all = all || m_current <= 0; }

  TDateTime CollectionDate() const { return m_date; }
  void SetCollectionDate(TDateTime date) { m_date = DayDate::DateOf(date); }
  QString File() const { return m_file; }
  void SetFile(const QString& file) { m_file = file; }
  // "Remesa_<method code>_<yyyymmdd>.xml" in the user's documents folder.
  QString ProposedFile() const;

  // Makes the remittance; raises as Norma19::MakeRemittance does.
  Norma19::TRemittanceResult Aceptar();

private:
  TDataBaseZUL& m_db;
  std::vector<TNorma19Method> m_methods;
  int m_method = 0;
  int m_current = 0;
  bool m_all = true;
  TDateTime m_date = 0;
  QString m_file;
};
