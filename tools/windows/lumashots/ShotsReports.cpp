// The reports: the print preview of an invoice, and the built-in invoice and receipt
// of the same invoice written as PDF files beside the pictures ("Factura.pdf",
// "Recibo.pdf"; tools/screenshot.sh turns their first pages into PNG pictures).
#include <QPainter>

#include "platform/zul/DefaultDataBase.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TParametres.h"
#include "platform/zul/TRecursosZUL.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportPrinter.h"
#include "tools/windows/lumashots/ShotRegistry.h"
#include "ui/reports/TFRMVistaPrevia.h"

namespace {

// A school's logo drawn here: the programs ship none.
QString SampleLogo() {
  // Draws a 240-pixel transparent image with a blue circle 10 pixels in from each edge and a bold
  // white "CA" centred on it.
  QImage logo(240, 240, QImage::Format_ARGB32);
  logo.fill(Qt::transparent);
  QPainter p(&logo);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(QColor(32, 84, 160));
  p.setPen(Qt::NoPen);
  p.drawEllipse(10, 10, 220, 220);
  p.setPen(Qt::white);
  p.setFont(QFont(QStringLiteral("DejaVu Sans"), 60, QFont::Bold));
  p.drawText(logo.rect(), Qt::AlignCenter, QStringLiteral("CA"));
  p.end();
  // The logo is saved in the shots folder under a name that starts with a dot, which hides it on
  // Unix-like systems. Its path becomes the PRMAEmpresaLogo value.
  const QString file = ShotsFolder() + QStringLiteral("/.logo-muestra.png");
  logo.save(file);
  return file;
}

void SetSampleCompany() {
  TParametres& p = Parametres();
  // Parameter names are plain ASCII, so the const char* names can be wrapped in QLatin1String when
  // they are set below.
  const std::pair<const char*, QString> values[] = {
      {"PRMAEmpresaNombre", QStringLiteral("Colegio Añil")},
      {"PRMAEmpresaCIF", QStringLiteral("B12345678")},
      {"PRMAEmpresaDireccion", QStringLiteral("Avenida del Río, 7")},
      {"PRMAEmpresaCP", QStringLiteral("46001")},
      {"PRMAEmpresaPoblacion", QStringLiteral("Valencia")},
      {"PRMAEmpresaTelefonos", QStringLiteral("963 000 000")},
      {"PRMAEmpresaInfRM",
       QStringLiteral("Inscrita en el Registro Mercantil de Valencia, tomo 1234, folio 56, hoja V-7890")},
      {"PRMAEmpresaLogo", SampleLogo()},
  };
  for (const auto& [name, value] : values) p.SetParametreValue(QLatin1String(name), value);
}

// An October invoice: the exempt teaching fee with a sibling discount, the canteen at
// 10 % and school material at 21 %, paid by direct debit.
int WriteSampleInvoice(TDataBaseZUL& db) {
  db.ExecuteSQL(QStringLiteral(
      "INSERT INTO T17FormasCobro (CodFormaCobroT17, DescFormaCobroT17, UsaNorma19T17, "
      "AcreedorIdentificadorT17) VALUES ('DB', 'Domiciliación bancaria', True, 'ES12000B12345678')"));
  // LastInsertedKey is read right after each insert. This links the invoice to the payment method
  // and the lines to the invoice.
  const int method = db.LastInsertedKey();
  // The header totals agree with the lines. The bases are 135 + 110 + 25 = 270 and the VAT is 0 +
  // 11 + 5.25 = 16.25, so the total is 286.25. The discount of 15 is 10 % of the 150 fee.
  db.ExecuteSQL(
      QStringLiteral(
          "INSERT INTO T15FacturasCab (IDFormaCobroT15, SerieT15, NumeroT15, FechaT15, NombreT15, NIFT15, "
          "DireccionT15, CPT15, PoblacionT15, ProvinciaT15, CodigoAlumnoT15, IBANT15, CCCNombreTitularT15, "
          "ReferenciaMandatoT15, TPCIva1T15, BaseImponible1T15, ImporteIva1T15, TPCIva2T15, "
          "BaseImponible2T15, "
          "ImporteIva2T15, TPCIva3T15, BaseImponible3T15, ImporteIva3T15, ImporteDescuentosT15, "
          "ImporteBasesImponiblesT15, ImporteIvasT15, ImporteTotalT15, Linea01T15, Linea02T15) VALUES (%1, "
          "'R', "
          "2031, #10/1/2026#, 'Ruiz Navarro, Antonio', '12345678Z', 'Calle de la Acequia, 12, 3º B', "
          "'46010', "
          "'Valencia', 'Valencia', 1024, 'ES9121000418450200051332', 'Antonio Ruiz Navarro', 'MAND-1024', 0, "
          "135, 0, 10, 110, 11, 21, 25, 5.25, 15, 270, 16.25, 286.25, 'Alumna: Lucía Ruiz Navarro, 3º de "
          "Primaria', 'Periodo: octubre de 2026')")
          .arg(method));
  const int invoice = db.LastInsertedKey();
  db.ExecuteSQL(QStringLiteral("INSERT INTO T16FacturasCue (IDFacturaCabT16, NOrdenT16, DescConceptoT16, "
                               "ImporteBaseT16, UnidadesT16, "
                               "TPCDtoT16, TPCIvaT16, BaseImponibleT16, ImporteIvaIncluidoT16) VALUES "
                               "(%1, 1, 'Cuota de enseñanza de octubre', 150, 1, 10, 0, 135, 135), "
                               "(%1, 2, 'Comedor escolar (20 días)', 5.5, 20, 0, 10, 110, 121), "
                               "(%1, 3, 'Material didáctico', 25, 1, 0, 21, 25, 30.25)")
                    .arg(invoice));
  return invoice;
}

QWidget* VistaPrevia(std::unique_ptr<QWidget>& keep) {
  TDataBaseZUL& db = ShotsDataBase();
  DefaultDataBase::Set(&db);
  SetSampleCompany();
  // The same condition selects the invoice for both PDFs and for the preview.
  const QString where = QStringLiteral("IDFacturaCabT15 = %1").arg(WriteSampleInvoice(db));
  // A default TRecursosZUL is passed for every print and for the layout.
  const TRecursosZUL builtInOnly;
  PrintReportToPdf(db, builtInOnly, kBuiltInInvoiceReport, where,
                   ShotsFolder() + QStringLiteral("/Factura.pdf"));
  PrintReportToPdf(db, builtInOnly, kBuiltInReceiptReport, where,
                   ShotsFolder() + QStringLiteral("/Recibo.pdf"));
  // The preview shows the layout of the same invoice report that was written to Factura.pdf.
  auto window =
      std::make_unique<TFRMVistaPrevia>(LayoutReportById(db, builtInOnly, kBuiltInInvoiceReport, where));
  window->setMinimumSize(820, 940);
  keep = std::move(window);
  return keep.get();
}

const ShotRegistration kReportShots{
    {"TFRMVistaPrevia.png", VistaPrevia},
};

}  // namespace
