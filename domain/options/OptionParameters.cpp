/*
 * Declares the 23 parameters of the options window: name, UTF-8 description, default and
 * TParametrosApp type. It also finds one of them by name and registers the declaring function with
 * TParametrosApp. Defaults are function pointers, so each declaration builds a fresh QVariant.
 * DeclareOptionParameters is registered and unregistered with the same address, so the pair must
 * name the same function. OptionsCore reads the text defaults back through FindOptionParameter, so
 * their values here also set what Read assumes.
 */
#include "domain/options/OptionParameters.h"

#include "shell/parameters/TParametrosApp.h"

namespace {

using P = TParametrosApp;

// An empty QVariant, the default of the two parameters that start with no value: the default
// invoice format and the reference code type.
QVariant None() { return QVariant(); }
QVariant One() { return 1; }
QVariant Two() { return 2; }
QVariant False() { return false; }
QVariant True() { return true; }
QVariant Empty() { return QString(); }
// A receipt rule 80 characters wide: 72 dashes, a space and 7 dashes. It matches the 80 of
// DoubleRule and the 72 + 1 + 7 columns of Detail.
QVariant Rule() { return QString(72, QLatin1Char('-')) + QLatin1Char(' ') + QString(7, QLatin1Char('-')); }
// Column titles laid over the same 80 characters: 32 spaces, "CONCEPTO" (8), 33 spaces and
// "IMPORTE" (7).
QVariant HeaderTitles() {
  return QString(32, QLatin1Char(' ')) + QStringLiteral("CONCEPTO") + QString(33, QLatin1Char(' ')) +
         QStringLiteral("IMPORTE");
}
// A body template. The 72 'D' fill the concept column and the 7 'T' the total column;
// OptionsCore's legend names D and T as the billed concept and the total amount.
QVariant Detail() { return QString(72, QLatin1Char('D')) + QLatin1Char(' ') + QString(7, QLatin1Char('T')); }
QVariant DoubleRule() { return QString(80, QLatin1Char('=')); }
QVariant Concept() { return QStringLiteral("{concepto}"); }
// OptionsCore reads this value, in any case, as formatoN19 1.
QVariant Sepa() { return QStringLiteral("N19SEPA"); }
// OptionsCore reads exactly this text as versionCuaderno 0 and anything else as 1.
QVariant Rulebook() { return QStringLiteral("19143"); }

// Names are compared without regard to case, so they must differ in more than case. The order here
// is the declaration order that OptionParameters returns.
const TOptionParameter kOptions[] = {
    {"NuevoCodigoAlumno", "El código del siguiente alumno", &One, P::tpInteger},
    {"DefaultFormatoFactura", "El Formato de Factura predefinido", &None, P::tpInteger},
    {"TipoCodigoReferencia_N19", "Tipo de código de referencia en la Norma 19", &None, P::tpInteger},
    {"AgruparPorAlumno", "Facturar agrupando por alumno", &False, P::tpBoolean},
    {"NumerarFacturas", "Numerar las facturas al facturar", &True, P::tpBoolean},
    {"PermitirCrearFactManualmente", "Permiso para crear facturas manualmente", &False, P::tpBoolean},
    {"EvitarDuplicadosFechaFactura", "Evitar los duplicados al facturar segun fecha factura", &True,
     P::tpBoolean},
    {"EvitarDuplicadosConceptos", "Evitar los duplicados al facturar por conceptos", &True, P::tpBoolean},
    {"FacturarAlAlumnoRelacionado", "Facturar al alumno relacionado", &False, P::tpBoolean},
    {"ComprobarFechaBajaMatrAlFact", "Comprobar la fecha de baja de las matrículas al facturar", &False,
     P::tpBoolean},
    {"NumerarFacturaAlCobrar", "Numerar la factura al cobrarla", &False, P::tpBoolean},
    {"ModificarFechaFacturaAlCobrar", "Modificar la fecha de factura al cobrarla si no tiene número", &False,
     P::tpBoolean},
    {"GR_D_NLineasCabecera", "Detalle Recibos: Número de líneas que se mostrarán en la cabecera del recibo",
     &Two, P::tpInteger},
    {"GR_D_NLineasPie", "Detalle Recibos: Número de líneas que se mostrarán en el pie del recibo", &One,
     P::tpInteger},
    {"GR_D_Linea1Cabecera", "Detalle Recibos: Primera línea de la cabecera del recibo", &HeaderTitles,
     P::tpTexto},
    {"GR_D_Linea2Cabecera", "Detalle Recibos: Segunda línea de la cabecera del recibo", &Rule, P::tpTexto},
    {"GR_D_Linea3Cabecera", "Detalle Recibos: Tercera línea de la cabecera del recibo", &Rule, P::tpTexto},
    {"GR_D_LineaDetalle",
     "Detalle Recibos: Línea del cuerpo (plantilla de como se generará el cuerpo del recibo)", &Detail,
     P::tpTexto},
    {"GR_D_Linea1Pie", "Detalle Recibos: Primera línea del pie del recibo", &DoubleRule, P::tpTexto},
    {"GR_D_Linea2Pie", "Detalle Recibos: Segunda línea del pie del recibo", &Empty, P::tpTexto},
    {"GR_D_ConceptoSepa", "Concepto del Recibo formato SEPA", &Concept, P::tpTexto},
    {"N19_Formato", "Tipo generación Norma 19", &Sepa, P::tpTexto},
    {"N19_VersionCuaderno", "Versión del cuaderno Norma 19 Sepa core", &Rulebook, P::tpTexto},
};

}  // namespace

std::span<const TOptionParameter> OptionParameters() { return kOptions; }

// Linear, case-insensitive scan. nullptr for a name that is not among the 23.
const TOptionParameter* FindOptionParameter(const QString& name) {
  for (const TOptionParameter& p : kOptions) {
    if (name.compare(QLatin1String(p.name), Qt::CaseInsensitive) == 0) return &p;
  }
  return nullptr;
}

// Each default factory is called once per declaration. The description is converted from UTF-8
// because of its accents.
void DeclareOptionParameters(TParametrosApp& params) {
  for (const TOptionParameter& p : kOptions) {
    params.DeclareParameter(QString::fromLatin1(p.name), QString::fromUtf8(p.description), p.defaultValue(),
                            p.type);
  }
}

// The address of DeclareOptionParameters is the key, and UnregisterOptionDeclarations removes it
// with that same address.
void RegisterOptionDeclarations() { TParametrosApp::RegisterDeclaration(&DeclareOptionParameters); }

void UnregisterOptionDeclarations() { TParametrosApp::UnregisterDeclaration(&DeclareOptionParameters); }
