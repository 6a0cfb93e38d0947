/*
 * Drives TZULUpdate, RunUpdateProcedure and RunAutomaticUpdate against loopback servers. Each test
 * gets a temporary JSON registry seeded with build 1.10, an application file date, language es-ES
 * and an installed date for update file 3, plus scripted dialogs that record notices and questions
 * and return queued answers. A check builds its query from registry values, follows REDIRECT
 * answers, parses the answer and counts the needed files. The procedure adds the dialogs and picks
 * an outcome. The tests pin down error texts, deadlines, forced mode putting back deleted values,
 * and the first automatic check asking once and keeping its answer in Parametres.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "platform/core/Exceptions.h"
#include "platform/os/TRegistryStore.h"
#include "platform/zul/TParametres.h"
#include "services/online/AutomaticUpdate.h"
#include "services/online/UpdateSettings.h"
#include "services/online/ZULUpdate.h"
#include "shell/catalogue/CCTranslate.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempDir.h"

namespace {

// The application name, turned into the registry key by TRegistryStore::AppKey.
const QString kApp = QStringLiteral("ZUL-Lumaresca 2014 PRO");

// With the fixture's build 1.10, file 1 is needed. File 2's range ends at 1.05, which text order
// puts before 1.10. File 3's date equals its stored ZULUpdateFileDate_3. So a normal check needs
// file 1 only.
const QByteArray kTwoNewFiles =
    "[HEADER]\nACTIVE=1\n[UPDATE]\nFILES=3\n"
    "[FILEINFO1]\nIDUPDATEFILE=1\nFILENAME=lumapro\nDATETIME=20261201100000\nMINBUILD=1.0\nURL=https://d/1\n"
    "[FILEINFO2]\nIDUPDATEFILE=2\nFILENAME=viejo\nMINBUILD=0.1\nMAXBUILD=1.05\n"
    "[FILEINFO3]\nIDUPDATEFILE=3\nFILENAME=lumatool\nDATETIME=20261201100000\nMINBUILD=1.0\n";

class UpdateCheckTest : public ::testing::Test {
protected:
  // temp is declared before registry, so it already exists when this initializer asks it for a
  // file path; reordering the members would break that.
  UpdateCheckTest() : registry(temp.File(QStringLiteral("registry.json"))) {
    const QString key = TRegistryStore::AppKey(kApp);
    registry.WriteString(key, QStringLiteral("ExeBuild"), QStringLiteral("1.10"));
    registry.WriteString(key, QStringLiteral("ZULFileDate"), QStringLiteral("2026-11-02T09:05:00"));
    registry.WriteString(key, QStringLiteral("language"), QStringLiteral("es-ES"));
    // Same instant as file 3's DATETIME 20261201100000, which marks file 3 as installed.
    registry.WriteString(key, QStringLiteral("ZULUpdateFileDate_3"), QStringLiteral("2026-12-01T10:00:00"));
  }

  // A fresh TZULUpdate per call, pointed at the server, running a manual check.
  TUpdateCheckResult CheckAgainst(const LoopbackHttpServer& server) {
    TZULUpdate update(registry, kApp, server.BaseUrl());
    return update.Check(QStringLiteral("INFO_MANUAL"));
  }

  TempDir temp;
  TRegistryStore registry;
  ScriptedDialogs::Scope dialogs;
};

TEST_F(UpdateCheckTest, NewerFilesAreCountedAndTheQueryNamesTheInstalledCopy) {
  LoopbackHttpServer server([](const TLoopbackRequest&) { return TLoopbackReply{200, kTwoNewFiles}; });
  const TUpdateCheckResult check = CheckAgainst(server);
  EXPECT_EQ(check.count, 1);  // 2 is for older builds, 3 is installed already
  ASSERT_EQ(check.needed.size(), 1);
  EXPECT_EQ(check.needed[0].fileName, QStringLiteral("lumapro"));
  ASSERT_EQ(server.Requests().size(), 1);
  // ZULFILEDATE is the stored 2026-11-02T09:05:00 as yyyyMMddhhmm, 202611020905; LANG is es-ES
  // without its dash.
  EXPECT_EQ(
      server.Requests()[0].target,
      "/zulupdate.htm?ZULUPDATEBUILD=&QUERYTYPE=INFO_MANUAL&BUILD=1.10&ZULFILEDATE=202611020905&LANG=esES");
  // A new object over the same registry with no URL reads a valid last-contact time, so the
  // successful check stored it.
  EXPECT_TRUE(TZULUpdate(registry, kApp, QString()).LastConnect().isValid());
}

TEST_F(UpdateCheckTest, UpToDateIsReported) {
  LoopbackHttpServer server([](const TLoopbackRequest&) {
    return TLoopbackReply{200, "[HEADER]\nACTIVE=1\n[UPDATE]\nFILES=0\n"};
  });
  TZULUpdate update(registry, kApp, server.BaseUrl());
  const TUpdateOutcome outcome = RunUpdateProcedure(update, {});
  EXPECT_EQ(outcome.kind, TUpdateOutcome::TKind::UpToDate);
  // Exactly one notice, text 2004, for an up-to-date answer.
  EXPECT_EQ(dialogs->notices, QStringList{ccTranslate(2004)});
}

// An HTML page, ACTIVE=0 or an ERROR text is the service's error, never "up to date".
TEST_F(UpdateCheckTest, AMalformedOrInactiveAnswerIsAnError) {
  for (const QByteArray& body : {QByteArray("<html><body>502 Bad Gateway</body></html>"),
                                 QByteArray("[HEADER]\nACTIVE=0\n[UPDATE]\nFILES=0\n"),
                                 QByteArray("[HEADER]\nACTIVE=1\nERROR=Mantenimiento\n")}) {
    // The body is captured by value, and each iteration gets its own server.
    LoopbackHttpServer server([body](const TLoopbackRequest&) { return TLoopbackReply{200, body}; });
    TZULUpdate update(registry, kApp, server.BaseUrl());
    try {
      RunUpdateProcedure(update, {});
      ADD_FAILURE() << body.constData();
    } catch (const Exception& e) {
      EXPECT_FALSE(e.Message().isEmpty());
      if (body.contains("Mantenimiento")) {
        EXPECT_EQ(e.Message(), QStringLiteral("Mantenimiento"));
      }
    }
    // None of the failing answers produces the "up to date" notice.
    EXPECT_TRUE(dialogs->notices.isEmpty());
  }
}

TEST_F(UpdateCheckTest, AServerThatIsDownStopsTheCheckWithTheConnectionError) {
  TZULUpdate update(registry, kApp, LoopbackHttpServer::DeadUrl());
  try {
    update.Check(QStringLiteral("INFO_AUTO"));
    FAIL();
  } catch (const Exception& e) {
    EXPECT_TRUE(
        e.Message().startsWith(QStringLiteral("Error al intentar realizar la conexión con el servidor Web\n"
                                              "Mensaje de Error al acceder a \"http://127.0.0.1:")));
    EXPECT_FALSE(e.Message().contains(QStringLiteral("QUERYTYPE")));
  }
  // A failed connection leaves the last-contact time unset.
  EXPECT_FALSE(update.LastConnect().isValid());
}

// An answer that came but cannot be used is told as such, without the causes of a
// server that cannot be reached ("No está conectado a internet"...).
TEST_F(UpdateCheckTest, AnUnusableAnswerIsNotBlamedOnTheConnection) {
  LoopbackHttpServer server([](const TLoopbackRequest&) { return TLoopbackReply{503, "mantenimiento"}; });
  try {
    CheckAgainst(server);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_TRUE(
        e.Message().startsWith(QStringLiteral("El servidor Web dio una respuesta que no se puede usar\n")));
    // The cause after the colon is HttpExchange's own text for the 503.
    EXPECT_TRUE(e.Message().endsWith(QStringLiteral(":\nEl servidor respondió con el estado HTTP 503")));
  }
}

// One byte every 50 ms restarts the read time-out each time: the deadline ends it.
TEST_F(UpdateCheckTest, ATricklingServiceIsGivenUpAtTheDeadline) {
  LoopbackHttpServer server(
      [](const TLoopbackRequest&) { return TLoopbackReply::Trickled(kTwoNewFiles, 50); });
  TZULUpdate update(registry, kApp, server.BaseUrl());
  // Shortened limits: each byte restarts the 300 ms read time-out, so only the 1000 ms deadline
  // can stop the answer.
  update.Limits.readTimeoutMs = 300;
  update.Limits.deadlineMs = 1000;
  QElapsedTimer clock;
  clock.start();
  try {
    update.Check(QStringLiteral("INFO_MANUAL"));
    FAIL();
  } catch (const Exception& e) {
    EXPECT_TRUE(e.Message().contains(
        QStringLiteral("El servidor no terminó de responder en el tiempo máximo (1000 ms)")));
  }
  EXPECT_LT(clock.elapsed(), 5000);
  // A check cut off by the deadline is not recorded as a contact.
  EXPECT_FALSE(update.LastConnect().isValid());
}

// A home where the desktop never started: the program's own build and application
// file date stand in for the values, and the check is made.
TEST_F(UpdateCheckTest, TheProgramsOwnCopyStandsInForAMissingRegistryKey) {
  LoopbackHttpServer server([](const TLoopbackRequest&) { return TLoopbackReply{200, kTwoNewFiles}; });
  // A second application key that the fixture never wrote, so it has no build, date or language.
  const QString other = QStringLiteral("ZUL-Lumaresca 2014 STD");
  TZULUpdate update(registry, other, server.BaseUrl());
  // With no build and date to send, the check throws before any request is made.
  EXPECT_THROW(update.Check(QStringLiteral("INFO_MANUAL")), Exception);
  EXPECT_TRUE(server.Requests().isEmpty());
  update.OwnCopy = TInstalledCopy{QStringLiteral("1.10"), QDateTime(QDate(2026, 11, 2), QTime(9, 5))};
  const TUpdateCheckResult check = update.Check(QStringLiteral("INFO_MANUAL"));
  // Files 1 and 3 are needed, since file 3's stored date sits under the other key; file 2 is
  // outside the build range.
  EXPECT_EQ(check.count, 2);  // 3 has no installed date under this key
  ASSERT_EQ(server.Requests().size(), 1);
  // LANG is empty because this key has no language value.
  EXPECT_TRUE(server.Requests()[0].target.endsWith("&BUILD=1.10&ZULFILEDATE=202611020905&LANG="));
  // The key written since (the last contact) still lacks the values: the own copy again.
  update.Check(QStringLiteral("INFO_MANUAL"));
  // The second query is identical, although the first check wrote the last-contact time under this
  // key.
  EXPECT_EQ(server.Requests()[1].target, server.Requests()[0].target);
  // The desktop's values, once written, come first.
  registry.WriteString(TRegistryStore::AppKey(other), QStringLiteral("ExeBuild"), QStringLiteral("1.11"));
  update.Check(QStringLiteral("INFO_MANUAL"));
  // The registry's ExeBuild 1.11 wins over OwnCopy's 1.10, while the date still comes from
  // OwnCopy.
  EXPECT_TRUE(server.Requests()[2].target.contains("&BUILD=1.11&ZULFILEDATE=202611020905&"));
}

TEST_F(UpdateCheckTest, SixRequestsFollowRedirectionsASeventhIsNeverMade) {
  for (const int redirects : {5, 6}) {
    std::atomic<int> served = 0;
    QString base;
    LoopbackHttpServer server([&](const TLoopbackRequest&) {
      // Requests are numbered 1, 2, .... The first `redirects` of them answer with a REDIRECT to
      // base + "r<n>?", and the rest get the file list.
      const int n = ++served;
      if (n <= redirects)
        return TLoopbackReply{200,
                              "[HEADER]\nREDIRECT=" + base.toUtf8() + "r" + QByteArray::number(n) + "?\n"};
      return TLoopbackReply{200, kTwoNewFiles};
    });
    base = server.BaseUrl();
    TZULUpdate update(registry, kApp, base);
    if (redirects == 5) {
      // With 5 redirections, the sixth request, sent to /r5 with the query after the "?", gets the
      // file list.
      EXPECT_EQ(update.Check(QStringLiteral("INFO_MANUAL")).count, 1);
      EXPECT_TRUE(server.Requests().last().target.startsWith("/r5?ZULUPDATEBUILD="));
    } else {
      try {
        update.Check(QStringLiteral("INFO_MANUAL"));
        FAIL();
      } catch (const Exception& e) {
        // With 6 redirections, the sixth request is answered with another REDIRECT, and the check
        // stops with an error.
        EXPECT_TRUE(e.Message().endsWith(QStringLiteral("Demasiados redireccionamientos (6)")));
      }
    }
    // Six requests in both cases: none beyond the sixth is made.
    EXPECT_EQ(server.Requests().size(), 6);
  }
}

TEST_F(UpdateCheckTest, ForcedModeCountsEveryFileAndPutsBackWhatItDeletedWhenDeclined) {
  LoopbackHttpServer server([](const TLoopbackRequest&) { return TLoopbackReply{200, kTwoNewFiles}; });
  TZULUpdate update(registry, kApp, server.BaseUrl());
  update.Forced = true;
  dialogs->Answer(dbNo);  // message 2002
  const TUpdateOutcome outcome = RunUpdateProcedure(update, {});
  EXPECT_EQ(outcome.kind, TUpdateOutcome::TKind::Nothing);
  // Forced mode counts all three files, including the out-of-range file 2 and the installed file
  // 3.
  EXPECT_EQ(outcome.files.size(), 3);
  EXPECT_TRUE(server.Requests()[0].target.endsWith("&ALLFILES=1"));
  EXPECT_TRUE(server.Requests()[0].target.contains("&BUILD=&ZULFILEDATE=&"));  // deleted for the query
  const QString key = TRegistryStore::AppKey(kApp);
  // After declining, the values deleted for the query are back in the registry.
  EXPECT_EQ(registry.ReadString(key, QStringLiteral("ExeBuild")), QStringLiteral("1.10"));
  EXPECT_EQ(registry.ReadString(key, QStringLiteral("ZULUpdateFileDate_3")),
            QStringLiteral("2026-12-01T10:00:00"));
}

TEST_F(UpdateCheckTest, WithoutUpdaterTheFilesAreNamedAndTheirPageOffered) {
  LoopbackHttpServer server([](const TLoopbackRequest&) { return TLoopbackReply{200, kTwoNewFiles}; });
  TZULUpdate update(registry, kApp, server.BaseUrl());
  dialogs->Answer(dbYes);  // message 2002
  dialogs->Answer(dbYes);  // open the page
  const TUpdateOutcome outcome = RunUpdateProcedure(update, {});
  EXPECT_EQ(outcome.kind, TUpdateOutcome::TKind::OpenPage);
  // The page offered is the URL of the needed file 1.
  EXPECT_EQ(outcome.target, QStringLiteral("https://d/1"));
  // The last question asked names the needed file.
  EXPECT_TRUE(dialogs->questions.back().text.contains(QStringLiteral("lumapro")));
}

// The check after start-up asks once, with No as the default, and keeps the answer:
// No is "never" (changed in the settings window), Yes goes online now and from then
// on whenever the days have passed, without asking again.
TEST_F(UpdateCheckTest, TheAutomaticCheckAsksOnceAndKeepsTheAnswer) {
  const QDateTime now(QDate(2026, 12, 13), QTime(12, 0));
  const QString key = TRegistryStore::AppKey(kApp);
  // Two rounds; each one deletes its settings at the end, so the second starts again with the
  // question unanswered.
  for (const TDialogButton answer : {dbNo, dbYes}) {
    SCOPED_TRACE(answer == dbYes ? "yes" : "no");
    LoopbackHttpServer server([](const TLoopbackRequest&) {
      return TLoopbackReply{200, "[HEADER]\nACTIVE=1\n"};
    });
    // Points the service setting at this round's server.
    Parametres().AddParam(UpdateSettings::kServicio, server.BaseUrl());
    // No last-contact time, so this run counts as the first check.
    registry.DeleteValue(key, QStringLiteral("ZULUpdateLastTimeConnect"));
    dialogs->questions.clear();
    dialogs->notices.clear();
    const bool online = answer == dbYes;

    // One queued answer, for the 2001 question.
    dialogs->Answer(answer);
    EXPECT_EQ(RunAutomaticUpdate(registry, kApp, kApp, now).kind,
              online ? TUpdateOutcome::TKind::UpToDate : TUpdateOutcome::TKind::Nothing);
    ASSERT_EQ(dialogs->questions.size(), 1u);
    EXPECT_EQ(dialogs->questions[0].defaultButton, dbNo);
    // Message 2001 is formatted with the application name in both places.
    EXPECT_EQ(dialogs->questions[0].text, ccTranslateFmt(2001, {kApp, kApp}));
    EXPECT_FALSE(dialogs->questions[0].text.contains(QStringLiteral("Windows")));
    EXPECT_EQ(server.Requests().size(), online ? 1 : 0);
    // Yes stores 7 days, No stores 0; the trailing comment gives the settings window's names for
    // them.
    EXPECT_EQ(UpdateSettings::Days(), online ? 7 : 0);  // "Cada semana" or "Nunca"
    EXPECT_TRUE(UpdateSettings::FirstTimeAnswered());

    // The next starts never ask; with Yes the check runs again once the days passed.
    EXPECT_EQ(RunAutomaticUpdate(registry, kApp, kApp, now).kind, TUpdateOutcome::TKind::Nothing);
    const auto lastConnect = [&](const QDateTime& when) {
      registry.WriteString(key, QStringLiteral("ZULUpdateLastTimeConnect"), when.toString(Qt::ISODate));
    };
    // 7 days and 60 s ago is just past the 7 days, as in UpdateDueTest.
    lastConnect(now.addDays(-7).addSecs(-60));
    EXPECT_EQ(RunAutomaticUpdate(registry, kApp, kApp, now).kind,
              online ? TUpdateOutcome::TKind::UpToDate : TUpdateOutcome::TKind::Nothing);
    EXPECT_EQ(server.Requests().size(), online ? 2 : 0);
    if (online) {
      EXPECT_TRUE(server.Requests()[1].target.contains("QUERYTYPE=INFO_AUTO"));
    }
    EXPECT_EQ(dialogs->questions.size(), 1u);
    // The second automatic check finds the service up to date without adding a notice.
    EXPECT_EQ(dialogs->notices.size(), online ? 1 : 0);  // "up to date" only the first time

    // Parametres() outlives the fixture, so the settings are deleted to keep the next round or
    // test from seeing them.
    for (const QString& name :
         {UpdateSettings::kServicio, UpdateSettings::kDias, UpdateSettings::kPreguntado})
      Parametres().DeleteParam(name);
  }
}

// Saving the settings window is an answer too: the question is not asked after it.
TEST_F(UpdateCheckTest, SavedSettingsAnswerTheFirstTimeQuestion) {
  LoopbackHttpServer server([](const TLoopbackRequest&) {
    return TLoopbackReply{200, "[HEADER]\nACTIVE=1\n"};
  });
  Parametres().AddParam(UpdateSettings::kServicio, server.BaseUrl());
  EXPECT_FALSE(UpdateSettings::FirstTimeAnswered());
  // Storing the settings, here with 7 days, marks the question as answered.
  UpdateSettings::Store(false, QString(), QString(), true, 7);
  EXPECT_TRUE(UpdateSettings::FirstTimeAnswered());
  const QDateTime now(QDate(2026, 12, 13), QTime(12, 0));
  // The fixture stores no last-contact time, so the check is due at once and runs without asking.
  EXPECT_EQ(RunAutomaticUpdate(registry, kApp, kApp, now).kind, TUpdateOutcome::TKind::UpToDate);
  EXPECT_TRUE(dialogs->questions.empty());
  EXPECT_EQ(server.Requests().size(), 1);
  // The stored settings are shared beyond this test, so every one of them is removed.
  for (const QString& name :
       {UpdateSettings::kServicio, UpdateSettings::kUsarProxy, UpdateSettings::kProxyServer,
        UpdateSettings::kProxyPort, UpdateSettings::kAlertOnUpdate, UpdateSettings::kDias,
        UpdateSettings::kPreguntado})
    Parametres().DeleteParam(name);
}

TEST(UpdateDueTest, DueAfterTheDaysHavePassed) {
  const QDateTime now(QDate(2026, 12, 13), QTime(12, 0));
  bool first = false;
  // 7 days and 60 s past is due, and first stays false because a date was known.
  EXPECT_TRUE(ZULUpdate::Due(now.addDays(-7).addSecs(-60), 7, now, first));
  EXPECT_FALSE(first);
  // Exactly 7 days is not yet due.
  EXPECT_FALSE(ZULUpdate::Due(now.addDays(-7), 7, now, first));
  // An empty date is due and sets first.
  EXPECT_TRUE(ZULUpdate::Due(QDateTime(), 7, now, first));
  EXPECT_TRUE(first);
  // With 0 days nothing is due, not even with an empty date.
  EXPECT_FALSE(ZULUpdate::Due(QDateTime(), 0, now, first));
}

}  // namespace
