#pragma once
// The registered procedures of the "Dar de Alta" / "Dar de Baja" buttons:
// "CAMBIO_ACTIVO_CENTRO", "CAMBIO_ACTIVO_CURSO", "CAMBIO_ACTIVA_CLASE",
// "CAMBIO_ACTIVA_MATRICULA", "CAMBIO_ACTIVO_PROFESOR" and "CAMBIO_ACTIVO_ALUMNO".
// Each asks first (No is the default), runs its cascade on the calling query's
// record in one transaction, and keeps the work only when the person accepts the
// result at the end.

namespace ActivationProcedures {

// Plugs the six bodies into their registered names.
void RegisterRules();

}  // namespace ActivationProcedures
