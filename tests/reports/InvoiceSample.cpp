/*
 * Fills a fresh master database with a centre, a direct-debit payment method and sample invoices,
 * sets the sample company in the framework parameters, and reads a PDF back as text with
 * pdftotext. WriteSampleInvoices expects an empty database. Its invoice lines point at headers 1
 * and 2, the ids the first two headers inserted get, and A-57 points at centre 1 and payment
 * method 1. The amounts are written already consistent, so the reports print them without
 * recomputing.
 */
#include "tests/reports/InvoiceSample.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TParametres.h"

// Without extra lines (zero or negative), only A-57 and its two lines are written.
void WriteSampleInvoices(TDataBaseZUL& db, int extraLines) {
  db.ExecuteSQL(QStringLiteral("INSERT INTO T20Centros (CodigoCentroT20) VALUES ('N1')"));
  db.ExecuteSQL(
      QStringLiteral("INSERT INTO T17FormasCobro (CodFormaCobroT17, DescFormaCobroT17, UsaNorma19T17, "
                     "AcreedorIdentificadorT17) "
                     "VALUES ('DOM', 'Domiciliación bancaria', True, 'ES12000B12345678')"));
  // VAT slot 1 is 21 % on 100, giving 21, and slot 2 is 0 % on 50. Together they make the total of
  // 171.
  db.ExecuteSQL(QStringLiteral(
      "INSERT INTO T15FacturasCab (IDCentroT15, IDFormaCobroT15, SerieT15, NumeroT15, FechaT15, NombreT15, "
      "NIFT15, DireccionT15, CPT15, PoblacionT15, IBANT15, ReferenciaMandatoT15, TPCIva1T15, "
      "BaseImponible1T15, ImporteIva1T15, TPCIva2T15, BaseImponible2T15, ImporteIva2T15, ImporteTotalT15, "
      "Linea01T15, Linea02T15) VALUES (1, 1, 'A', 57, #9/30/2026#, 'Familia Pérez Núñez', '12345678Z', "
      "'Calle Mayor, 1', '28001', 'Madrid', 'ES9121000418450200051332', 'MAND-0001', 21, 100, 21, 0, 50, 0, "
      "171, 'Cuota de septiembre', 'Comedor escolar')"));
  db.ExecuteSQL(QStringLiteral(
      "INSERT INTO T16FacturasCue (IDFacturaCabT16, NOrdenT16, DescConceptoT16, ImporteBaseT16, UnidadesT16, "
      "TPCDtoT16, TPCIvaT16, BaseImponibleT16, ImporteIvaIncluidoT16) VALUES "
      "(1, 1, 'Cuota de septiembre', 100, 1, 0, 21, 100, 121), (1, 2, 'Comedor escolar', 5, 10, 0, 0, 50, "
      "50)"));
  if (extraLines <= 0) return;
  // The header amounts scale with the line count. For example, 2 lines give a base of 20, VAT of
  // 4.2 and a total of 24.2.
  db.ExecuteSQL(
      QStringLiteral(
          "INSERT INTO T15FacturasCab (IDCentroT15, SerieT15, NumeroT15, FechaT15, NombreT15, TPCIva1T15, "
          "BaseImponible1T15, ImporteIva1T15, ImporteTotalT15) VALUES (1, 'A', 58, #9/30/2026#, 'Familia "
          "Ruiz', "
          "21, %1, %2, %3)")
          .arg(10 * extraLines)
          .arg(2.1 * extraLines)
          .arg(12.1 * extraLines));
  // Each line has a base of 10 at 21 %, giving 12.1 with VAT included. Lines are numbered from 1
  // and named "Actividad" plus that number.
  for (int i = 1; i <= extraLines; ++i) {
    db.ExecuteSQL(
        QStringLiteral("INSERT INTO T16FacturasCue (IDFacturaCabT16, NOrdenT16, DescConceptoT16, "
                       "ImporteBaseT16, UnidadesT16, TPCDtoT16, TPCIvaT16, BaseImponibleT16, "
                       "ImporteIvaIncluidoT16) VALUES (2, %1, 'Actividad %1', 10, 1, 0, 21, 10, 12.1)")
            .arg(i));
  }
}

void SetSampleCompany() {
  TParametres& p = Parametres();
  p.SetParametreValue(QStringLiteral("PRMAEmpresaNombre"), QStringLiteral("Colegio Añil"));
  p.SetParametreValue(QStringLiteral("PRMAEmpresaCIF"), QStringLiteral("B12345678"));
  p.SetParametreValue(QStringLiteral("PRMAEmpresaDireccion"), QStringLiteral("Avenida del Río, 7"));
  p.SetParametreValue(QStringLiteral("PRMAEmpresaCP"), QStringLiteral("46001"));
  p.SetParametreValue(QStringLiteral("PRMAEmpresaPoblacion"), QStringLiteral("Valencia"));
}

void ForgetSampleCreditorIdentifier(TDataBaseZUL& db) {
  // Without a WHERE clause this updates every payment method, and the sample writes only one.
  db.ExecuteSQL(
      QStringLiteral("UPDATE T17FormasCobro SET AcreedorIdentificadorT17 = NULL, "
                     "NIFPresentadorT17 = 'B12345678', SufijoT17 = '3'"));
}

// The single item sits in a group-header band, and {where} in the master query takes the printing
// condition.
QByteArray InvoiceTotalsDefinition() {
  const QJsonObject item{{QStringLiteral("text"), QStringLiteral("Total [NumeroT15]: [ImporteTotalT15]")},
                         {QStringLiteral("w"), 120}};
  const QJsonObject band{{QStringLiteral("height"), 5}, {QStringLiteral("items"), QJsonArray{item}}};
  const QJsonObject report{
      {QStringLiteral("name"), QStringLiteral("Totales")},
      {QStringLiteral("kind"), 103},
      {QStringLiteral("dataObject"), QStringLiteral("T15FacturasCab")},
      {QStringLiteral("master"),
       QStringLiteral("SELECT NumeroT15, ImporteTotalT15 FROM T15FacturasCab WHERE {where}")},
      {QStringLiteral("bands"), QJsonObject{{QStringLiteral("groupHeader"), band}}}};
  return QJsonDocument(report).toJson();
}

QString PdfText(const QString& pdf) {
  QProcess process;
  process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  // This waits up to 60 s. If pdftotext cannot start or writes nothing, the returned text is empty
  // and every contains check fails.
  process.waitForFinished(60000);
  return QString::fromUtf8(process.readAllStandardOutput());
}
