/*
 * Chooses the gateway's base addresses and posts to them. Bases takes the ";"-separated parameter
 * or else the six defaults, and UsableBases keeps only the HTTPS defaults. CredentialBases splits
 * any list into the bases allowed to carry the password and those refused. Post then tries the
 * allowed ones in order.
 */
#include "domain/sms/SmsGateway.h"

#include <QUrl>

#include "platform/zul/TParametres.h"

namespace SmsGateway {

QStringList DefaultBases() {
  return {QStringLiteral("https://api1.sms-pasarela.es/APIv2/"),
          QStringLiteral("https://api2.sms-pasarela.es/APIv2/"),
          QStringLiteral("https://api3.sms-pasarela.es/APIv2/"),
          QStringLiteral("https://api4.sms-pasarela.es/APIv2/"),
          QStringLiteral("http://api1.sms-pasarela.es/APIv2/"),
          QStringLiteral("http://api2.sms-pasarela.es/APIv2/")};
}

// A blank or whitespace-only value counts as not configured. A value made only of ";" counts as
// configured but gives an empty list.
bool Configured() { return !Parametres().AsString(kPasarelas).trimmed().isEmpty(); }

QStringList Bases() {
  if (!Configured()) return DefaultBases();
  QStringList bases;
  for (const QString& base : Parametres().AsString(kPasarelas).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    if (!base.trimmed().isEmpty()) bases << base.trimmed();
  }
  return bases;
}

QStringList UsableBases() {
  if (Configured()) return Bases();
  QStringList secure;
  for (const QString& base : DefaultBases()) {
    // Without a configured list, only the HTTPS defaults are used. A configured list is returned
    // as it is, even with http entries, and CredentialBases refuses those later.
    if (HttpExchange::IsSecure(base)) secure << base;
  }
  return secure;
}

bool CarriesCredentials(const QString& base) {
  if (HttpExchange::IsSecure(base)) return true;
  // Plain http passes only when the address is loopback; any other scheme fails.
  return QUrl(base.trimmed()).scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0 &&
         HttpExchange::IsLoopback(base);
}

QStringList CredentialBases(const QStringList& bases, QStringList& refused) {
  QStringList kept;
  for (const QString& base : bases) {
    if (CarriesCredentials(base))
      kept << base;
    else
      refused << base + QStringLiteral(": sin cifrar (http); la contraseña solo se envía por https");
  }
  return kept;
}

TSmsGatewayPost Post(const QStringList& bases, const QList<THttpField>& fields, const THttpLimits& limits) {
  TSmsGatewayPost post;
  for (const QString& base : bases) {
    // Checked again here, so a caller passing unfiltered bases still sends no password over plain
    // http.
    if (!CarriesCredentials(base)) continue;
    const QString address = base + QStringLiteral("sendsms.php");
    for (int attempt = 0; attempt < 2; ++attempt) {
      const THttpResult result = HttpExchange::PostForm(address, fields, limits);
      if (result.ok) return {true, QString::fromUtf8(result.body), address, {}};
      // Each failure overwrites the error, so after all tries it names the last address. With no
      // usable base at all, the error stays empty.
      post.error = address + QStringLiteral(": ") + result.error;
    }
  }
  return post;
}

QString AccountPage() { return QStringLiteral("https://www.sms-pasarela.es/cuenta"); }

}  // namespace SmsGateway
