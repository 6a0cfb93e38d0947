#pragma once
// What an invoice header copies from the billed student: code, tax identifier, name
// and address, the payment data of the student record and whether the student's
// payment method debits by SEPA. The invoice run reads them for all its students in
// one statement instead of one statement per invoice.

#include <QHash>
#include <QString>
#include <QVariant>

class TDataBaseZUL;
class TSQLDataSet;

// The payment data an invoice carries, from the enrolment or the student record.
struct TInvoicePayment {
  QVariant method;
  QVariant iban;
  QVariant holder;
  QVariant holderNif;
  QVariant mandate;
  QVariant mandateDate;
  QVariant bic;
};
// The payment fields of a record whose field names end in `suffix` ("T01", "T02").
TInvoicePayment PaymentOf(TSQLDataSet& record, const QString& suffix);

struct TBilledStudent {
  QVariant code;
  QVariant nif;
  QVariant name;
  QVariant address;
  QVariant postCode;
  QVariant town;
  QVariant province;
  TInvoicePayment payment;
  bool directDebit = false;  // UsaNorma19T17 of the student's payment method
};

class TBilledStudents {
public:
  // Reads at once the students that meet `condition` (" AND ..." over T01Alumnos).
  void Load(TDataBaseZUL& db, const QString& condition) { Read(db, condition); }
  // The student, read now when Load did not read it; nullptr when there is none.
  const TBilledStudent* Find(TDataBaseZUL& db, int student);

private:
  void Read(TDataBaseZUL& db, const QString& condition);
  QHash<int, TBilledStudent> m_students;
};
