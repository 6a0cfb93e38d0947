/*
 * Caches the invoicing data of students by student key. Read runs one query joining each student
 * to their payment method and stores or overwrites one entry per row. Load fills the cache for a
 * list of keys in one query. Find serves a student from the cache and reads that single student on
 * a miss.
 */
#include "rules/BilledStudents.h"

#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"
#include "rules/StudentSelection.h"

// Each field name is the base name plus `suffix`, so the same code reads any table's payment
// columns, for example "IBAN" + "T01".
TInvoicePayment PaymentOf(TSQLDataSet& record, const QString& suffix) {
  const auto field = [&](const char* name) {
    return record.FieldByName(QString::fromLatin1(name) + suffix).Value();
  };
  return {field("IDFormaCobro"),
          field("IBAN"),
          field("CCCNombreTitular"),
          field("NIFTitularCuenta"),
          field("ReferenciaMandato"),
          field("FechaMandato"),
          field("BIC")};
}

void TBilledStudents::Read(TDataBaseZUL& db, const QString& condition) {
  // The RIGHT JOIN keeps students with no payment method. `condition` is appended after "WHERE
  // IDAlumnoT01>=1", so it must begin with " AND" or be empty.
  auto rows = db.GetTSQLDataSet(
      QStringLiteral("SELECT IDAlumnoT01,CodigoT01,NIFT01,NombreCompletoT01,DomicilioT01,CPPoblacionT01,"
                     "PoblacionT01,ProvinciaT01,IDFormaCobroT01,IBANT01,CCCNombreTitularT01,"
                     "NIFTitularCuentaT01,ReferenciaMandatoT01,FechaMandatoT01,BICT01,UsaNorma19T17 "
                     "FROM T17FormasCobro RIGHT JOIN T01Alumnos ON "
                     "T17FormasCobro.IDFormaCobroT17=T01Alumnos.IDFormaCobroT01 WHERE IDAlumnoT01>=1") +
          condition,
      nullptr, TOpenMode::ReadOnly);
  rows->Open();
  const auto field = [&](const char* name) { return rows->FieldByName(QString::fromLatin1(name)).Value(); };
  for (rows->First(); !rows->Eof(); rows->Next()) {
    // operator[] creates the entry on first sight, and a later read of the same student overwrites
    // it.
    TBilledStudent& student = m_students[rows->FieldByName(QStringLiteral("IDAlumnoT01")).AsInteger()];
    student.code = field("CodigoT01");
    student.nif = field("NIFT01");
    student.name = field("NombreCompletoT01");
    student.address = field("DomicilioT01");
    student.postCode = field("CPPoblacionT01");
    student.town = field("PoblacionT01");
    student.province = field("ProvinciaT01");
    student.payment = PaymentOf(*rows, QStringLiteral("T01"));
    student.directDebit = rows->FieldByName(QStringLiteral("UsaNorma19T17")).AsBoolean();
  }
}

void TBilledStudents::Load(TDataBaseZUL& db, const QList<qint32>& keys) {
  // An empty key list runs no query.
  if (keys.isEmpty()) return;
  Read(db, StudentSelection::Clause(db, QStringLiteral("IDAlumnoT01"), keys,
                                    QStringLiteral("TMPAlumnosCabecera")));
}

const TBilledStudent* TBilledStudents::Find(TDataBaseZUL& db, int student) {
  auto found = m_students.constFind(student);
  if (found == m_students.cend()) {
    // On a cache miss only this student is read. A key with no student row yields nullptr.
    Read(db, QStringLiteral(" AND IDAlumnoT01=") + QString::number(student));
    found = m_students.constFind(student);
    if (found == m_students.cend()) return nullptr;
  }
  return &found.value();
}
