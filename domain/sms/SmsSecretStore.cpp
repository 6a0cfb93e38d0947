/*
 * Stores the password as a plain parameter of the resource file and chooses the store in use:
 * whatever the seam holds when that is non-null, else one function-static parameter store.
 */
#include "domain/sms/SmsSecretStore.h"

#include "platform/zul/TParametres.h"

namespace {
const QString kPassword = QStringLiteral("PRM_SMS_Password");
}

QString TSmsParameterSecret::Read() { return Parametres().AsString(kPassword); }

void TSmsParameterSecret::Write(const QString& password) { Parametres().AddParam(kPassword, password, true); }

QString TSmsParameterSecret::Where() const {
  return QStringLiteral(
      "La contraseña del servicio de SMS se guarda sin cifrar en el archivo de recursos del "
      "programa (no hay ningún almacén de contraseñas del escritorio en marcha).");
}

Seam<std::shared_ptr<TSmsSecretStore>>& SmsSecretStoreSeam() {
  static Seam<std::shared_ptr<TSmsSecretStore>> seam("SmsSecretStore");
  return seam;
}

TSmsSecretStore& SmsSecretStore() {
  static TSmsParameterSecret parameter;
  // The seam is checked on every call, so a store plugged in later takes over at once.
  if (const auto& plugged = SmsSecretStoreSeam().Get()) return *plugged;
  return parameter;
}
