#pragma once
// Personalised SMS through the gateway, headless: the recipients read from the
// calling table by key, their selection, the checks before sending, and the sending
// in one request for all (the gateway substitutes) or one per recipient (substituted
// here), with the log of the server's answers, the counts, the cost and the balance.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

#include "domain/dispatch/GridKeys.h"
#include "domain/sms/SmsAnswer.h"
#include "domain/sms/SmsText.h"
#include "platform/core/Currency.h"
#include "platform/net/HttpExchange.h"

class TDataBaseZUL;

// The procedure's arguments: table, ID field, name field, phone field, further
// fields in select-list form (may be empty).
struct TSmsSource {
  QString table;
  QString idField;
  QString nameField;
  QString phoneField;
  QString extraFields;
};

struct TDatosAgenda {
  qint32 id = 0;
  QString nom;
  QString numero;  // as stored, trimmed
  bool seleccionat = false;
  bool valid = false;
};

struct TSmsAccount {
  QString usuari;
  QString password;
  QString remitent;
};

// A check before sending that failed: the page to open and the message.
struct TSmsCheck {
  enum class TPage { None, Recipients, Message, Identification };
  TPage page = TPage::None;
  QString message;
};

struct TSmsResult {
  int enviats = 0;
  int noEnviats = 0;
  Currency cost;
  Currency saldo;
  QString error;         // the gateway's errors, one per line
  QString processError;  // what stopped the process
  QStringList excluded;  // recipients left out, with the reason
  bool Complete() const { return enviats > 0 && noEnviats == 0 && processError.isEmpty(); }
};

class TSmsSend {
public:
  // Reads the recipients from db with the procedure's query.
  void Load(TDataBaseZUL& db, const TSmsSource& source, const TArrayOfInteger& ids);

  const QVector<TDatosAgenda>& Destinataris() const { return m_destinataris; }
  const TSmsData& Data() const { return m_dades; }
  // Selects or unselects; an invalid number asks message 2130 first. Returns the
  // resulting state.
  bool Select(int index, bool on);
  QVector<int> Selected() const;
  // The list's text of a recipient ("ERROR ->" before an invalid one).
  QString ListText(int index) const;

  // The characters of the longest personalised message; raises 2136.
  int Caracters(const QString& message) const;
  // The first check that fails, or page None.
  TSmsCheck Check(const QString& message, const TSmsAccount& account) const;

  // Sends after message 2110; false when the person declined. The result and the log
  // stay in the object; ends with message 2120 or 2121 and stores the account.
  bool Send(const QString& message, const TSmsAccount& account);

  const TSmsResult& Resultat() const { return m_result; }
  const QStringList& Log() const { return m_log; }

  // Gateway settings (tests and the command line may change them).
  QStringList bases;  // empty: SmsGateway::UsableBases(); any that may not carry the password is left out
  THttpLimits limits;
  bool perRecipient = false;         // one request per recipient even when one for all would do
  std::function<QDateTime()> clock;  // the log's time; empty: now

private:
  void AddLog(const QString& text, const QString& attached = QString());
  void SendAll(const QString& message, const TSmsAccount& account, const QVector<int>& rows);
  void SendEach(const QString& message, const TSmsAccount& account, const QVector<int>& rows);
  TRespostaSendSMS PostRequest(const QList<THttpField>& fields, int recipients);
  QVector<int> Excluded(QVector<int> rows, bool bulk);
  void Results();

  QStringList m_bases;  // of the send under way: those that may carry the password
  QVector<TDatosAgenda> m_destinataris;
  TSmsData m_dades;
  TSmsResult m_result;
  QStringList m_log;
};

// The account's parameters: user and sender, and the password from its store.
TSmsAccount LoadSmsAccount();
// Stores user and sender (writable parameters), and the password when given.
void StoreSmsAccount(const TSmsAccount& account, bool withPassword);
