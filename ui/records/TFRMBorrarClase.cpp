/*
 * Builds the group deletion window by passing TFRMBorrarOpciones its names, the warning texts and
 * the two option texts that DeletionChoice lists for a group.
 */
#include "ui/records/TFRMBorrarClase.h"

#include "domain/dispatch/DeletionChoice.h"

// The first listed option becomes radio 1 and the second radio 2, so Choice() follows the list's
// order.
TFRMBorrarClase::TFRMBorrarClase(QWidget* parent)
    : TFRMBorrarOpciones(QStringLiteral("FRMBorrarClase"), QStringLiteral("Borrar Grupo"),
                         QStringLiteral("Si borra el grupo PERDERÁ TODA LA INFORMACIÓN del mismo"),
                         QStringLiteral("Es mejor opción tener el grupo como NO ACTIVO"),
                         DeletionChoice::Options(TDeletionTarget::Group).at(0),
                         DeletionChoice::Options(TDeletionTarget::Group).at(1), parent) {}
