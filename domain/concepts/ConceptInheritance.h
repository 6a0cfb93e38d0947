#pragma once
// Billing concepts of a course or a group reach every active enrolment of it as
// inherited copies that follow their parent (price, units, VAT, months), while each
// copy keeps its own active flag, discount and comments.

class TDataBaseZUL;

namespace ConceptInheritance {

// Creates the missing copies of the course's (curso > 0) and the group's (grupo > 0)
// concepts in their active enrolments, the missing grade rows of the course's report
// cards, then refreshes the copies from their parents.
void AplicaConceptos(TDataBaseZUL& db, int curso, int grupo);

// Copies the parents' values into the inherited concepts: those of one parent
// (concepto > 0), else of the active enrolments of an active group (grupo > 0), else
// of every inherited concept (curso not above 0), else of the course's active groups.
void ActualizaHeredados(TDataBaseZUL& db, int curso, int grupo, int concepto);

// Deletes the inherited concepts whose enrolment is no longer in their parent's
// course or group (an enrolment without a group is in none), and the grade rows of
// report cards of another course.
void EliminaHeredadosIncorrectos(TDataBaseZUL& db);

}  // namespace ConceptInheritance
