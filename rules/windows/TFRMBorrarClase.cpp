/*
 * Sets up the group-deletion window through TFRMBorrarOpciones. It supplies the window name,
 * caption, a data-loss warning, the advice to keep the group inactive, and two enrolment choices:
 * delete them or make them inactive.
 */
#include "rules/windows/TFRMBorrarClase.h"

TFRMBorrarClase::TFRMBorrarClase(QWidget* parent)
    : TFRMBorrarOpciones(QStringLiteral("FRMBorrarClase"), QStringLiteral("Borrar Grupo"),
                         QStringLiteral("Si borra el grupo PERDERÁ TODA LA INFORMACIÓN del mismo"),
                         QStringLiteral("Es mejor opción tener el grupo como NO ACTIVO"),
                         QStringLiteral("Borrar también las matrículas de este grupo"),
                         QStringLiteral("No Borrar las matrículas, pero colocarlas como NO ACTIVAS"),
                         parent) {}
