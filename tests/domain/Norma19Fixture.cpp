/*
 * Prepares direct-debit remittances for tests. SetUp registers messages, makes a centre current,
 * adds a student, series "A" whose next number is 100, a payment method with the creditor's data
 * and a cash method. DebitInvoice creates an invoice and fills its header with one UPDATE. Remit
 * accepts the dialog in advance, runs MakeRemittance into a file in the test folder and checks
 * that file against the schema. Read returns the file's text.
 */
#include "tests/domain/Norma19Fixture.h"

#include <QFile>

#include "shell/catalogue/CCTranslate.h"
#include "tests/support/SepaSchema.h"

void Norma19Fixture::SetUp() {
  RegisterExeStrings(ExeStringsTable());
  centre = Centre();
  // Made current explicitly, so this centre is current even if one was already set.
  WorkInCentre(centre);
  student = Student(centre);
  series = Insert(QStringLiteral("T18Series"), QStringLiteral("IDSerieT18"),
                  {QStringLiteral("SerieT18"), QStringLiteral("NSiguienteFacturaT18")},
                  {QStringLiteral("A"), 100});
  method = Insert(
      QStringLiteral("T17FormasCobro"), QStringLiteral("IDFormaCobroT17"),
      {QStringLiteral("CodFormaCobroT17"), QStringLiteral("DescFormaCobroT17"),
       QStringLiteral("UsaNorma19T17"), QStringLiteral("NombrePresentadorT17"), QStringLiteral("IBANT17"),
       QStringLiteral("BICT17"), QStringLiteral("AcreedorIdentificadorT17")},
      {QStringLiteral("BAN"), QStringLiteral("Banco"), true, QStringLiteral("Academia Núñez & Cía"),
       QStringLiteral("ES7921000813610123456789"), QStringLiteral("CAIXESBBXXX"),
       QStringLiteral("ES22000B12345678")});
  other = Insert(QStringLiteral("T17FormasCobro"), QStringLiteral("IDFormaCobroT17"),
                 {QStringLiteral("CodFormaCobroT17"), QStringLiteral("DescFormaCobroT17")},
                 {QStringLiteral("EFE"), QStringLiteral("Efectivo")});
}

int Norma19Fixture::DebitInvoice(const QString& total, const QString& holder, const QString& mandate) {
  // Numbers come from nextNumber, so successive invoices are numbered 1, 2, 3 and so on.
  const int key = Invoice(centre, student, nextNumber++);
  db.ExecuteSQL(
      QStringLiteral("UPDATE T15FacturasCab SET IDSerieT15=%1, SerieT15='A', NombreT15=%2, "
                     "ImporteTotalT15=%3, FechaT15=#2025-03-01#, IDFormaCobroT15=%4, "
                     "IBANT15='ES9121000418450200051332', BICT15='CAIXESBBXXX', CCCNombreTitularT15=%2, "
                     "ReferenciaMandatoT15=%5, FechaMandatoT15=#2025-01-01#, "
                     "ConceptoSEPAT15='Cuota de marzo', Linea01T15='Cuota de marzo' "
                     "WHERE IDFacturaCabT15=%6")
          .arg(series)
          .arg(QStringLiteral("'") + QString(holder).replace(QLatin1Char('\''), QStringLiteral("''")) +
                   QLatin1Char('\''),
               total)
          .arg(method)
          .arg(QStringLiteral("'") + mandate + QLatin1Char('\''))
          .arg(key));
  return key;
}

Norma19::TRemittanceResult Norma19Fixture::Remit(const TArrayOfInteger& invoices, const QString& file) {
  // Accepts the count question before the call, because MakeRemittance asks it during the run.
  dialogs->Answer(dbYes);
  Norma19::TRemittanceRequest request;
  request.formaCobro = method;
  request.fechaCobro = DayDate::Encode(2025, 3, 5);
  request.facturas = invoices;
  request.archivo = dir.File(file);
  Norma19::TRemittanceResult result = Norma19::MakeRemittance(db, request);
  // Uses EXPECT so a schema failure is reported while the test still gets the result.
  EXPECT_EQ(SepaSchemaErrors(request.archivo), QString()) << "every remittance file validates";
  return result;
}

QString Norma19Fixture::Read(const QString& file) const {
  QFile in(dir.File(file));
  // Gives an empty string when the file cannot be opened.
  return in.open(QIODevice::ReadOnly) ? QString::fromUtf8(in.readAll()) : QString();
}
