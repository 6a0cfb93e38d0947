#pragma once
// What goes when a record is deleted: the records that depend on it are deleted or
// detached, in an order that never leaves a reference to a deleted row. None of the
// cascades asks anything; all write on the default database inside the caller's
// transaction. With borrarFila false the record itself stays (a before-delete rule
// leaves it to the form), with true it goes too.

class TDataBaseZUL;

namespace DeletionCascades {

// Invoice lines of the enrolment are unlinked; its incidents, absences, grades and
// concepts go.
void EliminaMatricula(TDataBaseZUL& db, int id, bool borrarFila);

// Students related to it lose the link; its enrolments (with everything of theirs)
// and incidents go; its invoices stay, without the student.
void EliminaAlumno(TDataBaseZUL& db, int id, bool borrarFila);

// Its groups stay without teacher; its incidents go.
void EliminaProfesor(TDataBaseZUL& db, int id, bool borrarFila);

// Its enrolments are deleted (borrarMatriculas) or left inactive without group, each
// with an automatic incident; then the concepts and incidents of the group go.
void EliminaGrupo(TDataBaseZUL& db, int id, bool borrarMatriculas, bool borrarFila);

// Its report cards go; its groups are deleted with their enrolments detached
// (borrarGrupos) or left without course; then its concepts and incidents go.
void EliminaCurso(TDataBaseZUL& db, int id, bool borrarGrupos, bool borrarFila);

// Everything of the centre except its teachers, under a progress state: invoices,
// students, courses, groups, tariffs, incidents and settlements.
void EliminaCentro(TDataBaseZUL& db, int id, bool borrarFila);

void EliminaBoletin(TDataBaseZUL& db, int id, bool borrarFila);
void EliminaIncidencia(TDataBaseZUL& db, int id, bool borrarFila);
void EliminaLiquidacion(TDataBaseZUL& db, int id, bool borrarFila);

// Its lines and incidents go; with reactivarConceptos the concepts billed on it
// become active again.
void EliminaFactura(TDataBaseZUL& db, int id, bool borrarFila, bool reactivarConceptos);

}  // namespace DeletionCascades
