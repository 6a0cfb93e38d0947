// The invoice run computes each header from the lines it has just written; what it
// writes is exactly what recalculating the invoice from the file gives.
#include <gtest/gtest.h>

#include "domain/invoices/InvoiceTotals.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"
#include "shell/parameters/TParametrosApp.h"
#include "tests/domain/InvoiceRunFixture.h"

namespace {

class InvoiceRunRecalculationTest : public InvoiceRunFixture {
protected:
  // Every field of every header and line, with the type it is read as.
  QStringList Snapshot() {
    QStringList out;
    for (const char* sql : {"SELECT * FROM T15FacturasCab ORDER BY IDFacturaCabT15",
                            "SELECT * FROM T16FacturasCue ORDER BY IDFacturaCueT16"}) {
      auto rows = db.GetTSQLDataSet(QString::fromLatin1(sql));
      rows->Open();
      for (rows->First(); !rows->Eof(); rows->Next()) {
        for (int i = 0; i < rows->FieldCount(); ++i) {
          const QVariant value = rows->Fields(i).Value();
          out << rows->Fields(i).FieldName() + QLatin1Char('=') + QString::fromLatin1(value.typeName()) +
                     QLatin1Char(':') + value.toString();
        }
      }
    }
    return out;
  }
  // price, units, discount, base, VAT rate ("NULL": none), total.
  void Amounts(int key, const char* amounts) {
    const QStringList v = QString::fromLatin1(amounts).split(u' ');
    db.ExecuteSQL(QStringLiteral("UPDATE T14ConceptosMatricula SET ImporteBaseT14=%1, UnidadesT14=%2, "
                                 "TPCDtoT14=%3, BaseImponibleT14=%4, TPCIvaT14=%5, ImporteIvaIncluidoT14=%6 "
                                 "WHERE IDConceptoMatriculaT14=%7")
                      .arg(v[0], v[1], v[2], v[3], v[4], v[5])
                      .arg(key));
  }
};

TEST_F(InvoiceRunRecalculationTest, RecalculatingWhatTheRunWroteChangesNothing) {
  ParametrosApp(db).SetValue(
      QStringLiteral("GR_D_LineaDetalle"),
      QStringLiteral("AAAAAAAA WWW NN cc CCC gg GGG DDDDDDDD mm MMMM aaaa bbbbbb uu %%%% "
                     "iiiiii II TTTTTT"));
  ParametrosApp(db).SetValue(QStringLiteral("GR_D_ConceptoSepa"),
                             QStringLiteral("{fra_numero_factura} {fra_fecha_factura} {fra_nombre_mes} "
                                            "{fra_importe_total} {concepto} {unidades} {porcentaje_iva}} "));
  const int first = Student(centre);
  const int second = Student(centre);
  const int enrolment = Enrolment(centre, group, first);
  // A discount, units, a line entered by its total, four VAT rates and none.
  const char* const amounts[] = {"12.5 2 12.5 21.875 21 26.4688", "100 1 0 100 10 110", "0 1 0 0 21 121",
                                 "7.3333 3 0 21.9999 4 22.8799",  "50 1 0 50 0 50",     "10 1 0 10 NULL 10"};
  for (const char* a : amounts) Amounts(Fee(enrolment, true, QStringLiteral("Cuota de [MES] [AÑO]")), a);
  Enrol(second, 2);
  TInvoiceRunRequest request = Request({first, second});
  request.options.numberInvoices = true;
  const TInvoiceRunResult result = Bill(request);
  ASSERT_EQ(result.invoices.size(), 2u);
  EXPECT_FALSE(result.templateErrors.isEmpty());

  const QStringList written = Snapshot();
  for (const TCreatedInvoice& invoice : result.invoices) {
    SCOPED_TRACE(invoice.key);
    EXPECT_EQ(InvoiceTotals::RecalculaFactura(db, invoice.key, [](const QString&) {}), invoice.total);
  }
  EXPECT_EQ(Snapshot(), written);
}

}  // namespace
