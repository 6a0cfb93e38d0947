/*
 * Keeps the check boxes of the mass deletion window consistent and turns them into a deletion
 * request. Pulsa records a click, asking for confirmation before teachers are chosen, and then
 * Bloquea recomputes the locked boxes from kRules. Seleccion lists the checked kinds the window
 * offers, and Borrar deletes them for the current centre. Box arrays are taken and returned by
 * value, so callers replace their copy with the result.
 */
#include "domain/massdeletion/MassDeletion.h"

#include <initializer_list>

#include "domain/records/CurrentCentre.h"
#include "domain/records/RuleSeams.h"
#include "platform/core/Dialogs.h"

namespace MassDeletion {

namespace {

using K = TMassDeletionKind;

struct TLockRule {
  K when;
  std::initializer_list<K> locks;
};

// In the order they are applied.
const TLockRule kRules[] = {
    {K::Cursos, {K::Grupos, K::BoletinesNotas, K::ConceptosCobro, K::IncidenciasCursos}},
    {K::Grupos, {K::Matriculas, K::IncidenciasGrupos, K::ConceptosCobroGrupos}},
    {K::Alumnos, {K::Matriculas, K::IncidenciasAlumnos}},
    {K::Matriculas,
     {K::NotasBoletines, K::FaltasAsistencia, K::IncidenciasMatriculas, K::ConceptosCobroMatriculas}},
    {K::Facturas, {K::IncidenciasFacturas}},
    {K::Profesores, {K::IncidenciasProfesores}},
    {K::ConceptosCobro, {K::ConceptosCobroMatriculas, K::ConceptosCobroCursos, K::ConceptosCobroGrupos}},
    {K::Incidencias,
     {K::IncidenciasAlumnos, K::IncidenciasMatriculas, K::IncidenciasProfesores, K::IncidenciasCursos,
      K::IncidenciasGrupos, K::IncidenciasFacturas}},
    {K::BoletinesNotas, {K::NotasBoletines}},
};

TMassDeletionBox& Box(TMassDeletionBoxes& boxes, K kind) { return boxes[MassDeletionKinds::Index(kind)]; }

}  // namespace

TMassDeletionBoxes Bloquea(TMassDeletionBoxes boxes) {
  // All locks are cleared first, so unchecking a kind frees what only it locked, while a box named
  // by two rules stays locked while either rule's kind is checked.
  for (TMassDeletionBox& box : boxes) box.locked = false;
  for (const TLockRule& rule : kRules) {
    if (!Box(boxes, rule.when).Checked()) continue;
    for (K kind : rule.locks) Box(boxes, kind).locked = true;
  }
  return boxes;
}

QString AskTeachers() {
  return QString::fromUtf8(
      "Se dispone a borrar TODOS LOS PROFESORES!\nRecuerde que LOS PROFESORES SON COMUNES A TODOS LOS "
      "CENTROS.\n\n¿Está seguro de que quiere hacerlo?");
}

TMassDeletionBoxes Pulsa(TMassDeletionBoxes boxes, K kind, bool checked) {
  TMassDeletionBox& box = Box(boxes, kind);
  // A click on a locked box is ignored: the box keeps its state and the locks are not recomputed.
  if (box.locked) return boxes;
  box.chosen = checked;
  if (kind == K::Profesores && checked)
    box.chosen = Dialogs::AskYesNo(AskTeachers(), TDialogIcon::Question, dbNo);
  return Bloquea(boxes);
}

std::vector<K> Seleccion(const TMassDeletionBoxes& boxes, bool lite) {
  std::vector<K> kinds;
  // The result follows the order of Offered(lite), and a checked kind not offered in lite mode is
  // left out.
  for (K kind : MassDeletionKinds::Offered(lite)) {
    if (boxes[MassDeletionKinds::Index(kind)].Checked()) kinds.push_back(kind);
  }
  return kinds;
}

QStringList Borrar(TDataBaseZUL& db, const TMassDeletionBoxes& boxes, bool lite) {
  RuleSeams::RequireCurrentCentre();
  return BorraDatosCentro(db, CurrentCentre::CentroActual(), Seleccion(boxes, lite));
}

}  // namespace MassDeletion
