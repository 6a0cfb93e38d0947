/*
 * Builds and writes the header records of new invoices. PrepareHeader puts together one header's
 * values in the order of HeaderFields. The values come from the billed student, from the
 * enrolment's payment data when it carries its own, and from the series and its next number; in
 * SEPA mode the account is checked first. InsertHeader writes a prepared record through the run's
 * bound insert, and SaveSeriesCounter writes back the series counter the run advanced. THeaderRun
 * holds what these calls share: the series read once, the cached students and the insert
 * statement. A caller that writes many headers must call SaveSeriesCounter after its last insert,
 * or the series record keeps its old next number.
 */
#include "domain/invoices/InvoiceHeader.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

#include "domain/banking/Iban.h"
#include "domain/invoices/InvoiceNumbering.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Variants.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/sql/BoundSql.h"
#include "platform/zul/sql/SqlBuilders.h"
#include "shell/catalogue/CCTranslate.h"
#include "shell/parameters/TParametrosApp.h"

namespace InvoiceHeader {

namespace {

// Opens a read-only query and returns it already open; the caller owns it and it closes when the
// pointer goes.
std::unique_ptr<TSQLDataSet> OpenQuery(TDataBaseZUL& db, const QString& sql) {
  auto query = db.GetTSQLDataSet(sql, nullptr, TOpenMode::ReadOnly);
  query->Open();
  return query;
}

// SEPA mode holds when the parameter N19_Formato equals "N19SEPA", ignoring case. The parameter
// defaults to that value, so a database without it is in SEPA mode.
bool SepaMode(TDataBaseZUL& db) {
  return ParametrosApp(db)
             .GetString(QStringLiteral("N19_Formato"), QStringLiteral("N19SEPA"))
             .compare(QStringLiteral("N19SEPA"), Qt::CaseInsensitive) == 0;
}

// The account and holder the invoice will carry must allow a SEPA direct debit.
void CheckSepaAccount(const QString& name, const TInvoicePayment& payment) {
  // Both the account and the holder must have text other than blanks; a value of blanks only
  // counts as missing.
  const QString account = payment.iban.toString();
  if (account.trimmed().isEmpty() || payment.holder.toString().trimmed().isEmpty()) {
    throw Exception(
        QStringLiteral("¡ATENCIÓN!\nFaltan algunos datos de cobro del alumno ") + name +
        QStringLiteral(" que impiden que pueda ser cobrado mediante la norma SEPA.") + QStringLiteral("\n") +
        QStringLiteral("Verifique los datos de cobro del alumno (Nombre del titular y el IBAN) y/o "
                       "de sus matrículas"));
  }
  // An empty result means the account passed; any other text is the reason it failed, and it is
  // shown to the user together with the account.
  const QString error = CompruebaIBAN(account, false);
  if (!error.isEmpty()) {
    throw Exception(QStringLiteral("¡ATENCIÓN!\nEl código IBAN del alumno ") + name +
                    QStringLiteral(" presenta el siguiente error:") + QStringLiteral("\n") + error +
                    QStringLiteral("\n") + QStringLiteral("Verifique el código IBAN (") + account +
                    QStringLiteral(") del alumno y/o de sus matrículas"));
  }
}

}  // namespace

// The order here is the order of the values PrepareHeader builds and of the columns of the run's
// insert. A new field needs its value at the same position in PrepareHeader's list, since both now
// hold 38 entries.
const QStringList& HeaderFields() {
  static const QStringList fields = {QStringLiteral("IDAlumnoT15"),
                                     QStringLiteral("IDCentroT15"),
                                     QStringLiteral("IDFormaCobroT15"),
                                     QStringLiteral("IDNorma19T15"),
                                     QStringLiteral("IDSerieT15"),
                                     QStringLiteral("SerieT15"),
                                     QStringLiteral("NumeroT15"),
                                     QStringLiteral("FechaCobroT15"),
                                     QStringLiteral("FechaT15"),
                                     QStringLiteral("CodigoAlumnoT15"),
                                     QStringLiteral("NIFT15"),
                                     QStringLiteral("NombreT15"),
                                     QStringLiteral("DireccionT15"),
                                     QStringLiteral("CPT15"),
                                     QStringLiteral("PoblacionT15"),
                                     QStringLiteral("ProvinciaT15"),
                                     QStringLiteral("IBANT15"),
                                     QStringLiteral("CCCNombreTitularT15"),
                                     QStringLiteral("NIFTitularCuentaT15"),
                                     QStringLiteral("ReferenciaMandatoT15"),
                                     QStringLiteral("FechaMandatoT15"),
                                     QStringLiteral("BICT15"),
                                     QStringLiteral("ImporteArticulosT15"),
                                     QStringLiteral("ImporteDescuentosT15"),
                                     QStringLiteral("ImporteBasesImponiblesT15"),
                                     QStringLiteral("ImporteIvasT15"),
                                     QStringLiteral("ImporteTotalT15"),
                                     QStringLiteral("TPCIva1T15"),
                                     QStringLiteral("BaseImponible1T15"),
                                     QStringLiteral("ImporteIva1T15"),
                                     QStringLiteral("TPCIva2T15"),
                                     QStringLiteral("BaseImponible2T15"),
                                     QStringLiteral("ImporteIva2T15"),
                                     QStringLiteral("TPCIva3T15"),
                                     QStringLiteral("BaseImponible3T15"),
                                     QStringLiteral("ImporteIva3T15"),
                                     QStringLiteral("CobradaT15"),
                                     QStringLiteral("ComentariosT15")};
  // The static list is built on the first call and returned by reference; InsertHeader copies it
  // before appending extra fields.
  return fields;
}

TNewInvoiceHeader PrepareHeader(int centre, int student, int series, int enrolment, TDateTime date,
                                bool numberInvoices, bool enrolmentMayCarryData, THeaderRun& context) {
  TDataBaseZUL& db = context.db;
  const bool sepa = SepaMode(db);

  // The enrolment's payment data is used only when an enrolment is given, the caller allows it,
  // the record exists and its DatosCobroEnMatriculaT02 is true; otherwise the student's payment
  // data applies.
  std::optional<TInvoicePayment> fromEnrolment;
  if (enrolment > 0 && enrolmentMayCarryData) {
    auto record = OpenQuery(
        db, QStringLiteral("SELECT * FROM T02Matriculas WHERE IDMatriculaT02=") + QString::number(enrolment));
    if (!record->IsEmpty() && record->FieldByName(QStringLiteral("DatosCobroEnMatriculaT02")).AsBoolean())
      fromEnrolment = PaymentOf(*record, QStringLiteral("T02"));
  }
  if (student < 1) throw Exception(ccExeTranslate(10001));

  // The series record gives the next number too (SiguienteNumeroFactura without a
  // second read); without the record the number comes from the invoices.
  TSeriesState& seriesData = context.series;
  // The series is read on the first call of a run only. Every header of one run must therefore use
  // one series, because a later call with another series still takes the first one's code and
  // counter.
  if (!seriesData.read) {
    auto seriesRecord =
        OpenQuery(db, QStringLiteral("SELECT * FROM T18Series WHERE IDSerieT18=") + QString::number(series));
    seriesData.read = true;
    seriesData.key = series;
    seriesData.exists = !seriesRecord->IsEmpty();
    if (seriesData.exists) {
      seriesData.code = seriesRecord->FieldByName(QStringLiteral("SerieT18")).Value();
      seriesData.next = seriesRecord->FieldByName(QStringLiteral("NSiguienteFacturaT18")).Value();
    }
  }
  const bool seriesExists = seriesData.exists;
  QVariant number;
  if (numberInvoices) {
    // With a series record, the number is the run's cached counter converted to an integer.
    // Without one, SiguienteNumeroFactura falls back to one above the highest number among the
    // invoices without a series.
    number = seriesExists ? VarAEnter(seriesData.next) : InvoiceNumbering::SiguienteNumeroFactura(db, series);
  }

  // An unknown student gives null, and error 10002 is raised with the student's key.
  const TBilledStudent* pupil = context.students.Find(db, student);
  if (!pupil) throw Exception(ccExeTranslateFmt(10002, {student}));
  // A copy of the payment data, so compacting the IBAN below leaves the cached student unchanged.
  TInvoicePayment payment = fromEnrolment ? *fromEnrolment : pupil->payment;
  // An account stored in its printed form (with blanks) is carried in its electronic form.
  if (!Var::IsNullOrEmpty(payment.iban)) payment.iban = CompactaIBAN(payment.iban.toString());
  // The student's payment method decides whether the invoice goes by direct debit;
  // the account checked is the one the invoice carries.
  if (sepa && pupil->directDebit) CheckSepaAccount(Var::ToString(pupil->name), payment);

  // Every amount of the header starts at zero as a currency variant; the invoice run later puts in
  // the totals of its lines.
  const QVariant zero = Var::FromCurrency(Currency());

  // Same order as HeaderFields. A centre below 1 becomes null, and so do IDNorma19T15,
  // FechaCobroT15, ComentariosT15 and the rate of each of the three VAT slots; CobradaT15 starts
  // false. Only the date part of `date` is stored.
  const QVariantList values = {student,
                               centre >= 1 ? QVariant(centre) : QVariant(),
                               payment.method,
                               QVariant(),
                               series,
                               seriesExists ? seriesData.code : QVariant(),
                               number,
                               QVariant(),
                               Var::FromDate(DayDate::DateOf(date)),
                               pupil->code,
                               pupil->nif,
                               pupil->name,
                               pupil->address,
                               pupil->postCode,
                               pupil->town,
                               pupil->province,
                               payment.iban,
                               payment.holder,
                               payment.holderNif,
                               payment.mandate,
                               payment.mandateDate,
                               payment.bic,
                               zero,
                               zero,
                               zero,
                               zero,
                               zero,
                               QVariant(),
                               zero,
                               zero,
                               QVariant(),
                               zero,
                               zero,
                               QVariant(),
                               zero,
                               zero,
                               false,
                               QVariant()};
  // The series code as text, or empty when the series has no record.
  const QString seriesCode = seriesExists ? Var::ToString(seriesData.code) : QString();
  // The counter advances in the run only, to one past the number just given. For example, a next
  // of 57 gives this header 57 and leaves 58 for the following one. SaveSeriesCounter later writes
  // it to the record.
  if (seriesExists && numberInvoices) {
    seriesData.next = number.toInt() + 1;
    seriesData.unsaved = true;
  }
  // Series code, number and values, for InsertHeader and for the caller's own use.
  return {seriesCode, number, values};
}

int InsertHeader(THeaderRun& run, QVariantList values, const QStringList& extraFields,
                 const QVariantList& extraValues) {
  // A run gives the same extra fields for every header: the statement and the
  // places of the values are worked out for the first one only.
  if (!run.insert || run.extraFields != extraFields) {
    // A copy, so appending unknown extra fields leaves the shared list intact.
    QStringList fields = HeaderFields();
    run.extraAt.clear();
    for (const QString& field : extraFields) {
      // An extra field that is already a header field takes over that field's position; an unknown
      // one becomes a new column at the end. For example, {"ImporteTotalT15", "X"} gives positions
      // {26, 38}.
      qsizetype at = fields.indexOf(field);
      if (at < 0) {
        at = fields.size();
        fields << field;
      }
      run.extraAt.push_back(at);
    }
    // The bound insert is rebuilt with the combined field list whenever the extra fields differ
    // from those of the last call.
    run.insert.emplace(run.db, QStringLiteral("T15FacturasCab"), fields);
    run.extraFields = extraFields;
  }
  // Each extra value is placed by its position. Appended positions come in increasing order, so
  // `values << value` lands on them as long as `values` holds exactly the HeaderFields values. An
  // extra field with no matching value gets a null.
  for (size_t i = 0; i < run.extraAt.size(); ++i) {
    const qsizetype at = run.extraAt[i];
    const QVariant value = extraValues.value(static_cast<qsizetype>(i));
    if (at < values.size())
      values[at] = value;
    else
      values << value;
  }
  // Insert returns the key of the new row, narrowed to int.
  return static_cast<int>(run.insert->Insert(values));
}

// A single header in a run of its own. The enrolment may be read, the header is inserted, and the
// series counter is written right after.
int CreaCabeceraFactura(TDataBaseZUL& db, int centre, int student, int series, int enrolment, TDateTime date,
                        bool numberInvoices) {
  THeaderRun run(db);
  const TNewInvoiceHeader header =
      PrepareHeader(centre, student, series, enrolment, date, numberInvoices, true, run);
  const int key = InsertHeader(run, header.values);
  SaveSeriesCounter(run);
  return key;
}

// Does nothing unless a numbered header of an existing series advanced the counter. Clearing the
// flag makes a second call write nothing.
void SaveSeriesCounter(THeaderRun& run) {
  TSeriesState& series = run.series;
  if (!series.unsaved) return;
  UpdateRecordBound(run.db, QStringLiteral("T18Series"), {QStringLiteral("NSiguienteFacturaT18")},
                    {series.next}, QStringLiteral("IDSerieT18"), series.key);
  series.unsaved = false;
}

}  // namespace InvoiceHeader
