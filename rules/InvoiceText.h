#pragma once
// The texts an invoice line contributes to its header: a fixed-width detail line laid
// out by a template of single-letter fields, and the values of the remittance
// placeholders. Numbers are written with a decimal comma, months with their Spanish
// names.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>

#include "platform/core/Currency.h"
#include "platform/core/DayDate.h"

class TSQLDataSet;

namespace InvoiceText {

constexpr int kAnchoLinea = 80;

// "0.00" and "0.#" (no decimal when it is 0), halves away from zero: "12,50", "21", "10,5".
QString Importe(Currency value);
QString Porcentaje(Currency value);

// Writes `value` into the field of `letter` in `line`: the first run of that letter in
// the template. A run that does not lie wholly within the line is left out; the value
// is padded to the run's width (on the left when right-aligned) and cut to it.
void RellenaCampo(QString& line, const QString& templateText, QChar letter, const QString& value,
                  bool rightAligned);

// The fields of an invoice line that its amounts and texts use, as stored.
enum TCampoLinea {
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
struct TValoresCabecera {
  QVariant numero;
  TDateTime fecha = 0;
  Currency total;
};

// The line's values in a row of `T16FacturasCue` (the row's field names).
TValoresLinea LeeValoresLinea(TSQLDataSet& row);

// The 80-column detail line of an invoice line.
QString LineaDetalle(const QString& templateText, const TValoresLinea& line);
// The value of remittance placeholder `index` (in their order) for a line of the header.
QString ValorConceptoSEPA(const TValoresCabecera& header, const TValoresLinea& line, qsizetype index);

}  // namespace InvoiceText
