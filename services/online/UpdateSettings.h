#pragma once
// The update check's settings, framework parameters kept in the resource file: the
// days between automatic checks, the question before updating, the proxy, and the
// update service's address (a school or a test may point it elsewhere).

#include <QString>

namespace UpdateSettings {

inline const QString kDias = QStringLiteral("ZULUpdate_Dias");
inline const QString kAlertOnUpdate = QStringLiteral("ZULUpdate_AlertOnUpdate");
inline const QString kUsarProxy = QStringLiteral("ZonaUsuarios_UsarProxy");
inline const QString kProxyServer = QStringLiteral("ZonaUsuarios_ProxyServer");
inline const QString kProxyPort = QStringLiteral("ZonaUsuarios_ProxyPort");
inline const QString kServicio = QStringLiteral("ZULUpdate_Servicio");
// The first-time question was answered (or the settings were saved): never asked again.
inline const QString kPreguntado = QStringLiteral("ZULUpdate_Preguntado");

QString DefaultServiceUrl();

int Days();            // 7 by default
bool AlertOnUpdate();  // true by default
QString ServiceUrl();  // the parameter, else the default
// The updater program beside the programs ("lumaupdate"), empty when it is not there.
QString UpdaterPath();

// Whether the first-time question was answered or the settings were saved once.
bool FirstTimeAnswered();
// Keeps the first-time answer: checking online every week, or never ("Nunca" in the
// settings window, where the person changes it).
void StoreFirstTimeAnswer(bool online);

// Copies the proxy parameters into the process-wide proxy (start-up).
void ApplyProxy();

// Stores the dialog's values, copies the proxy and marks the five parameters writable;
// the first-time question counts as answered.
// Raises message 2006 or 2007 for a wrong proxy when it is used.
void Store(bool useProxy, const QString& server, const QString& portText, bool alert, int days);

}  // namespace UpdateSettings
