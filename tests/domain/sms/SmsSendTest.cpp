// Sending through loopback gateways: the exact fields of one request for all and of
// one request per recipient, the fall-back over addresses, the log and the counts.
#include <gtest/gtest.h>

#include "domain/sms/SmsGateway.h"
#include "domain/sms/SmsSecretStore.h"
#include "domain/sms/SmsSend.h"
#include "platform/zul/TParametres.h"
#include "shell/catalogue/CCTranslate.h"
#include "shell/progress/Progress.h"
#include "shell/progress/TSplash.h"
#include "tests/domain/SchoolFixture.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

// The request's fields as "name=value", in order.
QStringList Fields(const TLoopbackRequest& request) {
  QStringList fields;
  for (const auto& [name, value] : MultipartFields(request)) fields << name + QLatin1Char('=') + value;
  return fields;
}

QStringList Texts(std::initializer_list<QString> texts) { return QStringList(texts); }

// Holds the stored password in a plain member so a test can see whether a send saved it or left it
// empty; the fixture plugs it in through SmsSecretStoreSeam.
class TMemorySecret : public TSmsSecretStore {
public:
  QString Read() override { return value; }
  void Write(const QString& password) override { value = password; }
  QString Where() const override { return QStringLiteral("en memoria"); }
  QString value;
};

class SmsSendTest : public SchoolFixture {
protected:
  // The students are added as Carmen, Alberto and Beatriz, so ids[0], ids[1] and ids[2] are them
  // in that order, while the list shows them by name; Beatriz's number is one the phone check
  // rejects. The clock is fixed so every log line carries a known timestamp.
  SmsSendTest() {
    const int centre = Centre();
    WorkInCentre(centre);
    ids << AddStudent(centre, "Carmen", "612345678") << AddStudent(centre, "Alberto", "+34 699 000 111")
        << AddStudent(centre, "Beatriz", "912345678");
    send.clock = [] { return QDateTime(QDate(2026, 12, 13), QTime(9, 5, 7)); };
  }
  int AddStudent(int centre, const char* name, const char* phone) {
    const int id = Student(centre);
    db.ExecuteSQL(QStringLiteral("UPDATE T01Alumnos SET NombreCompletoT01 = '%1', Telf1T01 = '%2' WHERE "
                                 "IDAlumnoT01 = %3")
                      .arg(QLatin1String(name), QLatin1String(phone))
                      .arg(id));
    return id;
  }
  // The recipients come from T01Alumnos by id, name and phone; `extra` adds select columns, and
  // the column count decides how the request is built, as the refused-account test shows.
  void Load(const QString& extra = QString()) {
    send.Load(db,
              {QStringLiteral("T01Alumnos"), QStringLiteral("IDAlumnoT01"),
               QStringLiteral("NombreCompletoT01"), QStringLiteral("Telf1T01"), extra},
              ids);
  }
  static TLoopbackReply Answer(const QByteArray& body) { return TLoopbackReply{200, body}; }

  TArrayOfInteger ids;
  TSmsSend send;
  // The dialogs scope supplies scripted answers and records questions, notices and errors; the
  // Scoped member puts the in-memory store behind the seam for the fixture's lifetime.
  ScriptedDialogs::Scope dialogs;
  std::shared_ptr<TMemorySecret> secret = std::make_shared<TMemorySecret>();
  Seam<std::shared_ptr<TSmsSecretStore>>::Scoped plugged{SmsSecretStoreSeam(), secret};
  const TSmsAccount account{QStringLiteral("escuela"), QStringLiteral("clave"), QStringLiteral("Academia")};
};

// Only recipients whose phone passes the check start selected, so indices 0 and 2 are selected and
// Beatriz is shown with an error mark; answering No to the question keeps her out.
TEST_F(SmsSendTest, RecipientsInNameOrderWithTheirNumbersChecked) {
  Load();
  ASSERT_EQ(send.Destinataris().size(), 3);
  EXPECT_EQ(send.ListText(0), QStringLiteral("Alberto (+34 699 000 111)"));
  EXPECT_EQ(send.ListText(2), QStringLiteral("Carmen (612345678)"));
  EXPECT_EQ(send.ListText(1), QStringLiteral("ERROR ->Beatriz (912345678)"));
  EXPECT_EQ(send.Selected(), (QVector<int>{0, 2}));
  dialogs->Answer(dbNo);  // message 2130
  EXPECT_FALSE(send.Select(1, true));
  EXPECT_EQ(dialogs->questions.back().text, ccTranslate(2130));
  EXPECT_EQ(send.Data().Headers(),
            (QStringList{QStringLiteral("IDAlumnoT01"), QStringLiteral("NombreCompletoT01"),
                         QStringLiteral("Telf1T01")}));
}

// With three columns all recipients go in one request: each column's values are joined with "|" in
// list order, Alberto before Carmen and so ids[1] before ids[0], the numbers are joined with ",",
// and the placeholder is rewritten to the field's own case.
TEST_F(SmsSendTest, OneRequestForAllWithTheFieldsInOrder) {
  LoopbackHttpServer gateway([](const TLoopbackRequest&) { return Answer("0|OK|1|0.05|12.5"); });
  // The gateway list comes from the kPasarelas parameter; its base already ends in APIv2/, and the
  // request goes to sendsms.php under it.
  Parametres().AddParam(SmsGateway::kPasarelas, gateway.BaseUrl() + QStringLiteral("APIv2/"));
  Load();
  dialogs->Answer(dbYes);  // message 2110
  ASSERT_TRUE(send.Send(QStringLiteral("Hola {nombrecompletot01}"), account));
  ASSERT_EQ(gateway.Requests().size(), 1);
  EXPECT_EQ(gateway.Requests()[0].target, "/APIv2/sendsms.php");
  EXPECT_EQ(Fields(gateway.Requests()[0]),
            Texts({QStringLiteral("username=escuela"), QStringLiteral("password=clave"),
                   QStringLiteral("remitente=Academia"), QStringLiteral("var1=%1|%2").arg(ids[1]).arg(ids[0]),
                   QStringLiteral("var2=Alberto|Carmen"), QStringLiteral("var3=+34 699 000 111|612345678"),
                   QStringLiteral("replace_vars={IDAlumnoT01}|{NombreCompletoT01}|{Telf1T01}"),
                   QStringLiteral("destino=+34 699 000 111,612345678"),
                   QStringLiteral("mensaje=Hola {NombreCompletoT01}")}));
  EXPECT_EQ(send.Resultat().enviats, 2);
  EXPECT_EQ(send.Log(), (QStringList{QStringLiteral("13/12/2026 09:05:07 Enviando 2 SMS"),
                                     QStringLiteral("13/12/2026 09:05:07 SMS enviados: 2"),
                                     QStringLiteral("13/12/2026 09:05:07 Coste del envío: 0.05"),
                                     QStringLiteral("13/12/2026 09:05:07 Saldo restante: 12.5 *"),
                                     QStringLiteral("   ") + ccTranslate(2117),
                                     QStringLiteral("13/12/2026 09:05:07 Fin del proceso de envío")}));
  EXPECT_EQ(dialogs->notices, QStringList{ccTranslateFmt(2120, {QStringLiteral("2")})});
  // After a complete send the password is in the secret store and the user name in the parameters,
  // while no password parameter is written.
  EXPECT_EQ(secret->value, QStringLiteral("clave"));  // kept after a complete send only
  EXPECT_EQ(Parametres().AsString(QStringLiteral("PRM_SMS_UserName")), QStringLiteral("escuela"));
  EXPECT_FALSE(Parametres().ParamExists(QStringLiteral("PRM_SMS_Password")));
}

// Only one recipient is loaded; the request then carries just the five fixed fields, with the text
// personalised before sending, even from a placeholder written in upper case.
TEST_F(SmsSendTest, OneRequestPerRecipientWithTheTextSubstitutedHere) {
  LoopbackHttpServer gateway([](const TLoopbackRequest&) { return Answer("0|OK|1|0.05|10"); });
  send.bases = {gateway.BaseUrl()};
  ids = {ids[0]};
  Load();
  dialogs->Answer(dbYes);
  ASSERT_TRUE(send.Send(QStringLiteral("Hola {NOMBRECOMPLETOT01}"), account));
  ASSERT_EQ(gateway.Requests().size(), 1);
  EXPECT_EQ(Fields(gateway.Requests()[0]),
            Texts({QStringLiteral("username=escuela"), QStringLiteral("password=clave"),
                   QStringLiteral("remitente=Academia"), QStringLiteral("destino=612345678"),
                   QStringLiteral("mensaje=Hola Carmen")}));
}

// More than eight columns: one request per recipient; a refused account stops the rest.
TEST_F(SmsSendTest, AnAccountRefusedStopsTheRemainingRecipients) {
  // The first request is accepted and the second gets code 3, which stops the sending: nine
  // columns, three from the fixture plus six extra, give one request per recipient, so two
  // requests are made, one message is sent and the other two count as not sent.
  int served = 0;
  LoopbackHttpServer gateway([&served](const TLoopbackRequest&) {
    return Answer(++served == 1 ? "0|OK|1|0.05|10" : "3|cuenta bloqueada|0|0|0");
  });
  send.bases = {gateway.BaseUrl()};
  Load(
      QStringLiteral("CodigoT01 AS c1, CodigoT01 AS c2, CodigoT01 AS c3, CodigoT01 AS c4, CodigoT01 AS c5, "
                     "CodigoT01 AS c6"));
  // Two scripted answers are queued: the first for the question that selecting Beatriz raises, the
  // second for the confirmation Send asks for.
  dialogs->Answer(dbYes);  // 2130 for Beatriz
  send.Select(1, true);
  dialogs->Answer(dbYes);  // 2110
  ASSERT_TRUE(send.Send(QStringLiteral("Hola"), account));
  EXPECT_EQ(gateway.Requests().size(), 2);
  EXPECT_EQ(send.Resultat().enviats, 1);
  EXPECT_EQ(send.Resultat().noEnviats, 2);
  EXPECT_TRUE(send.Log().contains(QStringLiteral("   2/3 - USUARIO/PASSWORD INCORRECTO: cuenta bloqueada")));
  EXPECT_TRUE(send.Log().contains(QStringLiteral("13/12/2026 09:05:07 Error en el proceso:")));
  EXPECT_EQ(dialogs->errors, QStringList{ccTranslateFmt(2121, {QStringLiteral("1"), QStringLiteral("2")})});
  // The sending was not complete, so the password is not kept.
  EXPECT_TRUE(secret->value.isEmpty());
  ASSERT_NE(ProgressInstance(), nullptr);
  EXPECT_TRUE(ProgressInstance()->Levels().empty());  // both levels closed after the stop
}

// After the dead address, and two posts to the silent one that each time out at 300 ms, the third
// address takes the single request for both recipients.
TEST_F(SmsSendTest, FallsBackAfterTwoFailuresOrTimeOutsOfAnAddress) {
  LoopbackHttpServer silent([](const TLoopbackRequest&) { return TLoopbackReply{200, {}, true}; });
  LoopbackHttpServer good([](const TLoopbackRequest&) { return Answer("0|OK|1|0.05|10"); });
  send.bases = {LoopbackHttpServer::DeadUrl(), silent.BaseUrl(), good.BaseUrl()};
  send.limits.readTimeoutMs = 300;
  Load();
  dialogs->Answer(dbYes);
  ASSERT_TRUE(send.Send(QStringLiteral("Hola"), account));
  EXPECT_EQ(silent.Requests().size(), 2);
  EXPECT_EQ(good.Requests().size(), 1);
  EXPECT_EQ(send.Resultat().enviats, 2);
}

// Each address is posted to twice at most, whatever its fault: a connection closed
// once the request is read (which the network layer would post again), no answer, or
// an answer trickling byte by byte past the deadline. Every post may be an SMS paid for.
TEST_F(SmsSendTest, AFaultyAddressIsPostedToTwiceAtMost) {
  // The trickled reply is 64 bytes at 40 ms each, about 2.5 s, far past the 800 ms deadline, while
  // each byte arrives within the 300 ms read timeout.
  const TLoopbackReply faults[] = {
      TLoopbackReply::Dropped(),                                             // closes without an answer
      {200, {}, true},                                                       // never answers
      TLoopbackReply::Trickled("0|OK|1|0.05|10" + QByteArray(50, ' '), 40),  // one byte every 40 ms
  };
  // Each fault gets fresh servers and a fresh TSmsSend, so the request counts start at zero.
  for (const TLoopbackReply& fault : faults) {
    LoopbackHttpServer first([fault](const TLoopbackRequest&) { return fault; });
    LoopbackHttpServer second([fault](const TLoopbackRequest&) { return fault; });
    TSmsSend sending;
    sending.bases = {first.BaseUrl(), second.BaseUrl()};
    sending.limits.readTimeoutMs = 300;
    sending.limits.deadlineMs = 800;
    sending.Load(db,
                 {QStringLiteral("T01Alumnos"), QStringLiteral("IDAlumnoT01"),
                  QStringLiteral("NombreCompletoT01"), QStringLiteral("Telf1T01"), QString()},
                 {ids[0]});
    dialogs->Answer(dbYes);
    ASSERT_TRUE(sending.Send(QStringLiteral("Hola"), account));
    EXPECT_EQ(first.Requests().size(), 2) << fault.drop << fault.silent;
    EXPECT_EQ(second.Requests().size(), 2);
    EXPECT_EQ(sending.Resultat().enviats, 0);
    EXPECT_EQ(sending.Resultat().noEnviats, 1);
    // The result error names the last address tried, the second one.
    EXPECT_TRUE(sending.Resultat().error.contains(second.BaseUrl() + QStringLiteral("sendsms.php: ")))
        << sending.Resultat().error.toStdString();
  }
}

// The password never goes over plain http, the school's own list included; only this
// machine's loopback address is spared, since nothing sent there leaves it.
TEST_F(SmsSendTest, NoPasswordOverPlainHttp) {
  LoopbackHttpServer gateway([](const TLoopbackRequest&) { return Answer("0|OK|1|0.05|10"); });
  const QString plain = QStringLiteral("http://sms.lumaresca.invalid/APIv2/");
  // The plain address comes first in the list and is skipped with a log note; the loopback gateway
  // is http too but is spared, so one request reaches it.
  Parametres().AddParam(SmsGateway::kPasarelas, plain + QStringLiteral(";") + gateway.BaseUrl());
  ids = {ids[0]};
  Load();
  dialogs->Answer(dbYes);
  ASSERT_TRUE(send.Send(QStringLiteral("Hola"), account));
  EXPECT_EQ(gateway.Requests().size(), 1);
  EXPECT_EQ(send.Resultat().enviats, 1);
  EXPECT_TRUE(
      send.Log().contains(QStringLiteral("   ") + plain +
                          QStringLiteral(": sin cifrar (http); la contraseña solo se envía por https")));

  // With only the plain address left, nothing is posted: the result carries a process error and
  // the loopback gateway still shows just its earlier request.
  Parametres().AddParam(SmsGateway::kPasarelas, plain);
  dialogs->Answer(dbYes);
  ASSERT_TRUE(send.Send(QStringLiteral("Hola"), account));
  EXPECT_EQ(send.Resultat().enviats, 0);
  EXPECT_EQ(send.Resultat().noEnviats, 1);
  EXPECT_EQ(
      send.Resultat().processError,
      QStringLiteral(
          "Ninguna dirección de la pasarela está cifrada (https): no se envía la contraseña sin cifrar"));
  EXPECT_EQ(gateway.Requests().size(), 1);
  // Nor does the post itself, given such an address.
  EXPECT_FALSE(SmsGateway::Post({plain}, {}).ok);
  for (const char* base :
       {"https://x.example/", "HTTPS://x.example/", "http://127.0.0.1:9/", "http://localhost/"})
    EXPECT_TRUE(SmsGateway::CarriesCredentials(QLatin1String(base))) << base;
  for (const char* base : {"http://x.example/", "http://127.0.0.1.example/", "ftp://127.0.0.1/"})
    EXPECT_FALSE(SmsGateway::CarriesCredentials(QLatin1String(base))) << base;
  // The gateway list parameter is removed so it does not carry into later tests.
  Parametres().DeleteParam(SmsGateway::kPasarelas);
}

// Both addresses refuse connections, so both recipients count as not sent and the log carries the
// failure message.
TEST_F(SmsSendTest, WhenEveryAddressFailsNothingCountsAsSent) {
  send.bases = {LoopbackHttpServer::DeadUrl(), LoopbackHttpServer::DeadUrl()};
  Load();
  dialogs->Answer(dbYes);
  ASSERT_TRUE(send.Send(QStringLiteral("Hola"), account));
  EXPECT_EQ(send.Resultat().noEnviats, 2);
  EXPECT_EQ(send.Resultat().enviats, 0);
  EXPECT_TRUE(send.Log().contains(QStringLiteral("   ") + ccTranslate(2107)));
}

// A "|" in a value or a "," in a number would shift values or add recipients.
TEST_F(SmsSendTest, ValuesThatWouldBreakTheRequestLeaveTheirRecipientOutByName) {
  // Alberto's name gets a "|" and Beatriz's phone a ","; the loop below answers Yes for each
  // recipient not yet selected, so all three reach Send.
  db.ExecuteSQL(QStringLiteral("UPDATE T01Alumnos SET NombreCompletoT01 = 'Al|berto' WHERE IDAlumnoT01 = %1")
                    .arg(ids[1]));
  db.ExecuteSQL(
      QStringLiteral("UPDATE T01Alumnos SET Telf1T01 = '612345678,699000111' WHERE IDAlumnoT01 = %1")
          .arg(ids[2]));
  LoopbackHttpServer gateway([](const TLoopbackRequest&) { return Answer("0|OK|1|0.05|10"); });
  send.bases = {gateway.BaseUrl()};
  Load();
  for (int i = 0; i < send.Destinataris().size(); ++i) {
    if (!send.Destinataris()[i].seleccionat) {
      dialogs->Answer(dbYes);
      send.Select(i, true);
    }
  }
  dialogs->Answer(dbYes);
  ASSERT_TRUE(send.Send(QStringLiteral("Hola {NombreCompletoT01}"), account));
  // Both broken recipients are listed as excluded, by name, and count as not sent; only Carmen is
  // sent to, and the fourth field of that request is her number alone.
  EXPECT_EQ(send.Resultat().excluded.size(), 2);
  EXPECT_TRUE(send.Resultat().excluded.join(QLatin1Char('\n')).contains(QStringLiteral("Al|berto")));
  EXPECT_EQ(send.Resultat().noEnviats, 2);
  EXPECT_EQ(send.Resultat().enviats, 1);
  EXPECT_EQ(Fields(gateway.Requests().value(0)).value(3), QStringLiteral("destino=612345678"));
}

// Check refuses an empty text, a text of 161 characters and an empty account, each with its
// message, while exactly 160 characters passes with no page to show; the usable built-in addresses
// are all https and the default list has six.
TEST_F(SmsSendTest, ChecksBeforeSendingAndNoCredentialsOverDefaultPlainHttp) {
  Load();
  EXPECT_EQ(send.Check(QString(), account).message, ccTranslate(2132));
  EXPECT_EQ(send.Check(QString(161, QLatin1Char('x')), account).message, ccTranslate(2133));
  EXPECT_EQ(send.Check(QString(160, QLatin1Char('x')), account).page, TSmsCheck::TPage::None);
  EXPECT_EQ(send.Check(QStringLiteral("x"), {}).message, ccTranslate(2134));
  for (const QString& base : SmsGateway::UsableBases())
    EXPECT_TRUE(base.startsWith(QStringLiteral("https://")));
  EXPECT_EQ(SmsGateway::DefaultBases().size(), 6);
}

}  // namespace
