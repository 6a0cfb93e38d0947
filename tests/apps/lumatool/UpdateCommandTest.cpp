// lumatool update check against a loopback update service: the files needed, an
// up-to-date copy, the service's error, a service that is down, and a fresh home.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "platform/os/TRegistryStore.h"
#include "shell/config/TEdition.h"
#include "tests/apps/lumatool/ToolRunner.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TempDir.h"

namespace {

// Each test gets its own config home whose registry records build 1.10 for the full edition.
class UpdateCommandTest : public ::testing::Test {
protected:
  UpdateCommandTest() {
    TRegistryStore registry(temp.Path() + QStringLiteral("/lumaresca/registry.json"));
    registry.WriteString(TRegistryStore::AppKey(TEdition::Full().title), QStringLiteral("ExeBuild"),
                         QStringLiteral("1.10"));
  }
  // XDG_CONFIG_HOME points the tool at this test's registry instead of the user's own.
  ToolResult Check(const QString& service, const QStringList& more = {}) {
    return RunLumatool(
        QStringList{QStringLiteral("update"), QStringLiteral("check"), QStringLiteral("--service"), service} +
            more,
        {}, {QStringLiteral("XDG_CONFIG_HOME=") + temp.Path()});
  }
  TempDir temp;
};

TEST_F(UpdateCommandTest, PrintsTheFilesNeededOrThatTheCopyIsUpToDate) {
  // Two files are offered; without --force only lumapro is printed, then a tab and its URL since
  // it has one.
  const QByteArray files =
      "[HEADER]\nACTIVE=1\n[UPDATE]\nFILES=2\n[FILEINFO1]\nFILENAME=lumapro\nMINBUILD=1.0\nURL=https://d/p\n"
      "[FILEINFO2]\nFILENAME=lumatool\nMINBUILD=1.2\n";
  LoopbackHttpServer server([&](const TLoopbackRequest&) { return TLoopbackReply{200, files}; });
  ToolResult result = Check(server.BaseUrl());
  EXPECT_EQ(result.status, 0) << result.err.toStdString();
  EXPECT_EQ(result.out, QStringLiteral("lumapro\thttps://d/p\n"));
  // This run names the service with --url and adds --force: both files print, lumatool bare as it
  // has no URL, and the request asks for ALLFILES=1.
  result = RunLumatool({QStringLiteral("update"), QStringLiteral("check"), QStringLiteral("--url"),
                        server.BaseUrl(), QStringLiteral("--force")},
                       {}, {QStringLiteral("XDG_CONFIG_HOME=") + temp.Path()});
  EXPECT_EQ(result.out, QStringLiteral("lumapro\thttps://d/p\nlumatool\n"));
  EXPECT_TRUE(server.Requests().last().target.endsWith("&ALLFILES=1"));

  // A reply with only the header lists no file, which reads as an up-to-date copy.
  LoopbackHttpServer same([](const TLoopbackRequest&) {
    return TLoopbackReply{200, "[HEADER]\nACTIVE=1\n"};
  });
  result = Check(same.BaseUrl());
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, QStringLiteral("La versión instalada está actualizada\n"));
}

TEST_F(UpdateCommandTest, TheServicesErrorOrAnUnreachableServiceIsStatusOne) {
  // An ERROR line in the header is printed as it stands on standard error, with status 1.
  LoopbackHttpServer server([](const TLoopbackRequest&) {
    return TLoopbackReply{200, "[HEADER]\nACTIVE=1\nERROR=En mantenimiento\n"};
  });
  ToolResult result = Check(server.BaseUrl());
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, QStringLiteral("En mantenimiento\n"));

  // A service that can't be reached gives the connection error, also status 1.
  result = Check(LoopbackHttpServer::DeadUrl());
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(
      result.err.startsWith(QStringLiteral("Error al intentar realizar la conexión con el servidor Web")));
}

// A home where the desktop never started: the tool asks with its own build and the
// date of the application file, and the answer is read as usual.
TEST_F(UpdateCommandTest, AFreshHomeAsksWithTheToolsOwnBuildAndFileDate) {
  LoopbackHttpServer server([](const TLoopbackRequest&) {
    return TLoopbackReply{200, "[HEADER]\nACTIVE=1\n[UPDATE]\nFILES=1\n[FILEINFO1]\nFILENAME=lumapro\n"};
  });
  // This home holds no registry, so no recorded build is found there.
  TempDir empty;
  const ToolResult result = RunLumatool(
      {QStringLiteral("update"), QStringLiteral("check"), QStringLiteral("--service"), server.BaseUrl()}, {},
      {QStringLiteral("XDG_CONFIG_HOME=") + empty.Path()});
  EXPECT_EQ(result.status, 0) << result.err.toStdString();
  EXPECT_EQ(result.out, QStringLiteral("lumapro\n"));
  ASSERT_EQ(server.Requests().size(), 1);
  const QString target = QString::fromUtf8(server.Requests()[0].target);
  // The build must be two dot-separated numbers with any suffix and the date twelve digits, with
  // another parameter following it.
  EXPECT_TRUE(
      target.contains(QRegularExpression(QStringLiteral("&BUILD=\\d+\\.\\d+[^&]*&ZULFILEDATE=\\d{12}&"))))
      << target.toStdString();
}

}  // namespace
