/*
 * Keeps the gateway password in the desktop's keychain through QtKeychain. RunJob drives each
 * asynchronous job to its end in a local event loop, and TKeychainSecret reads and writes through
 * it. TDesktopSecret decides once, on first use, whether to hand over to the keychain or to the
 * parameter store. Without QtKeychain in the build, the factory returns nullptr.
 */
#include "domain/sms/SmsKeychainSecret.h"

#ifdef LUMA_HAS_KEYCHAIN

#include <qt6keychain/keychain.h>
#include <QEventLoop>

#include "platform/core/Exceptions.h"

namespace {

const QString kService = QStringLiteral("lumaresca");
const QString kKey = QStringLiteral("PRM_SMS_Password");

// Runs a keychain job to its end with the event loop going.
void RunJob(QKeychain::Job& job) {
  // The jobs live on the caller's stack, so they must not delete themselves when they finish.
  job.setAutoDelete(false);
  job.setKey(kKey);
  QEventLoop loop;
  // Connected before start(), so a job that finishes at once still ends the loop; user input is
  // held back while waiting.
  QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
  job.start();
  loop.exec(QEventLoop::ExcludeUserInputEvents);
}

class TKeychainSecret : public TSmsSecretStore {
public:
  QString Read() override {
    QKeychain::ReadPasswordJob job(kService);
    RunJob(job);
    // Any error, including a missing entry, reads as an empty password.
    return job.error() == QKeychain::NoError ? job.textData() : QString();
  }
  void Write(const QString& password) override {
    QKeychain::WritePasswordJob job(kService);
    job.setTextData(password);
    RunJob(job);
    if (job.error() != QKeychain::NoError)
      throw Exception(QStringLiteral("No se pudo guardar la contraseña en el almacén del escritorio: ") +
                      job.errorString());
  }
  QString Where() const override {
    return QStringLiteral(
        "La contraseña del servicio de SMS se guarda en el almacén de contraseñas del escritorio.");
  }
};

// Asks the secret service once, at the first use of the password: the keychain when
// it answers, else the resource file's parameter.
class TDesktopSecret : public TSmsSecretStore {
public:
  QString Read() override { return Store().Read(); }
  void Write(const QString& password) override { Store().Write(password); }
  QString Where() const override { return Store().Where(); }

private:
  TSmsSecretStore& Store() const {
    if (!m_store) {
      QKeychain::ReadPasswordJob probe(kService);
      RunJob(probe);
      // A missing entry still means the service answers. Any other error falls back to the
      // resource file's parameter.
      const bool answers = probe.error() == QKeychain::NoError || probe.error() == QKeychain::EntryNotFound;
      if (answers)
        m_store = std::make_unique<TKeychainSecret>();
      else
        m_store = std::make_unique<TSmsParameterSecret>();
    }
    return *m_store;
  }
  // Mutable so that the const Where() can also make the choice on its first call.
  mutable std::unique_ptr<TSmsSecretStore> m_store;
};

}  // namespace

std::shared_ptr<TSmsSecretStore> DesktopSmsSecretStore() { return std::make_shared<TDesktopSecret>(); }

#else

std::shared_ptr<TSmsSecretStore> DesktopSmsSecretStore() { return nullptr; }

#endif
