/*
 * Registers a single rule for the centres' data object. Before a centre is deleted, it requires a
 * transaction, shows a warning that lists everything deleted with the centre, and then runs
 * DeletionCascades::EliminaCentro on the centre's related data.
 */
#include "rules/CentreRules.h"

#include <QString>

#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"
#include "rules/DataObjects.h"
#include "rules/DeletionCascades.h"
#include "rules/DeletionChoice.h"
#include "rules/EventRules.h"
#include "rules/RecordChecks.h"
#include "rules/RuleDataBase.h"

namespace CentreRules {

void RegisterRules() {
  EventRules::Register(
      TDataSetEvent::BeforeDelete, DataObjects::kCentros, QStringLiteral("EliminaCentro"),
      [](TSQLDataSet& dataSet, int) {
        RecordChecks::ExigeTransaccion(RuleDataBase::Of(dataSet));
        DeletionChoice::Confirma(QStringLiteral(
            "ATENCIÓN:\n\nSi BORRA un centro se eliminarán todos los datos relacionados con él:\n(ALUMNOS, "
            "CURSOS, "
            "GRUPOS, MATRÍCULAS, TARIFAS DE PRECIOS, CONCEPTOS DE COBRO, FACTURAS, INCIDENCIAS...)\n\n¿Está "
            "seguro de que desea BORRAR el CENTRO?"));
        // The centre key is read from the row being deleted, and the cascade starts only after
        // both calls above have returned.
        DeletionCascades::EliminaCentro(
            RuleDataBase::Of(dataSet), dataSet.FieldByName(QStringLiteral("IDCentroT20")).AsInteger(), false);
      });
}

}  // namespace CentreRules
