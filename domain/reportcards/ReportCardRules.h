#pragma once
// The rules of the report-card forms: a locked card and its grades cannot change, a
// new card gets a grade row for every enrolment of its course, a card's grades go
// with it, the lock button follows the card, and the grade form's selectors offer
// each concept's possible values.

class TZULForm;

class TDataBaseZUL;

namespace ReportCardRules {

// "El boletín de notas está BLOQUEADO..." when the card is locked (a missing card passes).
void ExigeBoletinDesbloqueado(TDataBaseZUL& db, int idBoletin);
// "La matrícula no está activa..." unless the enrolment exists and is active.
void ExigeMatriculaDeNotaActiva(TDataBaseZUL& db, int idMatricula);
// The selectors "ZULdbcbValorConc1" to 8 of the form from the card's concepts.
void PrepareGradeSelectors(TDataBaseZUL& db, TZULForm& form, int idBoletin);

void RegisterRules();

}  // namespace ReportCardRules
