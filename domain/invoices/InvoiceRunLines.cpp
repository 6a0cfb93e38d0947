/*
 * Collects a run's invoice lines in memory and writes them once their headers exist. Write turns
 * each selection row into T16FacturasCue values filed under the invoice's position, completes
 * lines entered by their total, and notes one-off concepts. Compute rebuilds one invoice's line
 * values to get its totals and text. Inserta then replaces the position with the header key and
 * inserts those lines through a single bound insert. DeactivateOneOffs marks the noted concepts
 * inactive. Write must come before Compute and Inserta for a position, and Inserta relies on the
 * bound insert that Write creates.
 */
#include "domain/invoices/InvoiceRunLines.h"

#include <QString>
#include <QVariantList>
#include <array>
#include <iterator>

#include "domain/concepts/ConceptText.h"
#include "platform/core/Variants.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TForwardQuery.h"
#include "platform/zul/sql/BoundSql.h"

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
// Indexes kSourceFields one to one; the static_assert in Write checks that kSourceCount equals the
// number of names.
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

// Where each line value is in the values written, in the order of TLineField.
constexpr std::array<int, InvoiceText::kCamposLinea> kLineValue = {20, 14, 19, 15, 16, 17, 18, 4,
                                                                   5,  6,  7,  8,  9,  10, 11, 12};

// The values a line keeps, from the values written.
InvoiceText::TValoresLinea LineOf(const QVariantList& values) {
  InvoiceText::TValoresLinea line;
  // For example, the first line value comes from position 20 of the values written, the student
  // name bound to NombreAlumnoT16.
  for (size_t i = 0; i < line.size(); ++i) line[i] = values[static_cast<qsizetype>(kLineValue[i])];
  return line;
}

}  // namespace

TLineWriter::TLineWriter(TDataBaseZUL& db, int year, int month) : m_db(db), m_year(year), m_month(month) {}
TLineWriter::~TLineWriter() = default;

void TLineWriter::Write(int invoice, const TForwardQuery& row) {
  // Twenty-one columns in the exact order of the values list built below. The recurring flag is
  // read but never written.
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
  // The fields are looked up once for the run's selection.
  if (m_row != &row) {
    // Field positions are cached per query object, and a different query object triggers a fresh
    // lookup.
    m_row = &row;
    m_sources.clear();
    for (const char* name : kSourceFields) m_sources.push_back(row.FieldIndex(QString::fromLatin1(name)));
  }
  // Returns a reference to the row's current value, so it is only valid until the query moves on.
  const auto value = [&row, this](int source) -> const QVariant& {
    return row.Value(m_sources[static_cast<size_t>(source)]);
  };
  // Copied out because it is needed again after the values are built, when one-offs are noted.
  const QVariant conceptKey = value(kConcept);
  QVariantList values = {invoice,
                         conceptKey,
                         value(kEnrolment),
                         value(kTariff),
                         ConceptDescription(Var::ToString(value(kText))),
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
  InvoiceText::TValoresLinea line = LineOf(values);
  // Only price and base are copied back into the values when CompleteFromTotal reports it filled
  // them in.
  ConceptAmounts a = InvoiceFigures::LineAmounts(line);
  if (InvoiceFigures::CompleteFromTotal(a)) {
    InvoiceFigures::SaveAmounts(line, a);
    values[kLineValue[InvoiceText::kImporteBase]] = line[InvoiceText::kImporteBase];
    values[kLineValue[InvoiceText::kBaseImponible]] = line[InvoiceText::kBaseImponible];
  }
  // The insert statement is prepared once, on the first line of the run.
  if (!m_insert) m_insert = std::make_unique<TBoundInsert>(m_db, QStringLiteral("T16FacturasCue"), fields);
  // Grows the outer vector to reach the position; invoice 4 with 3 entries makes it 5.
  if (static_cast<size_t>(invoice) >= m_records.size()) m_records.resize(static_cast<size_t>(invoice) + 1);
  // Column 0 still holds the invoice's position here, until Inserta overwrites it.
  m_records[static_cast<size_t>(invoice)].push_back(std::move(values));
  // A one-off charge is billed once; a recurring fee stays active.
  if (!Var::ToBool(value(kRecurring))) m_oneOff.push_back(conceptKey.toLongLong());
}

void TLineWriter::DeactivateOneOffs() {
  // Each queued concept gets ActivoT14 set to false, and the list is then cleared, so a second
  // call does nothing.
  for (const qint64 key : m_oneOff) {
    UpdateRecordBound(m_db, QStringLiteral("T14ConceptosMatricula"), {QStringLiteral("ActivoT14")}, {false},
                      QStringLiteral("IDConceptoMatriculaT14"), key);
  }
  m_oneOff.clear();
}

QString TLineWriter::ConceptDescription(const QString& text) {
  // Placeholder substitution runs once per distinct text for the run's year and month, then comes
  // from the cache.
  auto found = m_texts.constFind(text);
  if (found == m_texts.cend())
    found = m_texts.insert(text, ConceptText::SustituyeCamposConcepto(m_year, m_month, text));
  return found.value();
}

TLineWriter::TFigures TLineWriter::Compute(int invoice, const InvoiceText::THeaderValues& header,
                                           const InvoiceFigures::TTemplate& plantilla,
                                           QStringList& templateErrors) {
  // The lines' values are taken from the records (completed there already).
  std::vector<InvoiceText::TValoresLinea>& lines = m_lines;
  lines.clear();
  // A position with no records yields no lines and so zero totals.
  if (static_cast<size_t>(invoice) < m_records.size()) {
    for (const QVariantList& values : m_records[static_cast<size_t>(invoice)])
      lines.push_back(LineOf(values));
  }
  const InvoiceFigures::TTotales totals = InvoiceFigures::ComputeTotals(lines);
  // The computed total goes into the header values before the text is made, since the template may
  // use it.
  InvoiceText::THeaderValues withTotal = header;
  withTotal.total = totals.total;
  const InvoiceFigures::TText text = InvoiceFigures::MakeText(plantilla, withTotal, lines);
  for (const QString& error : text.errores) {
    // Each template error is added only once across the whole run.
    if (!templateErrors.contains(error)) templateErrors << error;
  }
  TFigures figures{totals.total, InvoiceFigures::TotalAssignments(totals)};
  figures.fields.Add(InvoiceFigures::TextAssignments(text));
  return figures;
}

void TLineWriter::Inserta(int invoice, int key) {
  // A position without records has nothing to insert.
  if (static_cast<size_t>(invoice) >= m_records.size()) return;
  std::vector<QVariantList>& records = m_records[static_cast<size_t>(invoice)];
  for (QVariantList& values : records) {
    // The header key replaces the invoice's position in column 0.
    values[0] = key;
    m_insert->Insert(values);
  }
  // Swapping with an empty vector releases the memory, which clear alone would keep as capacity.
  std::vector<QVariantList>().swap(records);
}

}  // namespace InvoiceRunLines
