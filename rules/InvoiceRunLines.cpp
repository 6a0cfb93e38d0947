#include "rules/InvoiceRunLines.h"

#include <QString>
#include <QVariantList>
#include <iterator>

#include "App/CodiComu/SqlBuilders.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"
#include "rules/ConceptText.h"
#include "rules/InvoiceTotals.h"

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

}  // namespace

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
    m_row = &row;
    m_sources.clear();
    for (const char* name : kSourceFields) m_sources.push_back(&row.FieldByName(QString::fromLatin1(name)));
  }
  const auto value = [this](int source) { return m_sources[static_cast<size_t>(source)]->Value(); };
  const QVariant conceptKey = value(kConcept);
  const QVariantList values = {
      invoice,
      conceptKey,
      value(kEnrolment),
      value(kTariff),
      ConceptText::SustituyeCamposConcepto(m_year, m_month, m_sources[kText]->AsString()),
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
  CreaRegistre(m_db, QStringLiteral("T16FacturasCue"), fields, values);
  // A one-off charge is billed once; a recurring fee stays active.
  if (!m_sources[kRecurring]->AsBoolean()) {
    ModificaRegistres(m_db, QStringLiteral("T14ConceptosMatricula"), QStringLiteral("ActivoT14=FALSE"),
                      QStringLiteral("IDConceptoMatriculaT14=") + conceptKey.toString());
  }
}

Currency Recalcula(int invoice, QStringList& templateErrors) {
  return InvoiceTotals::RecalculaFactura(invoice, [&templateErrors](const QString& error) {
    if (!templateErrors.contains(error)) templateErrors << error;
  });
}

}  // namespace InvoiceRunLines
