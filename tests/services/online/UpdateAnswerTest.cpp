/*
 * Checks UpdateAnswer::Parse and UpdateAnswer::NeedsUpdate. Parse reads an INI-like text of
 * [HEADER], [UPDATE] and [FILEINFOn] sections into a TUpdateAnswer. NeedsUpdate decides, from a
 * file's build range, identifier and date against the installed build and date, whether the file
 * is needed. The parse tests fix which FILEINFO sections are taken, how ACTIVE is read and how
 * long texts are cut. The NeedsUpdate table traces its branches against build "1.10".
 */
#include <gtest/gtest.h>

#include "services/online/UpdateAnswer.h"

namespace {

TEST(UpdateAnswerTest, ReadsHeaderAndTheFileSectionsThatExist) {
  // The escaped "\\n" in INFO reaches the parser as backslash-n and comes out as a real line
  // break.
  const TUpdateAnswer answer = UpdateAnswer::Parse(QStringLiteral(
      "[HEADER]\nACTIVE=1\nINFO=Línea 1\\nLínea 2\n[UPDATE]\nFILES=3\n"
      "[FILEINFO1]\nIDUPDATEFILE=7\nFILENAME=lumapro\nDATETIME=20261201103000\nMINBUILD=1.0\nMAXBUILD=2.0\n"
      "URL=https://x/lumapro\n[FILEINFO3]\nFILENAME=ZULLumaresca2014EXT.ZUL\nDATETIME=2026xx01\n"));
  EXPECT_TRUE(answer.active);
  EXPECT_EQ(answer.info, QStringLiteral("Línea 1\nLínea 2"));
  ASSERT_EQ(answer.fileCount, 3);
  ASSERT_EQ(answer.files.size(), 2);  // FILEINFO2 is missing
  EXPECT_EQ(answer.files[0].idUpdateFile, 7);
  // DATETIME is read as yyyyMMddhhmmss: 20261201103000 gives 2026-12-01 10:30:00.
  EXPECT_EQ(answer.files[0].dateTime, QDateTime(QDate(2026, 12, 1), QTime(10, 30, 0)));
  EXPECT_EQ(answer.files[0].url, QStringLiteral("https://x/lumapro"));
  // An unreadable date leaves dateTime invalid while the section is still kept as a file.
  EXPECT_FALSE(answer.files[1].dateTime.isValid());  // month not a number
}

// The count is the answer's word, the sections are what it holds: a count of
// 2147483647 reads the few sections there are, at once, in their numbers' order.
TEST(UpdateAnswerTest, AHugeFileCountReadsOnlyTheSectionsThatExist) {
  // Taken are sections whose number is plain decimal without a leading zero, from 1 up to the
  // count, with the section name matched in any letter case. So [fileinfo2] and [FILEINFO12] give
  // "dos" then "doce". 01, 0, -1 and 2147483648 (above the int range) are skipped.
  const TUpdateAnswer answer = UpdateAnswer::Parse(QStringLiteral(
      "[HEADER]\nACTIVE=1\n[UPDATE]\nFILES=2147483647\n[FILEINFO12]\nFILENAME=doce\n[FILEINFO01]\n"
      "FILENAME=cero-uno\n[FILEINFO0]\nFILENAME=cero\n[fileinfo2]\nFILENAME=dos\n[FILEINFO-1]\n"
      "FILENAME=menos\n[FILEINFO2147483648]\nFILENAME=fuera\n"));
  EXPECT_EQ(answer.fileCount, 2147483647);
  ASSERT_EQ(answer.files.size(), 2);
  EXPECT_EQ(answer.files[0].fileName, QStringLiteral("dos"));
  EXPECT_EQ(answer.files[1].fileName, QStringLiteral("doce"));
  // Sections beyond the count are not the answer's files.
  EXPECT_EQ(UpdateAnswer::Parse(QStringLiteral("[UPDATE]\nFILES=1\n[FILEINFO2]\nFILENAME=x\n")).files.size(),
            0);
}

TEST(UpdateAnswerTest, TheTextsShownInAMessageAreCut) {
  const QString longText(100000, QLatin1Char('x'));
  const TUpdateAnswer answer = UpdateAnswer::Parse(QStringLiteral("[HEADER]\nINFO=") + longText +
                                                   QStringLiteral("\nERROR=") + longText + QLatin1Char('\n'));
  // Cut to 2000 characters and an ellipsis is appended, 2001 characters in all.
  EXPECT_EQ(answer.info, longText.left(2000) + QStringLiteral("…"));
  EXPECT_EQ(answer.error, answer.info);
}

// A missing ACTIVE, 0, and the non-numeric "true" all read as inactive; 2 reads as active.
TEST(UpdateAnswerTest, ActiveOnlyAsANonZeroNumber) {
  for (const char* header : {"", "ACTIVE=0\n", "ACTIVE=true\n"}) {
    const QString text =
        QStringLiteral("[HEADER]\n") + QLatin1String(header) + QStringLiteral("[UPDATE]\nFILES=0\n");
    EXPECT_FALSE(UpdateAnswer::Parse(text).active) << header;
  }
  EXPECT_TRUE(UpdateAnswer::Parse(QStringLiteral("[HEADER]\nACTIVE=2\n")).active);
}

TEST(UpdateAnswerTest, NeedsUpdateByBuildsAndInstalledDate) {
  const QDateTime stored(QDate(2026, 12, 1), QTime(10, 30, 0));
  struct Case {
    const char* minBuild;
    const char* maxBuild;
    int id;
    QDateTime fileDate;
    QDateTime installed;
    bool forced;
    bool needed;
  };
  // Builds are compared as text against "1.10", and dates only when the identifier is non-zero,
  // unless forced.
  const Case cases[] = {
      {"1.2", "", 0, {}, {}, false, false},  // text order: 1.2 comes after 1.10
      {"1.0", "", 0, {}, {}, false, true},
      {"1.0", "1.05", 0, {}, {}, false, false},  // 1.05 is before 1.10
      {"1.0", "1.9", 0, {}, {}, false, true},
      {"", "", 5, stored, stored, false, false},  // same date: installed
      {"", "", 5, stored.addSecs(1), stored, false, true},
      {"", "", 5, stored, {}, false, true},        // no stored date
      {"", "", 0, stored, stored, false, true},    // no identifier: dates not compared
      {"1.2", "", 5, stored, stored, true, true},  // forced
  };
  for (const Case& c : cases) {
    // Only the build range, identifier and date are set; every other field keeps its default.
    TIniFileInfo file;
    file.minBuild = QLatin1String(c.minBuild);
    file.maxBuild = QLatin1String(c.maxBuild);
    file.idUpdateFile = c.id;
    file.dateTime = c.fileDate;
    EXPECT_EQ(UpdateAnswer::NeedsUpdate(file, QStringLiteral("1.10"), c.installed, c.forced), c.needed)
        << c.minBuild << " " << c.maxBuild << " " << c.id;
  }
}

}  // namespace
