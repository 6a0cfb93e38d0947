#pragma once
// Where the gateway password is kept. The desktop plugs the desktop's secret store
// (QtKeychain) when a secret service is running; without a plug the password is a
// parameter of the resource file, and Where() says so to the person.

#include <QString>
#include <memory>

#include "platform/core/Seam.h"

class TSmsSecretStore {
public:
  virtual ~TSmsSecretStore() = default;
  virtual QString Read() = 0;
  virtual void Write(const QString& password) = 0;
  // Spanish: where the password is kept.
  virtual QString Where() const = 0;
};

// The parameter "PRM_SMS_Password", saved with the resource file.
class TSmsParameterSecret : public TSmsSecretStore {
public:
  QString Read() override;
  void Write(const QString& password) override;
  QString Where() const override;
};

Seam<std::shared_ptr<TSmsSecretStore>>& SmsSecretStoreSeam();
// The plugged store, else the parameter.
TSmsSecretStore& SmsSecretStore();
