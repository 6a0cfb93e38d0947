/*
 * Tests for the catalogue lookups ccTranslate and ccExeTranslate and their Fmt forms, and for
 * registering the program's exe-string table and the shell catalogue. The fixture points both
 * process-wide translation objects at a master it owns. It resets them before and after each test,
 * so held keys, save mode, registered exe strings and the catalogue's registered flag do not carry
 * over. Tests steer the lookups in three ways: with the key-state provider (Shift plus left Alt
 * adds the number in front), with save mode (unknown numbers throw and entries are declared into
 * Collected), and with a language file loaded into the master.
 */
#include <gtest/gtest.h>

#include "platform/core/Exceptions.h"
#include "platform/os/KeyState.h"
#include "platform/translate/TLanguageFile.h"
#include "platform/translate/TZULTranslate.h"
#include "shell/catalogue/CCTranslate.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempDir.h"

namespace {

// Both process-wide translation objects follow a master of the test's own, which
// holds the language and collects the keys, so that no test sees another's state.
class CCTranslateTest : public ::testing::Test {
protected:
  // Reset runs first so that state left in the process-wide objects by earlier code is cleared
  // before they are pointed at this test's master.
  void SetUp() override {
    Reset();
    ExeTranslate().SetMasterTranslate(&m_master);
    BPLTranslate().SetMasterTranslate(&m_master);
  }
  // The master is detached before Reset because m_master dies with the fixture and the
  // process-wide objects must not keep pointing at it.
  void TearDown() override {
    ExeTranslate().SetMasterTranslate(nullptr);
    BPLTranslate().SetMasterTranslate(nullptr);
    Reset();
  }
  // An empty provider reports no key as held. The catalogue registration flag is cleared so that
  // the next first lookup in save mode registers the catalogue again, which the last test depends
  // on.
  static void Reset() {
    KeyState::SetProvider({});
    for (TZULTranslate* t : {&ExeTranslate(), &BPLTranslate()}) {
      t->SetSaveMode(false);
      t->Init(QString(), QString(), QString());
    }
    RegisterExeStrings({});
    ResetCatalogueRegistration();
  }
  // Texts are keyed "CC.<family>.<name>" for catalogue entries and "ExeStrings.<number>" for
  // program entries, as the tests below use them.
  void UseLanguage(const QMap<QString, QString>& texts) {
    TLanguageFile file;
    file.language = QStringLiteral("English");
    file.texts = texts;
    file.Save(m_dir.File(QStringLiteral("app_English.lang")));
    m_master.Init(m_dir.File(QStringLiteral("app_English.lang")), QString(), QStringLiteral("English"));
  }
  // The provider answers the Shift query with shift and any other key with leftAlt, so
  // HoldKeys(false, true) means only left Alt is down.
  static void HoldKeys(bool shift, bool leftAlt) {
    KeyState::SetProvider(
        [shift, leftAlt](KeyState::Key key) { return key == KeyState::Key::Shift ? shift : leftAlt; });
  }
  // Only Exception is caught, so any other exception type still fails the test; a call that does
  // not throw yields "(no error)", which can never match an expected message.
  static QString ErrorOf(const std::function<void()>& call) {
    try {
      call();
    } catch (const Exception& e) {
      return e.Message();
    }
    return QStringLiteral("(no error)");
  }

  TempDir m_dir;
  TZULTranslate m_master;
};

// The table repeats 10019 and holds 0 and -3 on purpose: lookups return the first 10019, numbers
// below one are skipped, and in save mode the last 10019 text is the one collected.
const TExeTranslateValue kProgramTable[] = {
    {10019, "Proceso cancelado"},         {0, "vacío"},        {-3, "negativo"}, {10017, "Registro %d / %d"},
    {10002, "No existe el IDAlumno: %d"}, {10019, "repetido"},
};

// The number is prefixed only while both Shift and left Alt are held. A number with no text, such
// as 9998, stays empty with no prefix.
TEST_F(CCTranslateTest, ShiftWithLeftAltShowsTheNumberInFront) {
  RegisterExeStrings(kProgramTable);
  EXPECT_EQ(ccTranslate(1004), QStringLiteral("SOLO LECTURA"));
  HoldKeys(true, false);
  EXPECT_EQ(ccTranslate(1004), QStringLiteral("SOLO LECTURA"));
  HoldKeys(false, true);
  EXPECT_EQ(ccTranslate(1004), QStringLiteral("SOLO LECTURA"));
  HoldKeys(true, true);
  EXPECT_EQ(ccTranslate(1004), QStringLiteral("(1004)SOLO LECTURA"));
  EXPECT_EQ(ccExeTranslate(10019), QStringLiteral("(10019)Proceso cancelado"));
  EXPECT_EQ(ccTranslateFmt(1005, {QStringLiteral("English")}),
            QStringLiteral("(1005)Cambiar el programa al nuevo idioma: English"));
  EXPECT_EQ(ccTranslate(9998), QString());  // nothing to number
}

// 10019 is only in the exe table and 1004 only in the catalogue, so each lookup family sees only
// its own numbers. Outside save mode an unknown number gives an empty string; in save mode it
// throws, naming the family.
TEST_F(CCTranslateTest, UnknownNumbersAreEmptyOutsideSaveModeAndErrorsInIt) {
  RegisterExeStrings(kProgramTable);
  for (int number : {9998, 0, -1, 10019, 20000}) EXPECT_EQ(ccTranslate(number), QString()) << number;
  for (int number : {10001, 0, -3, 1004}) EXPECT_EQ(ccExeTranslate(number), QString()) << number;

  m_master.SetSaveMode(true);
  EXPECT_EQ(ErrorOf([] { ccTranslate(9998); }), QStringLiteral("ccTRANSLATE inum NOT FOUND: 9998"));
  EXPECT_EQ(ErrorOf([] { ccTranslate(0); }), QStringLiteral("ccTRANSLATE inum NOT FOUND: 0"));
  EXPECT_EQ(ErrorOf([] { ccExeTranslate(10001); }), QStringLiteral("ExeTRANSLATE inum NOT FOUND: 10001"));
  EXPECT_EQ(ErrorOf([] { ccTranslateFmt(9998, {1}); }), QStringLiteral("ccTRANSLATE inum NOT FOUND: 9998"));
  EXPECT_EQ(ccTranslate(1004), QStringLiteral("SOLO LECTURA"));
}

// %d placeholders are filled from the arguments, and a string argument for %d returns the text
// unformatted. A loaded translation replaces the default: 1005's English text has no placeholder,
// so its argument is dropped, while 102's "File %d not found" given a string stays as written.
TEST_F(CCTranslateTest, TranslationsReplaceTheDefaultsAndBadPlaceholdersLeaveTheTextAsIs) {
  RegisterExeStrings(kProgramTable);
  EXPECT_EQ(ccTranslateFmt(1005, {QStringLiteral("English")}),
            QStringLiteral("Cambiar el programa al nuevo idioma: English"));
  EXPECT_EQ(ccExeTranslateFmt(10017, {3, 7}), QStringLiteral("Registro 3 / 7"));
  EXPECT_EQ(ccExeTranslateFmt(10002, {QStringLiteral("x")}), QStringLiteral("No existe el IDAlumno: %d"));

  UseLanguage(
      {{QStringLiteral("CC.TFRMMenuLevel0Ext.confirm_new_language"), QStringLiteral("Change the language")},
       {QStringLiteral("CC.Common.filenotfound"), QStringLiteral("File %d not found")},
       {QStringLiteral("ExeStrings.10017"), QStringLiteral("Record %d of %d")}});
  EXPECT_EQ(ccTranslateFmt(1005, {QStringLiteral("English")}), QStringLiteral("Change the language"));
  EXPECT_EQ(ccTranslateFmt(102, {QStringLiteral("a.txt")}), QStringLiteral("File %d not found"));
  EXPECT_EQ(ccExeTranslateFmt(10017, {3, 7}), QStringLiteral("Record 3 of 7"));
  EXPECT_EQ(ccTranslate(106), QStringLiteral("Sí"));  // not translated
}

TEST_F(CCTranslateTest, RegisterExeStringsSkipsNumbersBelowOneAndReplacesTheList) {
  RegisterExeStrings(kProgramTable);
  EXPECT_EQ(ccExeTranslate(10019), QStringLiteral("Proceso cancelado"));  // the first entry wins
  // subspan(3, 1) holds only {10017, ...}, so registering it replaces the whole list and 10019
  // disappears.
  RegisterExeStrings(std::span<const TExeTranslateValue>(kProgramTable).subspan(3, 1));
  EXPECT_EQ(ccExeTranslate(10019), QString());
  EXPECT_EQ(ccExeTranslate(10017), QStringLiteral("Registro %d / %d"));

  // In save mode every entry is declared, and a number out of range stops the table.
  m_master.SetSaveMode(true);
  RegisterExeStrings(kProgramTable);
  EXPECT_EQ(m_master.Collected().value(QStringLiteral("ExeStrings.10019")), QStringLiteral("repetido"));
  EXPECT_TRUE(m_master.Collected().contains(QStringLiteral("ExeStrings.10002")));
  EXPECT_FALSE(m_master.Collected().contains(QStringLiteral("ExeStrings.0")));
  EXPECT_FALSE(m_master.Collected().contains(QStringLiteral("ExeStrings.-3")));

  // The check needs 10000 to 99999 and stops at 9999, but 10001, which comes before it, stays
  // registered.
  const TExeTranslateValue outOfRange[] = {{10001, "uno"}, {9999, "fuera"}, {10003, "tres"}};
  EXPECT_EQ(ErrorOf([&] { RegisterExeStrings(outOfRange); }),
            QStringLiteral("ERROR UCCTranslate.ExeTranslate 9999 debe estar entre 10000 y 99999. "));
  EXPECT_EQ(ccExeTranslate(10001), QStringLiteral("uno"));
  m_master.SetSaveMode(false);
  RegisterExeStrings(outOfRange);  // outside save mode nothing is checked
  EXPECT_EQ(ccExeTranslate(9999), QStringLiteral("fuera"));
}

// A slot with number 0 is empty and skipped. A key that is empty or null is reported with the same
// message, and a number outside 1 to 9999 throws at the first bad slot.
TEST_F(CCTranslateTest, CatalogueRegistrationChecksEveryFilledSlot) {
  const struct {
    std::vector<TTranslateiNum> table;
    QString error;
  } cases[] = {
      {{{5, "A.a", "x"}, {0, nullptr, nullptr}, {10000, "B.b", "y"}},
       QStringLiteral("ERROR UCCTranslate. 10000 debe estar entre 1 y 9999")},
      {{{-1, "A.a", "x"}}, QStringLiteral("ERROR UCCTranslate. -1 debe estar entre 1 y 9999")},
      {{{7, "", "x"}}, QStringLiteral("ERROR UCCTranslate. TRANSARRAY i=7 n= IS NULL !!!")},
      {{{7, nullptr, "x"}}, QStringLiteral("ERROR UCCTranslate. TRANSARRAY i=7 n= IS NULL !!!")},
  };
  for (const auto& c : cases) {
    TZULTranslate quiet;
    RegisterCatalogue(c.table, quiet);  // outside save mode: no checks, nothing declared
    EXPECT_TRUE(quiet.Collected().isEmpty());
    TZULTranslate translate;
    translate.SetSaveMode(true);
    EXPECT_EQ(ErrorOf([&] { RegisterCatalogue(c.table, translate); }), c.error);
  }
  TZULTranslate translate;
  translate.SetSaveMode(true);
  // cases[0] throws at 10000 only after slot 5 was declared, so "CC.A.a" is already collected.
  EXPECT_THROW(RegisterCatalogue(cases[0].table, translate), Exception);  // after declaring slot 5
  EXPECT_EQ(translate.Collected().value(QStringLiteral("CC.A.a")), QStringLiteral("x"));
}

// 241 matches the filled slots counted in CatalogueTablesTest, so the first save-mode lookup
// declares the whole catalogue.
TEST_F(CCTranslateTest, TheCatalogueRegistersOnceAtTheFirstLookupInSaveMode) {
  m_master.SetSaveMode(true);
  EXPECT_EQ(ccTranslate(106), QStringLiteral("Sí"));
  EXPECT_EQ(m_master.Collected().size(), 241);
  EXPECT_EQ(m_master.Collected().value(QStringLiteral("CC.Common.DefaultLanguage")),
            QStringLiteral("(Defecto)"));

  // Registered only once per process: a later save mode collects what is looked up.
  TZULTranslate other;
  BPLTranslate().SetMasterTranslate(&other);
  other.SetSaveMode(true);
  ccTranslate(107);
  // Because registration is already done, the new master collects only the key that was looked up.
  EXPECT_EQ(other.Collected().keys(), QStringList{QStringLiteral("CC.Common.no")});
}

}  // namespace
