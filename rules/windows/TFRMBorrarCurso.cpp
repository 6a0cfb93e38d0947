/*
 * Sets up the course-deletion window through TFRMBorrarOpciones. It supplies the window name,
 * caption, a data-loss warning, the advice to keep the course inactive, and two choices: delete
 * its groups too, or keep groups and enrolments.
 */
#include "rules/windows/TFRMBorrarCurso.h"

TFRMBorrarCurso::TFRMBorrarCurso(QWidget* parent)
    : TFRMBorrarOpciones(QStringLiteral("FRMBorrarCurso"), QStringLiteral("Borrar Curso"),
                         QStringLiteral("Si borra el curso PERDERÁ TODA LA INFORMACIÓN"),
                         QStringLiteral("Es mejor opción tener el curso como NO ACTIVO"),
                         QStringLiteral("Borrar también los grupos del curso"),
                         QStringLiteral("No Borrar los grupos y mantener las matrículas"), parent) {}
