/*
 * Reads the update check's framework parameters, with defaults for the ones that are absent, and
 * writes them from the dialog or the first-time answer. It also copies the proxy parameters into
 * HttpExchange.
 */
#include "services/online/UpdateSettings.h"

#include <QFileInfo>

#include "platform/core/Exceptions.h"
#include "platform/net/HttpExchange.h"
#include "platform/os/ExecutableFolder.h"
#include "platform/zul/TParametres.h"
#include "shell/catalogue/CCTranslate.h"

namespace UpdateSettings {

QString DefaultServiceUrl() { return QStringLiteral("https://actualizaciones.lumaresca.es/"); }

int Days() { return Parametres().AsInteger(kDias, 7); }
bool AlertOnUpdate() { return Parametres().AsBoolean(kAlertOnUpdate, true); }

bool FirstTimeAnswered() { return Parametres().AsBoolean(kPreguntado, false); }

void StoreFirstTimeAnswer(bool online) {
  TParametres& p = Parametres();
  // Going online keeps a positive Days or falls back to 7. Declining stores 0, which
  // ZULUpdate::Due treats as never due.
  p.AddParam(kDias, online ? (Days() > 0 ? Days() : 7) : 0, true);
  p.AddParam(kPreguntado, true, true);
}

QString ServiceUrl() {
  const QString url = Parametres().AsString(kServicio).trimmed();
  return url.isEmpty() ? DefaultServiceUrl() : url;
}

QString UpdaterPath() {
  const QString path = ExecutableFolder::File(QStringLiteral("lumaupdate"));
  return QFileInfo::exists(path) ? path : QString();
}

void ApplyProxy() {
  if (!Parametres().AsBoolean(kUsarProxy)) {
    // With no proxy, the server is set to empty and the port to 0.
    HttpExchange::SetProxy(QString(), 0);
    return;
  }
  HttpExchange::SetProxy(Parametres().AsString(kProxyServer), Parametres().AsInteger(kProxyPort));
}

void Store(bool useProxy, const QString& server, const QString& portText, bool alert, int days) {
  int port = 0;
  if (useProxy) {
    bool ok = false;
    port = portText.trimmed().toInt(&ok);
    // Both checks run before any parameter is written, so a wrong port or an empty server leaves
    // every setting as it was.
    if (!ok || port <= 0) throw Exception(ccTranslate(2006));
    if (server.trimmed().isEmpty()) throw Exception(ccTranslate(2007));
  }
  TParametres& p = Parametres();
  const auto set = [&p](const QString& name, const QVariant& value) { p.AddParam(name, value, true); };
  set(kUsarProxy, useProxy);
  set(kProxyServer, useProxy ? server.trimmed() : QString());
  set(kProxyPort, port);
  set(kAlertOnUpdate, alert);
  set(kDias, days);
  set(kPreguntado, true);
  ApplyProxy();
}

}  // namespace UpdateSettings
