/*
 * Describes the procedure window that a data form opens for sending SMS. Its arguments function
 * reads the five parameters PRM::Argument(1) to PRM::Argument(5), trimmed, and the description
 * tells what each one holds.
 */
#include "domain/sms/SmsProcess.h"

#include "domain/dispatch/TProcessDefinition.h"
#include "platform/zul/TParametres.h"

namespace SmsProcess {

TProcessDefinition Definition() {
  TProcessDefinition process;
  process.window.procedure = kFormularioEnviarSMS;
  process.window.caption = QStringLiteral("Formulario de envío de SMS");
  process.window.checks.grid = true;
  process.window.arguments = [](const TProcedureContext&) {
    QVariantMap arguments;
    // Each argument is keyed by the same name as the parameter it comes from.
    for (int n = 1; n <= 5; ++n)
      arguments.insert(PRM::Argument(n), Parametres().AsString(PRM::Argument(n)).trimmed());
    return arguments;
  };
  process.description = QStringLiteral(
      "PRME01 : Nom de la taula que conté els telèfons\n"
      "PRME02 : Nom del camp \"ID\" de la taula\n"
      "PRME03 : Nom del camp \"Nom\" de la taula\n"
      "PRME04 : Nom del camp \"Telèfon\" a on enviar els missatges\n"
      "PRME05 : Camps addicionals per extreure informació (posats com un "
      "select: \"campt01, (a+b) AS camp2, ...\")");
  process.direct = true;
  return process;
}

}  // namespace SmsProcess
