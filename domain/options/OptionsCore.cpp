/*
 * Moves the option settings between a company database's application parameters and a TOptions. It
 * also gives the options window its derived state: which receipt lines are enabled, the sorted
 * invoice formats and their index, the body legend, the SEPA fields, and a sample rendering of a
 * SEPA concept. Read first declares the parameters when the database answers, so missing ones are
 * created with their defaults before they are read. Write does nothing without a connection. Both
 * reach the parameters through ParametrosApp(db).
 */
#include "domain/options/OptionsCore.h"

#include <algorithm>
#include <utility>

#include "domain/concepts/SepaConcept.h"
#include "domain/options/OptionParameters.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Variants.h"
#include "shell/parameters/TParametrosApp.h"

namespace OptionsCore {

namespace {

// CheckDataBase signals a missing connection by throwing Exception. Only that type is caught; any
// other exception passes through.
bool Connected(const TParametrosApp& params) {
  try {
    params.CheckDataBase();
    return true;
  } catch (const Exception&) {
    return false;
  }
}

QString Text(const TParametrosApp& params, const char* name, const QString& def = QString()) {
  return params.GetString(QString::fromLatin1(name), def);
}

bool Bool(const TParametrosApp& params, const char* name, bool def) {
  return params.GetBoolean(QString::fromLatin1(name), def);
}

int Int(const TParametrosApp& params, const char* name, int def) {
  return params.GetInteger(QString::fromLatin1(name), def);
}

// The name must be one of the declared parameters, since FindOptionParameter gives nullptr
// otherwise.
QString Default(const char* name) {
  return FindOptionParameter(QString::fromLatin1(name))->defaultValue().toString();
}

}  // namespace

TOptions Read(TDataBaseZUL& db) {
  TParametrosApp& p = ParametrosApp(db);
  if (Connected(p)) DeclareOptionParameters(p);
  TOptions o;
  // The integer becomes text for editing. Write trims it and converts it back.
  o.siguienteCodAlumno = QString::number(Int(p, "NuevoCodigoAlumno", 1));
  // -1 stands for no format when the parameter has no value. IndiceFormato also returns -1 when it
  // finds no match.
  o.formatoFactura = Int(p, "DefaultFormatoFactura", -1);
  o.agruparPorAlumno = Bool(p, "AgruparPorAlumno", false);
  o.numerarFacturas = Bool(p, "NumerarFacturas", true);
  o.permitirCrearFacturasManualmente = Bool(p, "PermitirCrearFactManualmente", false);
  o.evitarDuplicadosFechaFactura = Bool(p, "EvitarDuplicadosFechaFactura", true);
  o.evitarDuplicadosConceptos = Bool(p, "EvitarDuplicadosConceptos", true);
  o.facturarAlAlumnoRelacionado = Bool(p, "FacturarAlAlumnoRelacionado", false);
  o.comprobarFechaBajaMatriculas = Bool(p, "ComprobarFechaBajaMatrAlFact", false);
  o.numerarFacturaAlCobrar = Bool(p, "NumerarFacturaAlCobrar", false);
  o.modificarFechaFacturaAlCobrar = Bool(p, "ModificarFechaFacturaAlCobrar", false);
  o.nLineasCabecera = Int(p, "GR_D_NLineasCabecera", 2);
  o.nLineasPie = Int(p, "GR_D_NLineasPie", 1);
  o.linea1Cab = Text(p, "GR_D_Linea1Cabecera", Default("GR_D_Linea1Cabecera"));
  o.linea2Cab = Text(p, "GR_D_Linea2Cabecera", Default("GR_D_Linea2Cabecera"));
  o.linea3Cab = Text(p, "GR_D_Linea3Cabecera");
  o.lineaCuerpo = Text(p, "GR_D_LineaDetalle", Default("GR_D_LineaDetalle"));
  o.linea1Pie = Text(p, "GR_D_Linea1Pie", Default("GR_D_Linea1Pie"));
  o.linea2Pie = Text(p, "GR_D_Linea2Pie");
  o.conceptoSepa = Text(p, "GR_D_ConceptoSepa", QStringLiteral("{concepto}"));
  // Stored as text, held as a number: 1 for "N19SEPA" in any case, 0 for anything else such as
  // "ANTIGUO".
  o.formatoN19 = Text(p, "N19_Formato", QStringLiteral("N19SEPA"))
                     .compare(QLatin1String("N19SEPA"), Qt::CaseInsensitive) == 0;
  // 0 only for exactly "19143", 1 for any other text. Write turns 0 back into "19143" and anything
  // else into "19154".
  o.versionCuaderno =
      Text(p, "N19_VersionCuaderno", QStringLiteral("19143")) == QLatin1String("19143") ? 0 : 1;
  return o;
}

void Write(TDataBaseZUL& db, const TOptions& o) {
  TParametrosApp& p = ParametrosApp(db);
  // Without a connection nothing is written, and the caller is not told.
  if (!Connected(p)) return;
  // Surrounding spaces are dropped before conversion, so " 42 " is stored as 42.
  const int code = Var::ToInt(QVariant(o.siguienteCodAlumno.trimmed()));
  const auto set = [&p](const char* name, const QVariant& value) {
    p.SetValue(QString::fromLatin1(name), value);
  };
  set("NuevoCodigoAlumno", code);
  set("DefaultFormatoFactura", o.formatoFactura);
  set("AgruparPorAlumno", o.agruparPorAlumno);
  set("NumerarFacturas", o.numerarFacturas);
  set("PermitirCrearFactManualmente", o.permitirCrearFacturasManualmente);
  set("EvitarDuplicadosFechaFactura", o.evitarDuplicadosFechaFactura);
  set("EvitarDuplicadosConceptos", o.evitarDuplicadosConceptos);
  set("FacturarAlAlumnoRelacionado", o.facturarAlAlumnoRelacionado);
  set("ComprobarFechaBajaMatrAlFact", o.comprobarFechaBajaMatriculas);
  set("NumerarFacturaAlCobrar", o.numerarFacturaAlCobrar);
  set("ModificarFechaFacturaAlCobrar", o.modificarFechaFacturaAlCobrar);
  set("GR_D_NLineasCabecera", o.nLineasCabecera);
  set("GR_D_NLineasPie", o.nLineasPie);
  set("GR_D_Linea1Cabecera", o.linea1Cab);
  set("GR_D_Linea2Cabecera", o.linea2Cab);
  set("GR_D_Linea3Cabecera", o.linea3Cab);
  set("GR_D_Linea1Pie", o.linea1Pie);
  set("GR_D_Linea2Pie", o.linea2Pie);
  set("GR_D_LineaDetalle", o.lineaCuerpo);
  set("N19_VersionCuaderno", o.versionCuaderno == 0 ? QStringLiteral("19143") : QStringLiteral("19154"));
  set("GR_D_ConceptoSepa", o.conceptoSepa);
  // A negative value leaves the stored format untouched. Read itself only yields 0 or 1.
  if (o.formatoN19 >= 0)
    set("N19_Formato", o.formatoN19 == 1 ? QStringLiteral("N19SEPA") : QStringLiteral("ANTIGUO"));
}

TEnabling Enabling(int nLineasCabecera, int nLineasPie, bool numerarFacturaAlCobrar) {
  return {nLineasCabecera > 0, nLineasCabecera > 1, nLineasCabecera > 2,
          nLineasPie > 0,      nLineasPie > 1,      numerarFacturaAlCobrar};
}

// The list is taken by value, sorted by name and returned. A stable sort keeps formats with equal
// names in the order they came in.
std::vector<TFormatoInforme> InvoiceFormatList(std::vector<TFormatoInforme> informes) {
  std::stable_sort(informes.begin(), informes.end(),
                   [](const TFormatoInforme& a, const TFormatoInforme& b) { return a.name < b.name; });
  return informes;
}

// Gives the position in the list as passed, so called on InvoiceFormatList's result it gives the
// position in the sorted list. Returns -1 when no format has that number, including -1 itself on
// an empty list.
int IndiceFormato(const std::vector<TFormatoInforme>& formatos, int number) {
  for (std::size_t i = 0; i < formatos.size(); ++i) {
    if (formatos[i].number == number) return static_cast<int>(i);
  }
  return -1;
}

// The letters of the body template, built once. Case matters: c is the course code and C the
// course name, b the base amount and B nothing.
const QStringList& LeyendaCuerpo() {
  static const QStringList legend = {QStringLiteral("A- Nombre del alumno"),
                                     QStringLiteral("W- Nombre del centro"),
                                     QString::fromUtf8("N- Número de matrícula"),
                                     QString::fromUtf8("c- Código del curso"),
                                     QStringLiteral("C- Nombre del curso"),
                                     QString::fromUtf8("g- Código del grupo"),
                                     QStringLiteral("G- Nombre del grupo"),
                                     QStringLiteral("D- Concepto facturado"),
                                     QString::fromUtf8("m- Número del mes facturado"),
                                     QStringLiteral("M- Nombre del mes facturado"),
                                     QString::fromUtf8("a- Año facturado"),
                                     QStringLiteral("b- Importe base"),
                                     QStringLiteral("u- Unidades"),
                                     QStringLiteral("%- Porcentaje de descuento"),
                                     QStringLiteral("i- Base imponible (b * u - %)"),
                                     QStringLiteral("I- Porcentaje de IVA"),
                                     QStringLiteral("T- Importe total (i + I)")};
  return legend;
}

namespace {

// The fields in the window's order, each with its sample value.
const std::pair<const char*, const char*> kSepaFields[] = {
    {"{fra_numero_factura}", "999"},
    {"{fra_fecha_factura}", "01/01/2014"},
    {"{fra_numero_mes}", "1"},
    {"{fra_nombre_mes}", "ENERO"},
    {"{fra_anyo}", "2014"},
    {"{fra_importe_total}", "100,00"},
    {"{nombre_alumno}", "ALUMNO"},
    {"{nombre_centro}", "CENTRO"},
    {"{numero_matricula}", "Nº MATRÍCULA"},
    {"{codigo_curso}", "CODIGO_CURSO"},
    {"{nombre_curso}", "NOMBRE_CURSO"},
    {"{codigo_grupo}", "CODIGO_GRUPO"},
    {"{nombre_grupo}", "NOMBRE_GRUPO"},
    {"{concepto}", "CONCEPTO"},
    {"{importe_base}", "IMPORTE_BASE"},
    {"{unidades}", "UNIDADES"},
    {"{porcentaje_descuento}", "20%"},
    {"{base_imponible}", "BASE_IMPONIBLE"},
    {"{porcentaje_iva}", "%IVA"},
    {"{importe_total}", "IMPORTE_TOTAL"},
};

}  // namespace

// Built once from kSepaFields, in the window's order, without the sample values.
const QStringList& SepaFields() {
  static const QStringList fields = [] {
    QStringList list;
    for (const auto& [field, sample] : kSepaFields) list << QString::fromLatin1(field);
    return list;
  }();
  return fields;
}

// The samples are built once and follow SepaConcept::Placeholders' order, not this file's.
// Matching ignores case. A placeholder missing from kSepaFields gets an empty sample.
QString SepaConceptExample(const QString& plantilla) {
  // FormateaConceptoSEPA takes the values in the order of its own placeholder list.
  static const QStringList samples = [] {
    QStringList values;
    for (const QString& placeholder : SepaConcept::Placeholders()) {
      QString value;
      for (const auto& [field, sample] : kSepaFields) {
        if (placeholder.compare(QLatin1String(field), Qt::CaseInsensitive) == 0)
          value = QString::fromUtf8(sample);
      }
      values << value;
    }
    return values;
  }();
  // Only the rendered text is returned; anything else FormateaConceptoSEPA returns is dropped.
  return SepaConcept::FormateaConceptoSEPA(true, plantilla, samples).text;
}

// Accepts space (32) and every character above it, plus backspace (8). Other control characters
// are refused, for example tab (9) or carriage return (13).
bool AdmiteCaracter(QChar c) { return c.unicode() >= 32 || c.unicode() == 8; }

}  // namespace OptionsCore
