/*
 * Builds the course deletion window by passing TFRMBorrarOpciones its names, the warning texts and
 * the two option texts that DeletionChoice lists for a course.
 */
#include "ui/records/TFRMBorrarCurso.h"

#include "domain/dispatch/DeletionChoice.h"

// Options(...).at(0) becomes radio 1 and at(1) radio 2, so Choice() numbers follow that list.
TFRMBorrarCurso::TFRMBorrarCurso(QWidget* parent)
    : TFRMBorrarOpciones(QStringLiteral("FRMBorrarCurso"), QStringLiteral("Borrar Curso"),
                         QStringLiteral("Si borra el curso PERDERÁ TODA LA INFORMACIÓN"),
                         QStringLiteral("Es mejor opción tener el curso como NO ACTIVO"),
                         DeletionChoice::Options(TDeletionTarget::Course).at(0),
                         DeletionChoice::Options(TDeletionTarget::Course).at(1), parent) {}
