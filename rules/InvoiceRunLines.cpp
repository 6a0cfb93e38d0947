/*
 * Buffers the invoice run's lines per invoice until that invoice's header key exists. Write turns
 * each billed concept row into the values of one T16FacturasCue record, keeps the line's figures
 * for the totals, and deactivates a one-off concept at once. Calcula works out the totals and
 * detail texts from the kept lines, and Inserta then writes that invoice's buffered records under
 * the real key and forgets its lines. The calls for one invoice therefore go Write for each of its
 * rows, then Calcula, then Inserta; after Inserta, LinesOf gives an empty list.
 */
#include "rules/InvoiceRunLines.h"

#include <QString>
#include <QVariantList>
#include <array>
#include <iterator>

#include "App/CodiComu/BoundSql.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"
#include "rules/ConceptText.h"

namespace InvoiceRunLines {

namespace {

// The row's fields copied into each line, in the order of the line's fields.
constexpr const char* kSourceFields[] = {"IDConceptoMatriculaT14",
                                         "IDMatriculaT14",
                                         "CodigoTarifaT07",
                                         "ConceptoT14",
                                         "ImporteBaseT14",
                                         "UnidadesT14",
                                         "TPCDtoT14",
                                         "BaseImponibleT14",
                                         "TPCIvaT14",
                                         "ImporteIvaIncluidoT14",
                                         "CodigoCentroT20",
                                         "NombreCentroT20",
                                         "CodigoT03",
                                         "DescripcionT03",
                                         "CodigoT05",
                                         "NombreT05",
                                         "NMatriculaT02",
                                         "NombreCompletoT01",
                                         "EsCuotaT14"};
// These values index kSourceFields and therefore m_sources, so the enum's order must match the
// array's; the static_assert in Write only checks that their counts agree.
enum Source {
  kConcept,
  kEnrolment,
  kTariff,
  kText,
  kPrice,
  kUnits,
  kDiscount,
  kBase,
  kVat,
  kTotal,
  kCentreCode,
  kCentreName,
  kCourseCode,
  kCourseName,
  kGroupCode,
  kGroupName,
  kEnrolmentNumber,
  kStudentName,
  kRecurring,
  kSourceCount
};

// Where each line value is in the values written, in the order of TCampoLinea.
constexpr std::array<int, InvoiceText::kCamposLinea> kLineValue = {20, 14, 19, 15, 16, 17, 18, 4,
                                                                   5,  6,  7,  8,  9,  10, 11, 12};

}  // namespace

TLineWriter::TLineWriter(TDataBaseZUL& db, int year, int month) : m_db(db), m_year(year), m_month(month) {}
TLineWriter::~TLineWriter() = default;

void TLineWriter::Write(int invoice, TSQLDataSet& row) {
  static const QStringList fields = {
      QStringLiteral("IDFacturaCabT16"),       QStringLiteral("IDConceptoMatriculaT16"),
      QStringLiteral("IDMatriculaT16"),        QStringLiteral("CodConceptoT16"),
      QStringLiteral("DescConceptoT16"),       QStringLiteral("NMesFacturadoT16"),
      QStringLiteral("AnyoFacturadoT16"),      QStringLiteral("ImporteBaseT16"),
      QStringLiteral("UnidadesT16"),           QStringLiteral("TPCDtoT16"),
      QStringLiteral("BaseImponibleT16"),      QStringLiteral("TPCIvaT16"),
      QStringLiteral("ImporteIvaIncluidoT16"), QStringLiteral("CodigoCentroT16"),
      QStringLiteral("NombreCentroT16"),       QStringLiteral("CodigoCursoT16"),
      QStringLiteral("DescrCursoT16"),         QStringLiteral("CodigoGrupoT16"),
      QStringLiteral("DescrGrupoT16"),         QStringLiteral("NMatriculaT16"),
      QStringLiteral("NombreAlumnoT16")};
  // The fields are looked up once for the run's dataset.
  if (m_row != &row) {
    // The first row, or a row from a different dataset, resets the cached fields, because the
    // field pointers belong to the dataset they were looked up in.
    m_row = &row;
    m_sources.clear();
    for (const char* name : kSourceFields) m_sources.push_back(&row.FieldByName(QString::fromLatin1(name)));
  }
  const auto value = [this](int source) { return m_sources[static_cast<size_t>(source)]->Value(); };
  const QVariant conceptKey = value(kConcept);
  // The values follow the order of fields. Slot 0 holds the invoice number passed in, which
  // Inserta replaces with the header's key, and every line gets the writer's billed month and
  // year.
  QVariantList values = {invoice,
                         conceptKey,
                         value(kEnrolment),
                         value(kTariff),
                         ConceptDescription(m_sources[kText]->AsString()),
                         m_month,
                         m_year,
                         value(kPrice),
                         value(kUnits),
                         value(kDiscount),
                         value(kBase),
                         value(kVat),
                         value(kTotal),
                         value(kCentreCode),
                         value(kCentreName),
                         value(kCourseCode),
                         value(kCourseName),
                         value(kGroupCode),
                         value(kGroupName),
                         value(kEnrolmentNumber),
                         value(kStudentName)};
  static_assert(std::size(kSourceFields) == kSourceCount);
  // The values as the line keeps them; a line entered by its total is written with
  // its price and base back (as the recalculation would complete it).
  InvoiceText::TValoresLinea line;
  // Picks the line's values out of the written ones through kLineValue. For example, line value 0
  // is values[20], the student's name, and line value 10 is values[7], the price.
  for (size_t i = 0; i < line.size(); ++i) line[i] = values[static_cast<qsizetype>(kLineValue[i])];
  ConceptAmounts a = InvoiceFigures::ImportesLinea(line);
  // Only the completed price and base are copied back into the values written; every other figure
  // keeps what the row held.
  if (InvoiceFigures::CompletaDesdeTotal(a)) {
    InvoiceFigures::GuardaImportes(line, a);
    values[kLineValue[InvoiceText::kImporteBase]] = line[InvoiceText::kImporteBase];
    values[kLineValue[InvoiceText::kBaseImponible]] = line[InvoiceText::kBaseImponible];
  }
  m_lines[invoice].push_back(std::move(line));
  // Created with the first line written and used by Inserta, which finds records only for invoices
  // that went through Write.
  if (!m_insert)
    m_insert = std::make_unique<TInsercioLligada>(m_db, QStringLiteral("T16FacturasCue"), fields);
  m_records[invoice].push_back(std::move(values));
  // A one-off charge is billed once; a recurring fee stays active.
  if (!m_sources[kRecurring]->AsBoolean()) {
    // The deactivation is written to the database immediately, while the line itself waits in
    // m_records until Inserta.
    ModificaRegistreLligat(m_db, QStringLiteral("T14ConceptosMatricula"), {QStringLiteral("ActivoT14")},
                           {false}, QStringLiteral("IDConceptoMatriculaT14"), conceptKey.toLongLong());
  }
}

QString TLineWriter::ConceptDescription(const QString& text) {
  // The cache key is the raw text alone, which is enough because the year and month stay fixed for
  // the writer's whole life.
  auto found = m_texts.constFind(text);
  if (found == m_texts.cend())
    found = m_texts.insert(text, ConceptText::SustituyeCamposConcepto(m_year, m_month, text));
  return found.value();
}

const std::vector<InvoiceText::TValoresLinea>& TLineWriter::LinesOf(int invoice) const {
  // An invoice with no lines, or one already inserted, gets a shared empty list, so the reference
  // returned always stays valid.
  static const std::vector<InvoiceText::TValoresLinea> none;
  const auto it = m_lines.constFind(invoice);
  return it == m_lines.cend() ? none : *it;
}

TLineWriter::TFigures TLineWriter::Calcula(int invoice, const InvoiceText::TValoresCabecera& header,
                                           const InvoiceFigures::TPlantilla& plantilla,
                                           QStringList& templateErrors) const {
  const std::vector<InvoiceText::TValoresLinea>& lines = LinesOf(invoice);
  const InvoiceFigures::TTotales totals = InvoiceFigures::CalculaTotales(lines);
  // The header is copied with the lines' total, so the detail text is generated with that total
  // whatever the caller's header held.
  InvoiceText::TValoresCabecera withTotal = header;
  withTotal.total = totals.total;
  const InvoiceFigures::TTexto text = InvoiceFigures::GeneraTexto(plantilla, withTotal, lines);
  // An error is added only if the caller's list does not already hold it, so an error repeated
  // across many invoices appears once.
  for (const QString& error : text.errores) {
    if (!templateErrors.contains(error)) templateErrors << error;
  }
  TFigures figures{totals.total, InvoiceFigures::AsignacionesTotales(totals)};
  figures.fields.Add(InvoiceFigures::AsignacionesTexto(text));
  return figures;
}

void TLineWriter::Inserta(int invoice, int key) {
  auto found = m_records.find(invoice);
  // If nothing is buffered for the invoice (no rows written, or already inserted), there is
  // nothing to insert.
  if (found == m_records.end()) return;
  for (QVariantList& values : found.value()) {
    values[0] = key;
    m_insert->Insereix(values);
  }
  // Dropping both buffers makes any second call for this invoice do nothing and frees memory as
  // the run goes on.
  m_records.erase(found);
  m_lines.remove(invoice);
}

}  // namespace InvoiceRunLines
