/*
 * Turns invoice line values into invoice text: amounts with two decimals and percentages with at
 * most one, both with a decimal comma. It also builds a detail line of kAnchoLinea characters from
 * a template in which each field is marked by a run of its letter. Finally, it gives the list of
 * values, in a fixed order, that a SEPA concept text uses.
 */
#include "rules/InvoiceText.h"

#include <array>

#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/dialect/JetFormat.h"

namespace InvoiceText {

namespace {

const QChar kDecimalComma = u',';

enum class TValor { Texto, Importe, Porcentaje, NombreMes };

struct TCampoDetalle {
  char16_t letter;
  const char* field;
  TValor kind;
  bool rightAligned;
};

// In the order in which they are filled.
constexpr std::array<TCampoDetalle, 17> kCampos = {{
    {u'A', "NombreAlumnoT16", TValor::Texto, false},
    {u'W', "NombreCentroT16", TValor::Texto, false},
    {u'N', "NMatriculaT16", TValor::Texto, false},
    {u'c', "CodigoCursoT16", TValor::Texto, false},
    {u'C', "DescrCursoT16", TValor::Texto, false},
    {u'g', "CodigoGrupoT16", TValor::Texto, false},
    {u'G', "DescrGrupoT16", TValor::Texto, false},
    {u'D', "DescConceptoT16", TValor::Texto, false},
    {u'm', "NMesFacturadoT16", TValor::Texto, false},
    {u'M', "NMesFacturadoT16", TValor::NombreMes, false},
    {u'a', "AnyoFacturadoT16", TValor::Texto, false},
    {u'b', "ImporteBaseT16", TValor::Importe, true},
    {u'u', "UnidadesT16", TValor::Texto, true},
    {u'%', "TPCDtoT16", TValor::Porcentaje, true},
    {u'i', "BaseImponibleT16", TValor::Importe, true},
    {u'I', "TPCIvaT16", TValor::Porcentaje, true},
    {u'T', "ImporteIvaIncluidoT16", TValor::Importe, true},
}};

QString Valor(TSQLDataSet& row, const char* field, TValor kind) {
  const TField& f = row.FieldByName(QString::fromLatin1(field));
  switch (kind) {
    case TValor::Importe:
      return Importe(f.AsCurrency());
    case TValor::Porcentaje:
      return Porcentaje(f.AsCurrency());
    case TValor::NombreMes:
      return JetFormat::LongMonthName(f.AsInteger());
    case TValor::Texto:
      break;
  }
  return f.AsString();
}

QString FechaFactura(TSQLDataSet& row, const char* mask) {
  QString out;
  JetFormat::FormatDate(row.FieldByName(QStringLiteral("FechaT15")).AsDateTime(), QString::fromLatin1(mask),
                        out);
  return out;
}

}  // namespace

QString Importe(Currency value) { return value.Rounded(2).ToFixed(2, kDecimalComma); }

// For example, 21 gives 21 and 10.5 gives 10,5: a decimal is shown only when the value rounded to
// one decimal is not whole.
QString Porcentaje(Currency value) {
  const Currency rounded = value.Rounded(1);
  return rounded.ToFixed(rounded == rounded.Rounded(0) ? 0 : 1, kDecimalComma);
}

void RellenaCampo(QString& line, const QString& templateText, QChar letter, const QString& value,
                  bool rightAligned) {
  // Only the first occurrence of the letter anywhere in the template counts, literal text
  // included, and the field's width is the run of that letter starting there. Later runs are
  // ignored, and the match is case-sensitive, so c and C are separate fields.
  const qsizetype first = templateText.indexOf(letter);
  if (first < 0) return;
  qsizetype last = first;
  while (last + 1 < templateText.size() && templateText[last + 1] == letter) ++last;
  // A run that reaches past the end of the line leaves the line unchanged.
  if (last >= line.size()) return;
  const qsizetype width = last - first + 1;
  const QString padded = rightAligned ? value.rightJustified(width) : value.leftJustified(width);
  // The value is padded to the width and then cut to it; for example, 12,50 in a run of seven b
  // letters gives two spaces then 12,50 when right-aligned. The whole line is cut back to
  // kAnchoLinea.
  line = (line.left(first) + padded.left(width) + line.mid(last + 1)).left(kAnchoLinea);
}

QString LineaDetalle(const QString& templateText, TSQLDataSet& row) {
  // The line starts blank, so only the marked fields appear and the template's other characters
  // are never copied. When runs overlap, a later field in kCampos overwrites an earlier one.
  QString line(kAnchoLinea, u' ');
  for (const TCampoDetalle& campo : kCampos)
    RellenaCampo(line, templateText, QChar(campo.letter), Valor(row, campo.field, campo.kind),
                 campo.rightAligned);
  return line;
}

QStringList ValoresConceptoSEPA(TSQLDataSet& row) {
  const auto text = [&row](const char* field) {
    return row.FieldByName(QString::fromLatin1(field)).AsString();
  };
  const auto amount = [&row](const char* field) { return Valor(row, field, TValor::Importe); };
  const auto percent = [&row](const char* field) { return Valor(row, field, TValor::Porcentaje); };
  // Twenty values whose positions carry their meaning for the caller: the invoice number, the
  // invoice date in four forms, the invoice total, and then the line's fields.
  return {text("NumeroT15"),         FechaFactura(row, "dd/mm/yyyy"),
          FechaFactura(row, "m"),    FechaFactura(row, "mmmm"),
          FechaFactura(row, "yyyy"), amount("ImporteTotalT15"),
          text("NombreAlumnoT16"),   text("NombreCentroT16"),
          text("NMatriculaT16"),     text("CodigoCursoT16"),
          text("DescrCursoT16"),     text("CodigoGrupoT16"),
          text("DescrGrupoT16"),     text("DescConceptoT16"),
          amount("ImporteBaseT16"),  text("UnidadesT16"),
          percent("TPCDtoT16"),      amount("BaseImponibleT16"),
          percent("TPCIvaT16"),      amount("ImporteIvaIncluidoT16")};
}

}  // namespace InvoiceText
