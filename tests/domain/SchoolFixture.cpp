/*
 * Builds the school's records one table at a time through Insert, each builder returning the new
 * key. Tests chain them: centre, course, group, student, enrolment, then concepts, invoices and
 * their lines. Keys of 0 or less are stored as null. The first centre created becomes the current
 * one unless a test set one already. Count and Field read results through Scalar, and MessageOf
 * captures a thrown Exception's message.
 */
#include "tests/domain/SchoolFixture.h"

#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"
#include "platform/zul/TParametres.h"

namespace {

// Parses decimal text into a Currency inside a QVariant.
QVariant Money(const QString& text) { return QVariant::fromValue(Currency::Parse(text)); }

// Stores optional links as null instead of pointing at key 0: KeyOrNull(0) gives null and
// KeyOrNull(7) gives 7.
QVariant KeyOrNull(int id) { return id > 0 ? QVariant(id) : QVariant(); }

}  // namespace

int SchoolFixture::Centre(const QString& code) {
  // Inserted active and named "Centro " plus the code. Later centres do not change the current
  // one.
  const int centre = Insert(
      QStringLiteral("T20Centros"), QStringLiteral("IDCentroT20"),
      {QStringLiteral("CodigoCentroT20"), QStringLiteral("NombreCentroT20"), QStringLiteral("ActivoT20")},
      {code, QStringLiteral("Centro ") + code, true});
  // The school works in its first centre.
  if (!Parametres().ParamExists(QStringLiteral("PRMIDCentroActual"))) WorkInCentre(centre);
  return centre;
}

int SchoolFixture::Course(int centre, const QString& code, bool active) {
  // Named "Curso " plus the code.
  return Insert(QStringLiteral("T03Cursos"), QStringLiteral("IDCursoT03"),
                {QStringLiteral("IDCentroT03"), QStringLiteral("CodigoT03"), QStringLiteral("DescripcionT03"),
                 QStringLiteral("ActivoT03")},
                {centre, code, QStringLiteral("Curso ") + code, active});
}

int SchoolFixture::Group(int centre, int course, const QString& code, bool active) {
  // The course is optional; 0 leaves the group without one.
  return Insert(QStringLiteral("T05Grupos"), QStringLiteral("IDGrupoT05"),
                {QStringLiteral("IDCentroT05"), QStringLiteral("IDCursoT05"), QStringLiteral("CodigoT05"),
                 QStringLiteral("NombreT05"), QStringLiteral("ActivoT05")},
                {centre, KeyOrNull(course), code, QStringLiteral("Grupo ") + code, active});
}

int SchoolFixture::Teacher(int centre, const QString& name) {
  return Insert(QStringLiteral("T04Profesores"), QStringLiteral("IDProfesorT04"),
                {QStringLiteral("IDCentroT04"), QStringLiteral("NombreT04"), QStringLiteral("ActivoT04")},
                {centre, name, true});
}

int SchoolFixture::Student(int centre, int code, bool active) {
  // The counter is shared by every test in the process. Automatic codes are 1001, 1002 and so on,
  // so they differ across tests.
  static int next = 1000;
  const int given = code > 0 ? code : ++next;
  // The code also builds the names: code 1001 gives surname "Apellido 1001" and full name
  // "Apellido 1001, Nombre".
  return Insert(
      QStringLiteral("T01Alumnos"), QStringLiteral("IDAlumnoT01"),
      {QStringLiteral("IDCentroT01"), QStringLiteral("CodigoT01"), QStringLiteral("NombreT01"),
       QStringLiteral("ApellidosT01"), QStringLiteral("NombreCompletoT01"), QStringLiteral("ActivoT01")},
      {centre, given, QStringLiteral("Nombre"), QStringLiteral("Apellido %1").arg(given),
       QStringLiteral("Apellido %1, Nombre").arg(given), active});
}

int SchoolFixture::Enrolment(int centre, int group, int student, bool active) {
  // The enrolment number is the student's key as text. Group and student are optional.
  return Insert(QStringLiteral("T02Matriculas"), QStringLiteral("IDMatriculaT02"),
                {QStringLiteral("IDCentroT02"), QStringLiteral("IDGrupoT02"), QStringLiteral("IDAlumnoT02"),
                 QStringLiteral("NMatriculaT02"), QStringLiteral("ActivaT02")},
                {centre, KeyOrNull(group), KeyOrNull(student), QString::number(student), active});
}

int SchoolFixture::Concept(int centre, int course, int group, int enrolment, const QString& price,
                           const QString& units) {
  // Base is price × units with no discount. Price 50 and units 2 give 100, and the VAT-included
  // amount is 100 × 1.21 = 121.
  const Currency base = Currency::Parse(price) * Currency::Parse(units);
  QStringList fields = {QStringLiteral("IDCentroT14"),
                        QStringLiteral("IDCursoT14"),
                        QStringLiteral("IDGrupoT14"),
                        QStringLiteral("IDMatriculaT14"),
                        QStringLiteral("ConceptoT14"),
                        QStringLiteral("ImporteBaseT14"),
                        QStringLiteral("UnidadesT14"),
                        QStringLiteral("TPCDtoT14"),
                        QStringLiteral("BaseImponibleT14"),
                        QStringLiteral("TPCIvaT14"),
                        QStringLiteral("ImporteIvaIncluidoT14"),
                        QStringLiteral("ActivoT14")};
  QVariantList values = {centre,
                         KeyOrNull(course),
                         KeyOrNull(group),
                         KeyOrNull(enrolment),
                         QStringLiteral("Cuota"),
                         Money(price),
                         Money(units),
                         Money(QStringLiteral("0")),
                         QVariant::fromValue(base),
                         Money(QStringLiteral("21")),
                         QVariant::fromValue(base * Currency::Parse(QStringLiteral("1.21"))),
                         true};
  // All twelve monthly flags are set, so the concept is billed in every month.
  for (const char* month : {"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio", "Agosto",
                            "Septiembre", "Octubre", "Noviembre", "Diciembre"}) {
    fields << QStringLiteral("Cobrar%1T14").arg(QString::fromUtf8(month));
    values << true;
  }
  return Insert(QStringLiteral("T14ConceptosMatricula"), QStringLiteral("IDConceptoMatriculaT14"), fields,
                values);
}

int SchoolFixture::Tariff(int centre, const QString& price, const QString& vat, const QString& total) {
  // The three amounts are stored as given; the total is not worked out from price and VAT here.
  return Insert(
      QStringLiteral("T07TarifasPrecios"), QStringLiteral("IDTarifaPreciosT07"),
      {QStringLiteral("IDCentroT07"), QStringLiteral("DescrTarifaT07"), QStringLiteral("ImporteSinIVAT07"),
       QStringLiteral("TPCIvaT07"), QStringLiteral("ImporteConIVAT07")},
      {centre, QStringLiteral("Tarifa"), Money(price), Money(vat), Money(total)});
}

int SchoolFixture::ReportCard(int course) {
  // Created unlocked.
  return Insert(
      QStringLiteral("T24BoletinesNotas"), QStringLiteral("IDBoletinNotasT24"),
      {QStringLiteral("IDCursoT24"), QStringLiteral("DescrBoletinNotasT24"), QStringLiteral("BloqueadoT24")},
      {course, QStringLiteral("Boletín"), false});
}

int SchoolFixture::Grade(int reportCard, int enrolment) {
  // Only links the enrolment to the report card.
  return Insert(QStringLiteral("T25NotasBoletin"), QStringLiteral("IDNotasBoletinT25"),
                {QStringLiteral("IDBoletinNotasT25"), QStringLiteral("IDMatriculaT25")},
                {reportCard, enrolment});
}

int SchoolFixture::Absence(int enrolment) {
  // Only the enrolment is set.
  return Insert(QStringLiteral("T26FaltasAsistencia"), QStringLiteral("IDFaltaAsistenciaT26"),
                {QStringLiteral("IDMatriculaT26")}, {enrolment});
}

int SchoolFixture::Invoice(int centre, int student, int number) {
  // Student 0 leaves the invoice without a student.
  return Insert(QStringLiteral("T15FacturasCab"), QStringLiteral("IDFacturaCabT15"),
                {QStringLiteral("IDCentroT15"), QStringLiteral("IDAlumnoT15"), QStringLiteral("NumeroT15")},
                {centre, KeyOrNull(student), number});
}

int SchoolFixture::InvoiceLine(int invoice, int enrolment, int conceptKey) {
  // Enrolment and concept are optional links.
  return Insert(QStringLiteral("T16FacturasCue"), QStringLiteral("IDFacturaCueT16"),
                {QStringLiteral("IDFacturaCabT16"), QStringLiteral("IDMatriculaT16"),
                 QStringLiteral("IDConceptoMatriculaT16")},
                {invoice, KeyOrNull(enrolment), KeyOrNull(conceptKey)});
}

int SchoolFixture::Incident(int centre, const QString& field, int id) {
  // `field` names the column that holds `id`, so one helper can link the incident to any record.
  // The text records which column was used.
  return Insert(QStringLiteral("T11Incidencias"), QStringLiteral("IDIncidenciaT11"),
                {QStringLiteral("IDCentroT11"), field, QStringLiteral("IncidenciaT11")},
                {centre, id, QStringLiteral("Incidencia de ") + field});
}

int SchoolFixture::Settlement(int centre, int number) {
  // A settlement header, followed by one body line linked to it; the header's key is returned.
  const int settlement =
      Insert(QStringLiteral("T27LiquidacionesCab"), QStringLiteral("IDLiquidacionCabT27"),
             {QStringLiteral("IDCentroT27"), QStringLiteral("NLiquidacionT27")}, {centre, number});
  Insert(QStringLiteral("T28LiquidacionesCue"), QStringLiteral("IDLiquidacionCueT28"),
         {QStringLiteral("IDLiquidacionCabT28")}, {settlement});
  return settlement;
}

int SchoolFixture::Count(const QString& table, const QString& condition) {
  // An empty condition counts the whole table. Otherwise the condition is pasted after WHERE as
  // written.
  QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + table;
  if (!condition.isEmpty()) sql += QStringLiteral(" WHERE ") + condition;
  return Scalar(sql).toInt();
}

QVariant SchoolFixture::Field(const QString& table, const QString& field, const QString& keyField, int key) {
  // Null when no record has that key.
  return Scalar(QStringLiteral("SELECT ") + field + QStringLiteral(" FROM ") + table +
                QStringLiteral(" WHERE ") + keyField + QLatin1Char('=') + QString::number(key));
}

QString SchoolFixture::MessageOf(const std::function<void()>& action) {
  // Returns the message of an Exception thrown by `action`, or an empty string when nothing was
  // thrown. Other exception types are not caught.
  try {
    action();
  } catch (const Exception& e) {
    return e.Message();
  }
  return QString();
}
