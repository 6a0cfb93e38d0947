#pragma once
// The texts an invoice line contributes to its header: a fixed-width detail line laid
// out by a template of single-letter fields, and the values of the remittance
// placeholders. Numbers are written with a decimal comma, months with their Spanish
// names.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/DayDate.h"

class TSQLDataSet;

namespace InvoiceText {

constexpr int kAnchoLinea = 80;

// "0.00" and "0.#" (no decimal when it is 0), halves away from zero: "12,50", "21", "10,5".
QString Importe(Currency value);
QString Porcentaje(Currency value);

// The fields of an invoice line that its amounts and texts use, as stored.
enum TLineField {
  kNombreAlumno,
  kNombreCentro,
  kNMatricula,
  kCodigoCurso,
  kDescrCurso,
  kCodigoGrupo,
  kDescrGrupo,
  kDescConcepto,
  kNMesFacturado,
  kAnyoFacturado,
  kImporteBase,
  kUnidades,
  kTPCDto,
  kBaseImponible,
  kTPCIva,
  kImporteIvaIncluido,
  kCamposLinea
};
using TValoresLinea = std::array<QVariant, kCamposLinea>;

// The header values the remittance text uses.
struct THeaderValues {
  QVariant numero;
  TDateTime fecha = 0;
  Currency total;
};

// The line's values in a row of `T16FacturasCue` (the row's field names).
TValoresLinea ReadLineValues(TSQLDataSet& row);

// Where a detail template puts each field: the first run of the field's letter; a run
// that does not lie wholly within the line is left out. Worked out once for the
// lines of many invoices. A value is padded to its run's width (on the left when
// right-aligned) and cut to it.
class TDetailFields {
public:
  explicit TDetailFields(const QString& templateText = QString());
  struct TCampo {
    int campo;  // in the order in which they are filled
    qsizetype first;
    qsizetype width;
  };
  const std::vector<TCampo>& Campos() const { return m_campos; }

private:
  std::vector<TCampo> m_campos;
};

// The 80-column detail line of an invoice line.
QString DetailLine(const QString& templateText, const TValoresLinea& line);
QString DetailLine(const TDetailFields& campos, const TValoresLinea& line);
// The value of remittance placeholder `index` (in their order) for a line of the header.
QString SepaConceptValue(const THeaderValues& header, const TValoresLinea& line, qsizetype index);

}  // namespace InvoiceText
