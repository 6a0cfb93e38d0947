#pragma once
// The SMS gateway's addresses and the post with fall-back: each base address in
// order, twice each, until one answers. The six default bases (four over HTTPS, two
// over plain HTTP) may be replaced by the school's own list in the parameter
// "PRM_SMS_Pasarelas" (separated by ";"). Credentials never go over plain HTTP to a
// default address: only a list the school configured may name http addresses.

#include <QString>
#include <QStringList>

#include "App/CodiComu/online/HttpExchange.h"

struct TSmsGatewayPost {
  bool ok = false;
  QString body;
  QString address;  // the address that answered
};

namespace SmsGateway {

inline const QString kPasarelas = QStringLiteral("PRM_SMS_Pasarelas");

QStringList DefaultBases();
// The configured list, else the defaults.
QStringList Bases();
bool Configured();
// The bases a request with credentials may use: the configured list as it is; of
// the defaults only the secure ones.
QStringList UsableBases();

TSmsGatewayPost Post(const QStringList& bases, const QList<THttpField>& fields,
                     int timeoutMs = HttpExchange::kReadTimeoutMs);

// The account web page of the gateway's service.
QString AccountPage();

}  // namespace SmsGateway
