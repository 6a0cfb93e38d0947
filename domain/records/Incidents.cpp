/*
 * Writes automatic incidents into T11Incidencias through CreaRegistre, one row per call, each
 * marked automatic and stamped with the current date as both creation and resolution time.
 * RegistraIncidencia checks its keys against one centre before writing. RegistraIncidenciaFactura
 * takes the centre from the invoice instead. Both return at once in the lite edition, so callers
 * need not test it.
 */
#include "domain/records/Incidents.h"

#include <QStringList>
#include <QVariantList>

#include "domain/dispatch/RulesEdition.h"
#include "domain/records/CentreLookups.h"
#include "platform/core/DayDate.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Variants.h"
#include "platform/zul/sql/SqlBuilders.h"

namespace Incidents {

namespace {

// Keys of 0 or below are stored as null: KeyOrNull(0) gives null and KeyOrNull(12) gives 12.
QVariant KeyOrNull(int id) { return id > 0 ? QVariant(id) : Var::Null(); }

}  // namespace

void RegistraIncidencia(TDataBaseZUL& db, int centro, int curso, int grupo, const QString& texto,
                        const QString& titulo, int profesor, int alumno, int matricula) {
  if (RulesEdition::Lite()) return;  // the lite edition keeps no incidents
  // The check comes before any write, so keys of mixed centres leave no row.
  if (!CentreLookups::MismoCentro(db, centro, curso, grupo, 0, 0, matricula, alumno))
    throw Exception(QStringLiteral("Algunos valores pertenecen a CENTROS DISTINTOS"));
  const QVariant now = Var::FromDate(DayDate::Now());
  // The type is left null, the automatic and resolved flags are set to true, and both times are
  // set to the same current date.
  CreaRegistre(
      db, QStringLiteral("T11Incidencias"),
      {QStringLiteral("IDCentroT11"), QStringLiteral("IDCursoT11"), QStringLiteral("IDGrupoT11"),
       QStringLiteral("IDMatriculaT11"), QStringLiteral("IDAlumnoT11"), QStringLiteral("IDProfesorT11"),
       QStringLiteral("IDTipoIncidenciaT11"), QStringLiteral("AutomaticaT11"),
       QStringLiteral("IncidenciaT11"), QStringLiteral("ResueltaT11"), QStringLiteral("TituloT11"),
       QStringLiteral("DiaHoraT11"), QStringLiteral("DiaHoraResolucionT11")},
      {KeyOrNull(centro), KeyOrNull(curso), KeyOrNull(grupo), KeyOrNull(matricula), KeyOrNull(alumno),
       KeyOrNull(profesor), Var::Null(), true, texto, true, titulo, now, now});
}

void RegistraIncidenciaFactura(TDataBaseZUL& db, int factura, const QString& titulo, const QString& texto,
                               bool resuelta) {
  if (RulesEdition::Lite()) return;
  const QVariant now = Var::FromDate(DayDate::Now());
  // A centre of 0 or below from the invoice is stored as null, and the student and type stay null;
  // the resolved flag follows `resuelta`, yet the resolution time is set to now either way.
  CreaRegistre(
      db, QStringLiteral("T11Incidencias"),
      {QStringLiteral("IDCentroT11"), QStringLiteral("IDFacturaCabT11"), QStringLiteral("IDAlumnoT11"),
       QStringLiteral("IDTipoIncidenciaT11"), QStringLiteral("AutomaticaT11"),
       QStringLiteral("IncidenciaT11"), QStringLiteral("ResueltaT11"), QStringLiteral("TituloT11"),
       QStringLiteral("DiaHoraT11"), QStringLiteral("DiaHoraResolucionT11")},
      {KeyOrNull(CentreLookups::CentroDeFactura(db, factura)), KeyOrNull(factura), Var::Null(), Var::Null(),
       true, texto, resuelta, titulo, now, now});
}

}  // namespace Incidents
