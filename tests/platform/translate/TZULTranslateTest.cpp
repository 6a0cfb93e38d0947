/*
 * Tests TZULTranslate, which maps text keys to translations loaded from a JSON language file and
 * returns a caller's default when there is no translation. Init takes a language file, a changes
 * file and a language name; a missing language file is not an error, while a damaged one raises
 * EFileError and leaves only the defaults. In save mode, keys passed to SetValue and ValueDef are
 * collected with their texts and written to the changes file on SaveChanges, on a new Init and on
 * destruction. A follower uses its master's save mode and falls back to the master's texts, and
 * either side of that link may be destroyed first.
 */
#include <gtest/gtest.h>
#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>

#include "platform/core/Exceptions.h"
#include "platform/core/SystemErrorText.h"
#include "platform/translate/TLanguageFile.h"
#include "platform/translate/TZULTranslate.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempDir.h"

namespace {

// Writes the file through TLanguageFile::Save, so its format is the one the loader expects.
QString WriteLanguage(const TempDir& dir, const QString& name, const QString& language,
                      const QMap<QString, QString>& texts) {
  TLanguageFile file;
  file.language = language;
  file.texts = texts;
  const QString path = dir.File(name);
  file.Save(path);
  return path;
}

// Writes any bytes at all, for files made elsewhere or damaged; it uses EXPECT because ASSERT
// cannot be used in a function that returns a value.
QString WriteRaw(const TempDir& dir, const QString& name, const QByteArray& data) {
  const QString path = dir.File(name);
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(data);
  return path;
}

// A missing file reads as empty bytes.
QByteArray ReadRaw(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QString kYes = QStringLiteral("CC.Common.yes");
const QString kNo = QStringLiteral("CC.Common.no");

TEST(TZULTranslateTest, LanguageFilesSwitchTheTexts) {
  TempDir dir;
  const QString english = WriteLanguage(dir, QStringLiteral("app_English.lang"), QStringLiteral("English"),
                                        {{kYes, QStringLiteral("Yes")}, {kNo, QString()}});
  // Files written elsewhere may start with a byte-order mark.
  const QString french = WriteRaw(dir, QStringLiteral("app_Français.lang"),
                                  "\xEF\xBB\xBF{\"language\": \"Fran\xC3\xA7"
                                  "ais\", \"texts\": {\"CC.Common.yes\": \"Oui\"}}");
  TZULTranslate t;
  // Before Init, ValueDef already answers with the default.
  EXPECT_FALSE(t.Initialized());
  EXPECT_EQ(t.ValueDef(kYes, QStringLiteral("Si")), QStringLiteral("Si"));

  t.Init(english, QString(), QStringLiteral("English"));
  EXPECT_TRUE(t.Initialized());
  EXPECT_EQ(t.Language(), QStringLiteral("English"));
  EXPECT_EQ(t.ValueDef(kYes, QStringLiteral("Si")), QStringLiteral("Yes"));
  EXPECT_EQ(t.ValueDef(kNo, QStringLiteral("No")), QStringLiteral("No"));  // an empty translation is none
  EXPECT_FALSE(t.HasTranslation(kNo));
  // A key that is not in the file gets its default.
  EXPECT_EQ(t.ValueDef(QStringLiteral("CC.Common.retry"), QStringLiteral("¿Reintentar?")),
            QStringLiteral("¿Reintentar?"));

  t.Init(french, QString(), QStringLiteral("Français"));
  EXPECT_EQ(t.ValueDef(kYes, QStringLiteral("Si")), QStringLiteral("Oui"));

  // A language without a file and the default language show the defaults.
  t.Init(dir.File(QStringLiteral("app_Klingon.lang")), QString(), QStringLiteral("Klingon"));
  EXPECT_EQ(t.Language(), QStringLiteral("Klingon"));
  EXPECT_EQ(t.ValueDef(kYes, QStringLiteral("Si")), QStringLiteral("Si"));
  // With no file and no language, the language is empty and the defaults stand.
  t.Init(QString(), QString(), QString());
  EXPECT_EQ(t.Language(), QString());
  EXPECT_EQ(t.ValueDef(kYes, QStringLiteral("Si")), QStringLiteral("Si"));
}

TEST(TZULTranslateTest, ADamagedLanguageFileRaisesAndTheDefaultsStand) {
  // Rejected inputs: text that is not JSON, a file cut short, an array, missing texts, texts that
  // are not an object, a language that is not a string, a text that is not a string, an empty
  // file, and a file above the size limit.
  const QByteArray cases[] = {
      "esto no es JSON",
      "{\"language\": \"English\", \"texts\": {\"CC.Common.yes\": \"Yes\"",  // cut short
      "[\"CC.Common.yes\", \"Yes\"]",
      "{\"language\": \"English\"}",
      "{\"language\": \"English\", \"texts\": [\"Yes\"]}",
      "{\"language\": 7, \"texts\": {}}",
      "{\"language\": \"English\", \"texts\": {\"CC.Common.yes\": 1}}",
      "",
      // Sound, but far larger than the texts of a program: refused unread.
      QByteArray("{\"language\": \"English\", \"texts\": {}}") + QByteArray(16 * 1024 * 1024, ' '),
  };
  TempDir dir;
  const QString good = WriteLanguage(dir, QStringLiteral("good.lang"), QStringLiteral("English"),
                                     {{kYes, QStringLiteral("Yes")}});
  for (const QByteArray& data : cases) {
    SCOPED_TRACE(data.left(80).toStdString());
    const QString bad = WriteRaw(dir, QStringLiteral("bad.lang"), data);
    TZULTranslate t;
    // A good file is loaded first so the test can show that a failed Init drops its texts instead
    // of keeping them.
    t.Init(good, QString(), QStringLiteral("English"));
    try {
      t.Init(bad, QString(), QStringLiteral("English"));
      ADD_FAILURE() << "no error";
    } catch (const EFileError& e) {
      EXPECT_TRUE(e.Message().contains(bad)) << e.Message().toStdString();
      EXPECT_TRUE(e.Message().contains(QStringLiteral("dañado"))) << e.Message().toStdString();
      // The JSON reader's reason is shown in Spanish.
      QJsonParseError parse{};
      QJsonDocument::fromJson(data, &parse);
      if (!data.isEmpty() && parse.error != QJsonParseError::NoError) {
        EXPECT_FALSE(e.Message().contains(parse.errorString())) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(SystemErrorText::Spanish(parse.errorString())))
            << e.Message().toStdString();
      }
    }
    // After the failure the object still counts as initialised, with no language, and shows only
    // the defaults.
    EXPECT_TRUE(t.Initialized());
    EXPECT_EQ(t.Language(), QString());
    EXPECT_EQ(t.ValueDef(kYes, QStringLiteral("Si")), QStringLiteral("Si"));
  }
}

TEST(TZULTranslateTest, SaveModeCollectsKeysIntoTheChangesFile) {
  TempDir dir;
  const QString changes = dir.File(QStringLiteral("app.lang_changes"));
  {
    TZULTranslate t;
    // A changes file is given but save mode is off, so SetValue and ValueDef collect nothing.
    t.Init(QString(), changes, QString());
    t.SetValue(QStringLiteral("a"), QStringLiteral("A"));
    t.ValueDef(QStringLiteral("b"), QStringLiteral("B"));
    EXPECT_TRUE(t.Collected().isEmpty());  // not in save mode

    t.SetSaveMode(true);
    t.SetValue(kYes, QStringLiteral("Si"));
    // In save mode, ValueDef records the default it was given as the text for that key.
    t.ValueDef(QStringLiteral("ExeStrings.10019"), QStringLiteral("Proceso cancelado"));
    EXPECT_EQ(t.Collected(), (QMap<QString, QString>{
                                 {kYes, QStringLiteral("Si")},
                                 {QStringLiteral("ExeStrings.10019"), QStringLiteral("Proceso cancelado")}}));
    // Collected keys reach the disk only through SaveChanges.
    EXPECT_FALSE(QFile::exists(changes));
    t.SaveChanges();
    EXPECT_EQ(TLanguageFile::Load(changes).texts, t.Collected());
    t.SetValue(kNo, QStringLiteral("No"));
  }  // the last key is written when the object goes away
  EXPECT_EQ(TLanguageFile::Load(changes).texts.value(kNo), QStringLiteral("No"));

  // Keys already in the file are kept; re-initialising writes the new ones.
  TZULTranslate t;
  // Save mode is switched on before Init, so Init reads the keys already in the changes file, and
  // the second Init writes the new key "z" beside them.
  t.SetSaveMode(true);
  t.Init(QString(), changes, QString());
  t.SetValue(QStringLiteral("z"), QStringLiteral("Z"));
  t.Init(QString(), QString(), QString());
  // The list is the merge of the three older keys and "z", in the order QMap keeps its keys.
  EXPECT_EQ(TLanguageFile::Load(changes).texts.keys(),
            (QStringList{QStringLiteral("CC.Common.no"), kYes, QStringLiteral("ExeStrings.10019"),
                         QStringLiteral("z")}));

  // Outside save mode nothing is written at all.
  const QString untouched = dir.File(QStringLiteral("other.lang_changes"));
  {
    // Never in save mode, so neither ValueDef nor the destructor may create the file.
    TZULTranslate quiet;
    quiet.Init(QString(), untouched, QString());
    quiet.ValueDef(kYes, QStringLiteral("Si"));
  }
  EXPECT_FALSE(QFile::exists(untouched));
}

TEST(TZULTranslateTest, ADamagedChangesFileIsNeverOverwritten) {
  TempDir dir;
  const QString changes = WriteRaw(dir, QStringLiteral("app.lang_changes"), "{roto");
  {
    TZULTranslate t;
    t.SetSaveMode(true);
    // The damaged changes file makes Init raise, but the object is still initialised and usable.
    EXPECT_THROW(t.Init(QString(), changes, QString()), EFileError);
    EXPECT_TRUE(t.Initialized());
    t.SetValue(kYes, QStringLiteral("Si"));
    t.SaveChanges();
  }
  // Neither SaveChanges nor the destructor may replace the damaged bytes.
  EXPECT_EQ(ReadRaw(changes), QByteArray("{roto"));
}

TEST(TZULTranslateTest, AFollowerSharesItsMastersLanguageAndSaveMode) {
  TempDir dir;
  const QString english = WriteLanguage(dir, QStringLiteral("en.lang"), QStringLiteral("English"),
                                        {{kYes, QStringLiteral("Yes")}, {kNo, QStringLiteral("No way")}});
  const QString french = WriteLanguage(dir, QStringLiteral("fr.lang"), QStringLiteral("Français"),
                                       {{kYes, QStringLiteral("Oui")}});
  TZULTranslate master;
  TZULTranslate follower;
  master.Init(english, QString(), QStringLiteral("English"));
  // With no file of its own, the follower shows its master's texts and language.
  follower.SetMasterTranslate(&master);
  EXPECT_EQ(follower.MasterTranslate(), &master);
  EXPECT_EQ(follower.ValueDef(kYes, QStringLiteral("Si")), QStringLiteral("Yes"));
  EXPECT_EQ(follower.Language(), QStringLiteral("English"));

  EXPECT_FALSE(follower.SaveMode());
  // Save mode belongs to the master: once the master turns it on, the follower reports it too, and
  // its SetValue is collected by the master.
  master.SetSaveMode(true);
  EXPECT_TRUE(follower.SaveMode());
  follower.SetValue(QStringLiteral("CC.Common.retry"), QStringLiteral("¿Reintentar?"));
  EXPECT_TRUE(follower.Collected().isEmpty());
  EXPECT_EQ(master.Collected().value(QStringLiteral("CC.Common.retry")), QStringLiteral("¿Reintentar?"));

  // Its own translations come first, the master's fill the gaps.
  follower.Init(french, QString(), QStringLiteral("Français"));
  EXPECT_EQ(follower.ValueDef(kYes, QStringLiteral("Si")), QStringLiteral("Oui"));
  EXPECT_EQ(follower.ValueDef(kNo, QStringLiteral("No")), QStringLiteral("No way"));

  // Links that would form a cycle, back to a follower or to itself, raise Exception and leave the
  // master without one.
  EXPECT_THROW(master.SetMasterTranslate(&follower), Exception);
  EXPECT_THROW(master.SetMasterTranslate(&master), Exception);
  EXPECT_EQ(master.MasterTranslate(), nullptr);
  // Unlinking brings the follower back to its own texts alone.
  follower.SetMasterTranslate(nullptr);
  EXPECT_EQ(follower.ValueDef(kNo, QStringLiteral("No")), QStringLiteral("No"));
}

// The master goes away while a follower still points to it, and a second follower goes away before
// the master; either order must be handled.
TEST(TZULTranslateTest, EitherSideOfAMasterMayGoFirst) {
  TZULTranslate follower;
  {
    TZULTranslate master;
    follower.SetMasterTranslate(&master);
    {
      TZULTranslate second;
      second.SetMasterTranslate(&master);
    }
  }
  // When its master is destroyed, the follower's link is cleared and it shows the defaults.
  EXPECT_EQ(follower.MasterTranslate(), nullptr);
  EXPECT_EQ(follower.ValueDef(kYes, QStringLiteral("Si")), QStringLiteral("Si"));
}

}  // namespace
