#pragma once
// Duplicating a course with its groups, or one group, optionally with their billing
// concepts, their enrolments and the enrolments' concepts. Only active groups and
// enrolments are copied; copied concepts are active; the copies' names start with
// "X". The caller holds the transaction (see DuplicationForm).

class TDataBaseZUL;

namespace Duplication {

// Copies the own concepts (not the inherited ones) of exactly one owner (a group, a
// course or an enrolment: the other two 0) to `nuevo`; returns how many.
int DuplicaConceptos(TDataBaseZUL& db, int grupo, int curso, int matricula, int nuevo);

// Copies the active enrolments of group `viejo` to group `nuevo`, with their own
// concepts when `conceptos` is set; the course's and group's concepts then reach the
// copies through the concept inheritance. Returns how many were copied.
int DuplicaMatriculas(TDataBaseZUL& db, int viejo, int nuevo, bool conceptos);

// Copies the group when it is active (into `nuevoCurso` when above 0, else into its
// own course); returns the copy's key, 0 when the group is inactive or missing.
int DuplicaGrupo(TDataBaseZUL& db, int grupo, int nuevoCurso, bool conceptosGrupo, bool conceptosMatriculas,
                 bool matriculas);

// Copies the course and, when `grupos` is set, its active groups; returns the copy's key.
int DuplicaCurso(TDataBaseZUL& db, int curso, bool conceptosCurso, bool grupos, bool conceptosMatriculas,
                 bool matriculas, bool conceptosGrupos);

}  // namespace Duplication
