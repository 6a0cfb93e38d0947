/*
 * Holds the one table of the 22 deletion kinds and answers lookups on it: by kind, using the
 * enum's value as the row index; by lumatool name, with a scan; and by edition, leaving out the
 * fullOnly rows in the lite one. Info depends on the rows being in the enum's order. It reads them
 * with at(), which throws std::out_of_range for a value outside 0..21. All hands out a reference
 * to this same table, so every caller sees one shared order, which is also the window's order.
 */
#include "domain/massdeletion/MassDeletionKinds.h"

namespace MassDeletionKinds {

namespace {

using K = TMassDeletionKind;

// Rows must follow the enum's order, since Info finds a kind's row at Index(kind). Eleven rows are
// fullOnly: absences, report cards, grades, settlements and the seven incident kinds. That leaves
// 11 for the lite edition.
constexpr std::array<TMassDeletionKindInfo, kMassDeletionKinds> kKinds{{
    {K::Cursos, "cbBorrarCursos", "BORRAR TODOS LOS CURSOS", "cursos", false},
    {K::Grupos, "cbBorrarGrupos", "BORRAR TODOS LOS GRUPOS", "grupos", false},
    {K::Alumnos, "cbBorrarAlumnos", "BORRAR TODOS LOS ALUMNOS", "alumnos", false},
    {K::Matriculas, "cbBorrarMatriculas", "BORRAR TODAS LAS MATRÍCULAS", "matriculas", false},
    {K::FaltasAsistencia, "cbBorrarFaltasAsistencia", "BORRAR TODAS LAS FALTAS DE ASISTENCIA", "faltas",
     true},
    {K::BoletinesNotas, "cbBorrarBoletinesNotas", "BORRAR TODOS LOS BOLETINES DE NOTAS", "boletines", true},
    {K::NotasBoletines, "cbBorrarNotasBoletines", "BORRAR TODAS LAS NOTAS DE LOS BOLETINES", "notas", true},
    {K::Profesores, "cbBorrarProfesores", "BORRAR TODOS LOS PROFESORES", "profesores", false},
    {K::TarifasPrecios, "cbBorrarTarifasPrecios", "BORRAR TODAS LAS TARIFAS DE PRECIOS", "tarifas", false},
    {K::Liquidaciones, "cbBorrarLiquidaciones", "BORRAR TODAS LAS LIQUIDACIONES", "liquidaciones", true},
    {K::Facturas, "cbBorrarFacturas", "BORRAR TODAS LAS FACTURAS Y ARCHIVOS NORMA 19", "facturas", false},
    {K::Incidencias, "cbBorrarIncidencias", "BORRAR TODAS LAS INCIDENCIAS", "incidencias", true},
    {K::IncidenciasAlumnos, "cbBorrarIncidenciasAlumnos", "BORRAR INCIDENCIAS DE LOS ALUMNOS",
     "incidencias-alumnos", true},
    {K::IncidenciasProfesores, "cbBorrarIncidenciasProfesores", "BORRAR INCIDENCIAS DE LOS PROFESORES",
     "incidencias-profesores", true},
    {K::IncidenciasCursos, "cbBorrarIncidenciasCursos", "BORRAR INCIDENCIAS DE LOS CURSOS",
     "incidencias-cursos", true},
    {K::IncidenciasGrupos, "cbBorrarIncidenciasGrupos", "BORRAR INCIDENCIAS DE LOS GRUPOS",
     "incidencias-grupos", true},
    {K::IncidenciasMatriculas, "cbBorrarIncidenciasMatriculas", "BORRAR INCIDENCIAS DE LAS MATRÍCULAS",
     "incidencias-matriculas", true},
    {K::IncidenciasFacturas, "cbBorrarIncidenciasFacturas", "BORRAR INCIDENCIAS DE LAS FACTURAS",
     "incidencias-facturas", true},
    {K::ConceptosCobro, "cbBorrarConceptosCobro", "BORRAR TODOS LOS CONCEPTOS DE COBRO", "conceptos", false},
    {K::ConceptosCobroMatriculas, "cbBorrarConceptosCobroMatriculas",
     "BORRAR CONCEPTOS DE COBRO DE LAS MATRÍCULAS", "conceptos-matriculas", false},
    {K::ConceptosCobroCursos, "cbBorrarConceptosCobroCursos", "BORRAR CONCEPTOS DE COBRO DE LOS CURSOS",
     "conceptos-cursos", false},
    {K::ConceptosCobroGrupos, "cbBorrarConceptosCobroGrupos", "BORRAR CONCEPTOS DE COBRO DE LOS GRUPOS",
     "conceptos-grupos", false},
}};

}  // namespace

const std::array<TMassDeletionKindInfo, kMassDeletionKinds>& All() { return kKinds; }

const TMassDeletionKindInfo& Info(TMassDeletionKind kind) { return kKinds.at(Index(kind)); }

QString Caption(TMassDeletionKind kind) { return QString::fromUtf8(Info(kind).caption); }

// Linear scan over the 22 rows. The names are distinct, so at most one row matches.
std::optional<TMassDeletionKind> FromName(const QString& name) {
  for (const TMassDeletionKindInfo& info : kKinds) {
    // Surrounding spaces and case are ignored. For example, " Cursos " matches "cursos" and yields
    // TMassDeletionKind::Cursos.
    if (name.trimmed().compare(QLatin1String(info.name), Qt::CaseInsensitive) == 0) return info.kind;
  }
  // An unknown name, or an empty one, matches no row.
  return std::nullopt;
}

// In the full edition every kind is offered. In the lite one only kinds with fullOnly false are
// offered: Cursos is offered, Liquidaciones is not.
bool IsOffered(TMassDeletionKind kind, bool lite) { return !lite || !Info(kind).fullOnly; }

// Walks the table, so the result keeps the window's order: 22 kinds in the full edition, 11 in the
// lite one.
std::vector<TMassDeletionKind> Offered(bool lite) {
  std::vector<TMassDeletionKind> kinds;
  for (const TMassDeletionKindInfo& info : kKinds) {
    if (IsOffered(info.kind, lite)) kinds.push_back(info.kind);
  }
  return kinds;
}

}  // namespace MassDeletionKinds
