#include "rules/InvoiceRunLines.h"

#include <QString>
#include <QVariantList>

#include "App/CodiComu/SqlBuilders.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"
#include "rules/ConceptText.h"
#include "rules/InvoiceTotals.h"

namespace InvoiceRunLines {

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
  const auto value = [&row](const char* field) {
    return row.FieldByName(QString::fromLatin1(field)).Value();
  };
  const QVariant conceptKey = value("IDConceptoMatriculaT14");
  const QVariantList values = {
      invoice,
      conceptKey,
      value("IDMatriculaT14"),
      value("CodigoTarifaT07"),
      ConceptText::SustituyeCamposConcepto(m_year, m_month,
                                           row.FieldByName(QStringLiteral("ConceptoT14")).AsString()),
      m_month,
      m_year,
      value("ImporteBaseT14"),
      value("UnidadesT14"),
      value("TPCDtoT14"),
      value("BaseImponibleT14"),
      value("TPCIvaT14"),
      value("ImporteIvaIncluidoT14"),
      value("CodigoCentroT20"),
      value("NombreCentroT20"),
      value("CodigoT03"),
      value("DescripcionT03"),
      value("CodigoT05"),
      value("NombreT05"),
      value("NMatriculaT02"),
      value("NombreCompletoT01")};
  CreaRegistre(m_db, QStringLiteral("T16FacturasCue"), fields, values);
  // A one-off charge is billed once; a recurring fee stays active.
  if (!row.FieldByName(QStringLiteral("EsCuotaT14")).AsBoolean()) {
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
