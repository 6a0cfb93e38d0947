/*
 * Adds report-card functions to the report engine. Each entry of kFunctions pairs a name and a
 * description with a body that receives the argument already split at its first comma. Evaluate
 * resolves each part as a quoted literal or a field of the scope, and GradeCodec decodes concept
 * definitions and grades. Register wraps every body in the engine's function type. Descriptions
 * builds its list once.
 */
#include "reports/reportcards/ReportCardFunctions.h"

#include "domain/reportcards/GradeCodec.h"
#include "platform/core/Variants.h"
#include "reports/ReportText.h"

namespace ReportCardFunctions {

namespace {

struct TArguments {
  QString first;
  QString second;
};

// Only the first comma splits. "Def, 2" gives "Def" and "2", and any later commas stay in the
// second part.
TArguments Split(const QString& argument) {
  const int comma = argument.indexOf(QLatin1Char(','));
  if (comma < 0) return {argument.trimmed(), QString()};
  return {argument.left(comma).trimmed(), argument.mid(comma + 1).trimmed()};
}

// A field of the report ("Campo" or "<Campo>") or a quoted text.
QString Evaluate(const QString& expression, const TReportScope& scope) {
  // A quoted literal is returned as written between its quotes; otherwise the expression is a
  // field name, optionally wrapped as "<Campo>".
  QString e = expression;
  if (e.size() >= 2 && (e.front() == QLatin1Char('\'') || e.front() == QLatin1Char('"')) &&
      e.back() == e.front())
    return e.mid(1, e.size() - 2);
  if (e.startsWith(QLatin1Char('<')) && e.endsWith(QLatin1Char('>'))) e = e.mid(1, e.size() - 2).trimmed();
  const QVariant value = scope.Value(e);
  return Var::IsNullOrEmpty(value) ? QString() : value.toString();
}

// Text that is not an integer gives index 0, so a mistyped index picks the first item rather than
// none.
int Index(const QString& text) {
  bool ok = false;
  const int index = text.toInt(&ok);
  return ok ? index : 0;
}

// Any index outside the list, negative ones included, gives an empty text.
QString At(const QStringList& items, int index) {
  return index >= 0 && index < items.size() ? items.at(index) : QString();
}

GradeCodec::TDefinition Definition(const TArguments& args, const TReportScope& scope) {
  return GradeCodec::DecodificaValoresConcepto(Evaluate(args.first, scope));
}

QString Nota(const TArguments& args, const TReportScope& scope) {
  const GradeCodec::TDefinition definition = Definition(args, scope);
  const QString grade = Evaluate(args.second, scope);
  // A concept with no subconcepts prints its grade unchanged.
  if (definition.subconceptos.isEmpty()) return grade;
  // Each subconcept is paired by position with a decoded value, and missing values print empty.
  // Subconcepts {"Oral","Escrito"} with one decoded value "7" give "Oral = 7" and "Escrito = " on
  // two CRLF-separated lines.
  const QStringList values = GradeCodec::DecodeGrade(grade);
  QStringList lines;
  for (int i = 0; i < definition.subconceptos.size(); ++i)
    lines << definition.subconceptos.at(i) + QStringLiteral(" = ") + At(values, i);
  return lines.join(QStringLiteral("\r\n"));
}

using TBody = QString (*)(const TArguments&, const TReportScope&);

struct TFunction {
  const char* name;
  const char* description;
  TBody body;
};

// Each description holds the call syntax, then '/', then the explanation shown to the person
// writing a report.
const TFunction kFunctions[] = {
    {"NOTA_SUB_CANTIDAD",
     "NOTA_SUB_CANTIDAD(<ValoresConcXT24>)/Devuelve la cantidad de subconceptos que tiene un concepto "
     "<ValoresConcXT24>",
     [](const TArguments& a, const TReportScope& s) {
       return QString::number(Definition(a, s).subconceptos.size());
     }},
    {"NOTA_SUB_NOMBRE",
     "NOTA_SUB_NOMBRE(<ValoresConcXT24>,<índice>)/Devuelve el NOMBRE del subconcepto indicado en el índice "
     "(empieza por 0 hasta cantidad-1), si no existe devuelve campo vacio",
     [](const TArguments& a, const TReportScope& s) {
       return At(Definition(a, s).subconceptos, Index(a.second));
     }},
    {"NOTA_VALORES_CANTIDAD",
     "NOTA_VALORES_CANTIDAD(<ValoresConcXT24>)/Devuelve la cantidad de valores posibles que tiene un "
     "concepto o "
     "subconcepto <ValoresConcXT24>",
     [](const TArguments& a, const TReportScope& s) {
       return QString::number(Definition(a, s).valores.size());
     }},
    {"NOTA_VALORPOSIBLE",
     "NOTA_VALORPOSIBLE(<ValoresConcXT24>,<índice de valor>)/Devuelve el VALOR POSIBLE del concepto o "
     "subconcepto indicado en el índice (empieza por 0 hasta cantidad-1), si no existe devuelve campo vacio",
     [](const TArguments& a, const TReportScope& s) {
       return At(Definition(a, s).valores, Index(a.second));
     }},
    {"NOTA_VALOR_SUBCONCEPTO",
     "NOTA_VALOR_SUBCONCEPTO(<ValorConcXT25>,<índice de subconcepto>)/Devuelve el VALOR del subconcepto de "
     "la "
     "nota indicada en el índice (empieza por 0 hasta cantidad-1) en <ValorConcXT25>, si no existe devuelve "
     "campo vacio",
     [](const TArguments& a, const TReportScope& s) {
       return At(GradeCodec::DecodeGrade(Evaluate(a.first, s)), Index(a.second));
     }},
    {"NOTA",
     "NOTA(<ValoresConcXT24>, <ValorConcXT25>)/Devuelve un texto que es la representacion textual de las "
     "notas "
     "(para usar en un campo con varias lineas si tiene subconceptos)",
     &Nota},
};

}  // namespace

const std::vector<TFunctionDescription>& Descriptions() {
  // The list is built on the first call and kept for the rest of the process.
  static const std::vector<TFunctionDescription> descriptions = [] {
    std::vector<TFunctionDescription> list;
    for (const TFunction& f : kFunctions)
      list.push_back({QString::fromUtf8(f.name), QString::fromUtf8(f.description)});
    return list;
  }();
  return descriptions;
}

void Register() {
  for (const TFunction& f : kFunctions) {
    // The body pointer is copied into the lambda, and Split runs on every call, so each registered
    // function gets its two parts fresh.
    const TBody body = f.body;
    RegisterReportFunction(
        QString::fromUtf8(f.name),
        [body](const TReportScope& scope, const QString& argument) { return body(Split(argument), scope); });
  }
}

// This removes every name in kFunctions, including ones another caller may have registered again
// under the same name.
void Unregister() {
  for (const TFunction& f : kFunctions) UnregisterReportFunction(QString::fromUtf8(f.name));
}

}  // namespace ReportCardFunctions
