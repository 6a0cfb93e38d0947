#pragma once
// The SMS gateway's addresses and the post with fall-back: each base address in
// order, twice each, until one answers (the network layer never sends a request again
// by itself, so an address is posted to at most twice). The six default bases (four
// over HTTPS, two over plain HTTP) may be replaced by the school's own list in the
// parameter "PRM_SMS_Pasarelas" (separated by ";"). Credentials never go over plain
// HTTP: only to https addresses, or to this machine's own loopback address, whence
// nothing leaves the machine.

#include <QString>
#include <QStringList>

#include "platform/net/HttpExchange.h"

struct TSmsGatewayPost {
  bool ok = false;
  QString body;
  QString address;  // the address that answered
  QString error;    // Spanish, the last address's error when none answered
};

namespace SmsGateway {

inline const QString kPasarelas = QStringLiteral("PRM_SMS_Pasarelas");

QStringList DefaultBases();
// The configured list, else the defaults.
QStringList Bases();
bool Configured();
// The configured list as it is; of the defaults only the secure ones.
QStringList UsableBases();

// Whether a request with the account's password may go to the base: https, or plain
// http to the loopback address.
bool CarriesCredentials(const QString& base);
// The bases that may carry credentials; each one left out is added to `refused` with
// the reason, in Spanish.
QStringList CredentialBases(const QStringList& bases, QStringList& refused);

// Posts to the bases that may carry credentials (any other is never asked).
TSmsGatewayPost Post(const QStringList& bases, const QList<THttpField>& fields,
                     const THttpLimits& limits = {});

// The account web page of the gateway's service.
QString AccountPage();

}  // namespace SmsGateway
