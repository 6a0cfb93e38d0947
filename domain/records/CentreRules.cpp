/*
 * Registers the centres' single before-delete rule. It requires a transaction, asks for
 * confirmation, and then runs the centre cascade with borrarFila false, so the form itself deletes
 * the centre row once the dependents are gone.
 */
#include "domain/records/CentreRules.h"

#include <QString>

#include "domain/dispatch/DataObjects.h"
#include "domain/dispatch/DeletionChoice.h"
#include "domain/dispatch/EventRules.h"
#include "domain/dispatch/RecordChecks.h"
#include "domain/dispatch/RuleDataBase.h"
#include "domain/records/DeletionCascades.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"

namespace CentreRules {

void RegisterRules() {
  EventRules::Register(
      TDataSetEvent::BeforeDelete, DataObjects::kCentros, QStringLiteral("EliminaCentro"),
      [](TSQLDataSet& dataSet, int) {
        // The transaction is required before the question and before any of the cascade's many
        // writes.
        RecordChecks::ExigeTransaccion(RuleDataBase::Of(dataSet));
        DeletionChoice::Confirma(QStringLiteral(
            "ATENCIÓN:\n\nSi BORRA un centro se eliminarán todos los datos relacionados con él:\n(ALUMNOS, "
            "CURSOS, "
            "GRUPOS, MATRÍCULAS, TARIFAS DE PRECIOS, CONCEPTOS DE COBRO, FACTURAS, INCIDENCIAS...)\n\n¿Está "
            "seguro de que desea BORRAR el CENTRO?"));
        // The id comes from IDCentroT20 of the row about to be deleted.
        DeletionCascades::EliminaCentro(
            RuleDataBase::Of(dataSet), dataSet.FieldByName(QStringLiteral("IDCentroT20")).AsInteger(), false);
      });
}

}  // namespace CentreRules
