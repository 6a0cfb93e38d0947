/*
 * Turns an invoice line's stored values into header texts. ReadLineValues fills an array indexed
 * by TLineField from a row. TDetailFields scans a template once, recording where the run of each
 * field letter lies. DetailLine writes a line's values into those runs of an 80-column line.
 * SepaConceptValue gives the numbered remittance placeholders from the header values and the line.
 * Every value goes through Valor, which writes amounts with two decimals and a decimal comma,
 * percentages with at most one decimal, and months as names.
 */
#include "domain/invoices/InvoiceText.h"

#include <algorithm>
#include <array>

#include "platform/core/Variants.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/dialect/JetFormat.h"

namespace InvoiceText {

namespace {

const QChar kDecimalComma = u',';

// How Valor converts a field before placing it: Texto takes the variant's string, the others go
// through Currency or int.
enum class TValor { Texto, Importe, Porcentaje, MonthName };

struct TCampoDetalle {
  char16_t letter;
  TLineField field;
  TValor kind;
  bool rightAligned;
};

// The stored name of each line field, in the order of TLineField.
constexpr std::array<const char*, kCamposLinea> kNombres = {
    "NombreAlumnoT16",  "NombreCentroT16",  "NMatriculaT16",  "CodigoCursoT16",
    "DescrCursoT16",    "CodigoGrupoT16",   "DescrGrupoT16",  "DescConceptoT16",
    "NMesFacturadoT16", "AnyoFacturadoT16", "ImporteBaseT16", "UnidadesT16",
    "TPCDtoT16",        "BaseImponibleT16", "TPCIvaT16",      "ImporteIvaIncluidoT16"};

// In the order in which they are filled.
constexpr std::array<TCampoDetalle, 17> kCampos = {{
    {u'A', kNombreAlumno, TValor::Texto, false},
    {u'W', kNombreCentro, TValor::Texto, false},
    {u'N', kNMatricula, TValor::Texto, false},
    {u'c', kCodigoCurso, TValor::Texto, false},
    {u'C', kDescrCurso, TValor::Texto, false},
    {u'g', kCodigoGrupo, TValor::Texto, false},
    {u'G', kDescrGrupo, TValor::Texto, false},
    {u'D', kDescConcepto, TValor::Texto, false},
    {u'm', kNMesFacturado, TValor::Texto, false},
    {u'M', kNMesFacturado, TValor::MonthName, false},
    {u'a', kAnyoFacturado, TValor::Texto, false},
    {u'b', kImporteBase, TValor::Importe, true},
    {u'u', kUnidades, TValor::Texto, true},
    {u'%', kTPCDto, TValor::Porcentaje, true},
    {u'i', kBaseImponible, TValor::Importe, true},
    {u'I', kTPCIva, TValor::Porcentaje, true},
    {u'T', kImporteIvaIncluido, TValor::Importe, true},
}};

// Converted as a field of the stored line would convert it.
QString Valor(const QVariant& value, TValor kind) {
  switch (kind) {
    case TValor::Importe:
      return Importe(Var::ToCurrency(value));
    case TValor::Porcentaje:
      return Porcentaje(Var::ToCurrency(value));
    case TValor::MonthName:
      return JetFormat::LongMonthName(Var::ToInt(value));
    case TValor::Texto:
      break;
  }
  return Var::ToString(value);
}

QString FechaFactura(TDateTime date, const char* mask) {
  QString out;
  JetFormat::FormatDate(date, QString::fromLatin1(mask), out);
  return out;
}

}  // namespace

// Rounds to two places before fixing two decimals: 12.5 gives "12,50".
QString Importe(Currency value) { return value.Rounded(2).ToFixed(2, kDecimalComma); }

// Example: 10.46 rounds to 10.5, which differs from its whole rounding 10, so it is written
// "10,5"; 21.04 rounds to 21.0, which equals 21, so it is written "21".
QString Porcentaje(Currency value) {
  const Currency rounded = value.Rounded(1);
  return rounded.ToFixed(rounded == rounded.Rounded(0) ? 0 : 1, kDecimalComma);
}

TValoresLinea ReadLineValues(TSQLDataSet& row) {
  TValoresLinea line;
  // The row must carry every column named in kNombres; the i-th name fills slot i of the array.
  for (size_t i = 0; i < line.size(); ++i)
    line[i] = row.FieldByName(QString::fromLatin1(kNombres[i])).Value();
  return line;
}

TDetailFields::TDetailFields(const QString& templateText) {
  for (size_t c = 0; c < kCampos.size(); ++c) {
    const QChar letter(kCampos[c].letter);
    // Only the first occurrence of a letter counts, and its run extends over the identical letters
    // that follow. In "AAAA  bbb", 'A' gets columns 0..3 and 'b' gets columns 6..8.
    const qsizetype first = templateText.indexOf(letter);
    if (first < 0) continue;
    qsizetype last = first;
    while (last + 1 < templateText.size() && templateText[last + 1] == letter) ++last;
    // A run whose last column is 80 or more is dropped whole rather than trimmed, so a field
    // reaching past the line end never prints.
    if (last >= kAnchoLinea) continue;
    // Stores the index into kCampos rather than the TLineField, because 'm' and 'M' share one
    // field but format it differently.
    m_campos.push_back({static_cast<int>(c), first, last - first + 1});
  }
}

QString DetailLine(const QString& templateText, const TValoresLinea& line) {
  return DetailLine(TDetailFields(templateText), line);
}

QString DetailLine(const TDetailFields& campos, const TValoresLinea& line) {
  // The runs of different letters never overlap: each value goes into its columns.
  QString out(kAnchoLinea, u' ');
  QChar* const columns = out.data();
  for (const TDetailFields::TCampo& at : campos.Campos()) {
    const TCampoDetalle& campo = kCampos[static_cast<size_t>(at.campo)];
    const QString value = Valor(line[campo.field], campo.kind);
    // A longer value keeps its leading characters whatever its alignment.
    const qsizetype n = std::min(value.size(), at.width);  // cut to the field's width
    // Right alignment shifts the start by the unused width: a run of width 6 holding "12,50"
    // starts one column in, leaving one leading space.
    QChar* const start = columns + at.first + (campo.rightAligned ? at.width - n : 0);
    std::copy_n(value.constData(), n, start);
  }
  return out;
}

// Indexes 0 to 5 come from the header (number, date, month number, month name, year, total) and 6
// to 19 from the line's fields in TLineField order. Any other index gives an empty string.
QString SepaConceptValue(const THeaderValues& header, const TValoresLinea& line, qsizetype index) {
  const auto text = [&line](TLineField field) { return Var::ToString(line[field]); };
  const auto amount = [&line](TLineField field) { return Valor(line[field], TValor::Importe); };
  const auto percent = [&line](TLineField field) { return Valor(line[field], TValor::Porcentaje); };
  switch (index) {
    case 0:
      return Var::ToString(header.numero);
    case 1:
      return FechaFactura(header.fecha, "dd/mm/yyyy");
    case 2:
      return FechaFactura(header.fecha, "m");
    case 3:
      return FechaFactura(header.fecha, "mmmm");
    case 4:
      return FechaFactura(header.fecha, "yyyy");
    case 5:
      return Importe(header.total);
    case 6:
      return text(kNombreAlumno);
    case 7:
      return text(kNombreCentro);
    case 8:
      return text(kNMatricula);
    case 9:
      return text(kCodigoCurso);
    case 10:
      return text(kDescrCurso);
    case 11:
      return text(kCodigoGrupo);
    case 12:
      return text(kDescrGrupo);
    case 13:
      return text(kDescConcepto);
    case 14:
      return amount(kImporteBase);
    case 15:
      return text(kUnidades);
    case 16:
      return percent(kTPCDto);
    case 17:
      return amount(kBaseImponible);
    case 18:
      return percent(kTPCIva);
    case 19:
      return amount(kImporteIvaIncluido);
    default:
      return QString();
  }
}

}  // namespace InvoiceText
