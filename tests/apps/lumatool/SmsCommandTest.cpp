// lumatool sms send against a loopback gateway: the recipients of a table by key or
// all of them, the log printed, and the status when anything was not sent.
#include <gtest/gtest.h>

#include "platform/zul/TDataBaseZUL.h"
#include "schema/MasterDatabase.h"
#include "tests/apps/lumatool/ToolRunner.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TempDir.h"

namespace {

// Each test gets a fresh company file with one centre and three students whose phone numbers the
// tool either accepts or refuses; sends go to a loopback gateway or to an address refused before
// any posting.
class SmsCommandTest : public ::testing::Test {
protected:
  void SetUp() override {
    file = dir.File(QStringLiteral("empresa.mdb"));
    WriteMasterFile(file);
    TDataBaseZUL db;
    db.Open(file);
    db.ExecuteSQL(
        QStringLiteral("INSERT INTO T20Centros (CodigoCentroT20, NombreCentroT20) VALUES ('N1', 'Norte')"));
    db.ExecuteSQL(QStringLiteral(
        "INSERT INTO T01Alumnos (IDCentroT01, CodigoT01, NombreCompletoT01, Telf1T01) VALUES "
        "(1, 1, 'Carmen', '612345678'), (1, 2, 'Alberto', '0034699000111'), (1, 3, 'Beatriz', '912345678')"));
  }
  // Every send selects T01Alumnos with a text whose {NombreCompletoT01} is filled per recipient,
  // as the per-recipient test's "Hola Alberto" shows; `more` adds the selection and the answer to
  // the confirmation.
  ToolResult Send(const QString& gateway, const QStringList& more) {
    return RunLumatool(QStringList{QStringLiteral("sms"), QStringLiteral("send"), file,
                                   QStringLiteral("T01Alumnos"), QStringLiteral("--text"),
                                   QStringLiteral("Hola {NombreCompletoT01}"), QStringLiteral("--gateway"),
                                   gateway, QStringLiteral("--user"), QStringLiteral("escuela"),
                                   QStringLiteral("--password"), QStringLiteral("clave")} +
                       more);
  }
  TempDir dir;
  QString file;
};

TEST_F(SmsCommandTest, SendsToTheValidRecipientsAndPrintsTheLog) {
  LoopbackHttpServer gateway([](const TLoopbackRequest&) { return TLoopbackReply{200, "0|OK|2|0.1|9.9"}; });
  const ToolResult result = Send(gateway.BaseUrl(), {QStringLiteral("--all"), QStringLiteral("--yes")});
  EXPECT_EQ(result.status, 0) << result.err.toStdString();
  // Beatriz's number is refused and reported on standard error, yet the status stays 0 because the
  // two valid numbers were sent.
  EXPECT_EQ(result.err, QStringLiteral("Número no válido, no se envía: ERROR ->Beatriz (912345678)\n"));
  // Without --per-recipient the valid recipients share one request, whose ninth field lists their
  // numbers comma-separated, Alberto's before Carmen's rather than in key order.
  ASSERT_EQ(gateway.Requests().size(), 1);
  const auto fields = MultipartFields(gateway.Requests()[0]);
  ASSERT_EQ(fields.size(), 10);
  EXPECT_EQ(fields[8].second, QStringLiteral("0034699000111,612345678"));
  // The canned reply carries 2 and 0.1, and the log is expected to show them as the count sent and
  // the cost.
  EXPECT_TRUE(result.out.contains(QStringLiteral(" SMS enviados: 2\n")));
  EXPECT_TRUE(result.out.contains(QStringLiteral(" Coste del envío: 0.1\n")));
  EXPECT_TRUE(result.out.contains(QStringLiteral("El proceso terminó correctamente y envió 2 SMS")));
}

TEST_F(SmsCommandTest, PerRecipientAndRefusalsGiveStatusOne) {
  LoopbackHttpServer gateway([](const TLoopbackRequest&) {
    // An answer the tool does not take as success makes every recipient count as not sent, hence
    // status 1.
    return TLoopbackReply{200, "<html>Error</html>"};
  });
  // With --per-recipient each key makes its own request, so keys 1 and 2 give two, and the first
  // carries Alberto's filled text.
  const ToolResult result =
      Send(gateway.BaseUrl(), {QStringLiteral("--keys"), QStringLiteral("1,2"),
                               QStringLiteral("--per-recipient"), QStringLiteral("--yes")});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(gateway.Requests().size(), 2);
  EXPECT_EQ(MultipartFields(gateway.Requests()[0]).value(4).second, QStringLiteral("Hola Alberto"));
  EXPECT_TRUE(result.out.contains(QStringLiteral(" SMS no enviados: 2\n")));

  // Answering no to the confirmation sends nothing and is not an error.
  const ToolResult declined = Send(gateway.BaseUrl(), {QStringLiteral("--all"), QStringLiteral("--no")});
  EXPECT_EQ(declined.status, 0);
  EXPECT_EQ(gateway.Requests().size(), 2);  // nothing more sent

  // Neither --all nor --keys is a usage error, status 2.
  const ToolResult usage = Send(gateway.BaseUrl(), {});
  EXPECT_EQ(usage.status, 2);
}

// A plain-http gateway would carry the password in clear: nothing is posted, status 1.
TEST_F(SmsCommandTest, APlainHttpGatewayIsRefused) {
  // The host is under the reserved .invalid domain, which never resolves, so the expected message
  // can only come from the refusal itself.
  const ToolResult result = Send(QStringLiteral("http://sms.lumaresca.invalid/APIv2/"),
                                 {QStringLiteral("--keys"), QStringLiteral("1"), QStringLiteral("--yes")});
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(result.out.contains(QStringLiteral(
      "Ninguna dirección de la pasarela está cifrada (https): no se envía la contraseña sin cifrar")))
      << result.out.toStdString();
  EXPECT_TRUE(result.out.contains(QStringLiteral(" SMS no enviados: 1\n")));
}

}  // namespace
