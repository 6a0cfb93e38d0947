/*
 * Builds one invoice line's piece of the SEPA remittance text from a template. Bracketed sections
 * are handled first, then the twenty named placeholders are replaced in list order with values
 * asked for on demand, and the first leftover "{" and "}" are reported. The QStringList overload
 * reads values by index and delegates to the function overload.
 */
#include "domain/concepts/SepaConcept.h"

namespace SepaConcept {

namespace {

// Drops "[" and "]", and what lies between them unless the piece is the first one.
QString BracketedParts(bool firstLine, const QString& templateText) {
  // A template with no bracket is returned as is. Otherwise "Cuota [de {fra_nombre_mes}]
  // {concepto}" becomes "Cuota de {fra_nombre_mes} {concepto}" for the first line and "Cuota
  // {concepto}" for the others.
  if (!templateText.contains(u'[') && !templateText.contains(u']')) return templateText;
  QString out;
  out.reserve(templateText.size());
  // Brackets do not nest: any "]" ends the hidden part, and an unclosed "[" hides the rest of the
  // template on every line but the first.
  bool bracketed = false;
  for (const QChar c : templateText) {
    if (c == u'[') {
      bracketed = true;
    } else if (c == u']') {
      bracketed = false;
    } else if (firstLine || !bracketed) {
      out += c;
    }
  }
  return out;
}

QString BraceError(const QString& text, QChar brace) {
  // Only the first occurrence is reported, at a 1-based position; for example, "a}b" reports
  // position 2.
  const qsizetype at = text.indexOf(brace);
  if (at < 0) return QString();
  return QStringLiteral("Encontrado un carácter \"") + brace + QStringLiteral("\" en la posición ") +
         QString::number(at + 1) + QStringLiteral(". ");
}

}  // namespace

const QStringList& Placeholders() {
  static const QStringList placeholders = {QStringLiteral("{fra_numero_factura}"),
                                           QStringLiteral("{fra_fecha_factura}"),
                                           QStringLiteral("{fra_numero_mes}"),
                                           QStringLiteral("{fra_nombre_mes}"),
                                           QStringLiteral("{fra_anyo}"),
                                           QStringLiteral("{fra_importe_total}"),
                                           QStringLiteral("{nombre_alumno}"),
                                           QStringLiteral("{nombre_centro}"),
                                           QStringLiteral("{numero_matricula}"),
                                           QStringLiteral("{codigo_curso}"),
                                           QStringLiteral("{nombre_curso}"),
                                           QStringLiteral("{codigo_grupo}"),
                                           QStringLiteral("{nombre_grupo}"),
                                           QStringLiteral("{concepto}"),
                                           QStringLiteral("{importe_base}"),
                                           QStringLiteral("{unidades}"),
                                           QStringLiteral("{porcentaje_descuento}"),
                                           QStringLiteral("{base_imponible}"),
                                           QStringLiteral("{porcentaje_iva}"),
                                           QStringLiteral("{importe_total}")};
  return placeholders;
}

TSepaConcept FormateaConceptoSEPA(bool firstLine, const QString& templateText,
                                  const std::function<QString(qsizetype)>& value) {
  TSepaConcept result;
  result.text = BracketedParts(firstLine, templateText);
  const QStringList& placeholders = Placeholders();
  // Every placeholder begins with "{": a text without one holds none (a value put in
  // may bring one for a later placeholder).
  bool brace = result.text.contains(u'{');
  for (qsizetype i = 0; brace && i < placeholders.size(); ++i) {
    // A placeholder absent from the text is never asked for, so `value` is called at most once per
    // placeholder.
    if (result.text.contains(placeholders[i], Qt::CaseInsensitive)) {
      result.text.replace(placeholders[i], value(i), Qt::CaseInsensitive);
      brace = result.text.contains(u'{');
    }
  }
  // The two braces are checked separately and their messages joined, "{" first, while the leftover
  // braces stay in result.text.
  result.error = BraceError(result.text, u'{') + BraceError(result.text, u'}');
  return result;
}

TSepaConcept FormateaConceptoSEPA(bool firstLine, const QString& templateText, const QStringList& values) {
  // QStringList::value returns an empty string for an index past the end, so a short list leaves
  // the later placeholders empty.
  return FormateaConceptoSEPA(firstLine, templateText, [&values](qsizetype i) { return values.value(i); });
}

}  // namespace SepaConcept
