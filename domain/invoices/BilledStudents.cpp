/*
 * Reads billed students, joined to their payment method, into a hash keyed by student. Each field
 * is looked up once and then read through a pointer as the dataset moves from row to row. Load
 * fills the hash in one statement for a run; Find answers from the hash and reads a single student
 * on a miss.
 */
#include "domain/invoices/BilledStudents.h"

#include <array>

#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"

namespace {

// The payment fields of a record, without their table suffix, in TInvoicePayment's order.
constexpr std::array<const char*, 7> kPaymentFields = {
    "IDFormaCobro", "IBAN", "CCCNombreTitular", "NIFTitularCuenta", "ReferenciaMandato",
    "FechaMandato", "BIC"};

// Index i holds kPaymentFields[i] plus the suffix; for example, "IBAN" with "T01" gives IBANT01.
// The array order must therefore follow TInvoicePayment's members.
std::array<TField*, 7> PaymentFields(TSQLDataSet& record, const QString& suffix) {
  std::array<TField*, 7> fields{};
  for (size_t i = 0; i < fields.size(); ++i)
    fields[i] = &record.FieldByName(QString::fromLatin1(kPaymentFields[i]) + suffix);
  return fields;
}

// Reads the current row through the pointers, so the dataset's position decides which record is
// returned.
TInvoicePayment PaymentFrom(const std::array<TField*, 7>& f) {
  return {f[0]->Value(), f[1]->Value(), f[2]->Value(), f[3]->Value(),
          f[4]->Value(), f[5]->Value(), f[6]->Value()};
}

}  // namespace

TInvoicePayment PaymentOf(TSQLDataSet& record, const QString& suffix) {
  return PaymentFrom(PaymentFields(record, suffix));
}

void TBilledStudents::Read(TDataBaseZUL& db, const QString& condition) {
  // The RIGHT JOIN keeps students that have no payment method. The condition is appended after the
  // WHERE, so it must start with " AND".
  auto rows = db.GetTSQLDataSet(
      QStringLiteral("SELECT IDAlumnoT01,CodigoT01,NIFT01,NombreCompletoT01,DomicilioT01,CPPoblacionT01,"
                     "PoblacionT01,ProvinciaT01,IDFormaCobroT01,IBANT01,CCCNombreTitularT01,"
                     "NIFTitularCuentaT01,ReferenciaMandatoT01,FechaMandatoT01,BICT01,UsaNorma19T17 "
                     "FROM T17FormasCobro RIGHT JOIN T01Alumnos ON "
                     "T17FormasCobro.IDFormaCobroT17=T01Alumnos.IDFormaCobroT01 WHERE IDAlumnoT01>=1") +
          condition,
      nullptr, TOpenMode::ReadOnly);
  rows->Open();
  // The fields are looked up once, not for every student.
  const auto field = [&](const char* name) { return &rows->FieldByName(QString::fromLatin1(name)); };
  TField* const key = field("IDAlumnoT01");
  const std::array<TField*, 7> record = {
      field("CodigoT01"),      field("NIFT01"),       field("NombreCompletoT01"), field("DomicilioT01"),
      field("CPPoblacionT01"), field("PoblacionT01"), field("ProvinciaT01")};
  const std::array<TField*, 7> payment = PaymentFields(*rows, QStringLiteral("T01"));
  TField* const directDebit = field("UsaNorma19T17");
  m_students.reserve(m_students.size() + rows->RecordCount());
  for (rows->First(); !rows->Eof(); rows->Next()) {
    // operator[] adds the student or overwrites an earlier reading, so a student read twice keeps
    // the latest values.
    TBilledStudent& student = m_students[key->AsInteger()];
    student.code = record[0]->Value();
    student.nif = record[1]->Value();
    student.name = record[2]->Value();
    student.address = record[3]->Value();
    student.postCode = record[4]->Value();
    student.town = record[5]->Value();
    student.province = record[6]->Value();
    student.payment = PaymentFrom(payment);
    student.directDebit = directDebit->AsBoolean();
  }
}

const TBilledStudent* TBilledStudents::Find(TDataBaseZUL& db, int student) {
  auto found = m_students.constFind(student);
  if (found == m_students.cend()) {
    Read(db, QStringLiteral(" AND IDAlumnoT01=") + QString::number(student));
    found = m_students.constFind(student);
    // Students absent from the table are not stored, so each Find for one of them runs the query
    // again.
    if (found == m_students.cend()) return nullptr;
  }
  // The pointer lives inside the QHash and holds only until a later Read adds students, since
  // inserting can rehash it.
  return &found.value();
}
