#pragma once
// The options window without its screen: what it shows read from the application
// parameters, what "Aceptar" writes back, the rule that enables its edits, the report
// formats it offers and the preview of the SEPA concept.

#include <QString>
#include <QStringList>
#include <vector>

class TDataBaseZUL;

// The values of the window's controls.
struct TOptions {
  QString siguienteCodAlumno;  // the edit's text
  int formatoFactura = -1;     // resource number of the chosen report, -1: none
  bool agruparPorAlumno = false;
  bool numerarFacturas = true;
  bool permitirCrearFacturasManualmente = false;
  bool evitarDuplicadosFechaFactura = true;
  bool evitarDuplicadosConceptos = true;
  bool facturarAlAlumnoRelacionado = false;
  bool comprobarFechaBajaMatriculas = false;
  bool numerarFacturaAlCobrar = false;
  bool modificarFechaFacturaAlCobrar = false;
  int nLineasCabecera = 2;  // item of "Ninguna", "Una", "Dos", "Tres"
  int nLineasPie = 1;       // item of "Ninguna", "Una", "Dos"
  QString linea1Cab, linea2Cab, linea3Cab, lineaCuerpo, linea1Pie, linea2Pie;
  QString conceptoSepa;
  int formatoN19 = 1;       // 0 old format, 1 SEPA, -1 none chosen
  int versionCuaderno = 0;  // 0 "19143", 1 "19154"
};

// Which of the window's edits and boxes may be changed.
struct TEnabling {
  bool linea1Cab, linea2Cab, linea3Cab, linea1Pie, linea2Pie, fechaFacturaAlCobrar;
};

struct TFormatoInforme {
  QString name;
  int number;
};

namespace OptionsCore {

inline constexpr int kLineLength = 80;
inline constexpr int kConceptLength = 250;

// Declares the parameters of `db` (when it is connected) and reads them.
TOptions Read(TDataBaseZUL& db);
// Nothing when `db` is not connected. The student code is converted first: a text
// that is not an integer raises and nothing is written; then every parameter, one by
// one, in the window's order.
void Write(TDataBaseZUL& db, const TOptions& opciones);

TEnabling Enabling(int nLineasCabecera, int nLineasPie, bool numerarFacturaAlCobrar);

// The invoice and receipt reports of the invoices list (kinds 101 and 102, built in
// and stored: the window reads them from the report catalogue), in name order.
std::vector<TFormatoInforme> InvoiceFormatList(std::vector<TFormatoInforme> informes);
// The position of the format with that number, -1 when none has it.
int IndiceFormato(const std::vector<TFormatoInforme>& formatos, int number);

// The legend of the receipt-body template and the SEPA concept's fields.
const QStringList& LeyendaCuerpo();
const QStringList& SepaFields();
// The concept the template gives with the sample values (bracketed parts kept).
QString SepaConceptExample(const QString& plantilla);
// A character typed in the concept's memo is kept: not a control character, but for
// backspace, so the template stays on one line.
bool AdmiteCaracter(QChar c);

}  // namespace OptionsCore
