/*
 * Tests TLocalization: how it names files below the program folder and finds the available
 * languages. It also stores the chosen language in the registry store and sets up the exe and bpl
 * translation objects from it. Further tests cover reporting a damaged language file, having no
 * language folder, and translating the captions of QObject windows and TZULForm forms. The fixture
 * builds a registry file, two translation objects and a TLocalization over a temporary folder with
 * the file prefix "lumapro". TFRMPrueba carries its caption as a Qt property so that translation
 * can reach it; the keys seen here take the form "Application_<class>[.<objectName>].caption".
 */
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QObject>
#include <memory>

#include "platform/core/Exceptions.h"
#include "platform/os/TRegistryStore.h"
#include "platform/translate/TLanguageFile.h"
#include "platform/translate/TZULTranslate.h"
#include "platform/zul/TZULForm.h"
#include "shell/catalogue/TLocalization.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempDir.h"

// A window of the program, with a caption like the forms model's.
class TFRMPrueba : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString caption READ Caption WRITE SetCaption)
public:
  // The caption is exposed through Q_PROPERTY, so it can be read and written by property name
  // through the meta-object.
  explicit TFRMPrueba(const QString& caption, QObject* parent = nullptr)
      : QObject(parent), m_caption(caption) {}
  QString Caption() const { return m_caption; }
  void SetCaption(const QString& caption) { m_caption = caption; }

private:
  QString m_caption;
};

namespace {

// The application name under which the language is stored in the registry store.
const QString kApp = QStringLiteral("ZUL-Prueba");

class TLocalizationTest : public ::testing::Test {
protected:
  // The same folder that LanguageFolder reports, "lang" below the temporary program folder.
  QString Folder() const { return m_dir.File(QStringLiteral("lang")); }
  // Writes raw bytes, for names and contents that TLanguageFile::Save would not produce.
  void Write(const QString& name, const QByteArray& data) {
    QDir().mkpath(Folder());
    QFile file(Folder() + QLatin1Char('/') + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
  }
  // Saves under the name TranslationFile gives for the language, so the file lands where
  // TLocalization looks.
  void WriteLanguage(const QString& language, const QMap<QString, QString>& texts) {
    QDir().mkpath(Folder());
    TLanguageFile file;
    file.language = language;
    file.texts = texts;
    file.Save(m_loc.TranslationFile(language));
  }
  QString StoredLanguage() const {
    return m_registry.ReadString(TRegistryStore::AppKey(kApp), QStringLiteral("language"));
  }

  TempDir m_dir;
  // Members are built in declaration order, so m_loc is built after the temp dir, the registry and
  // both translation objects whose pointers it receives.
  TRegistryStore m_registry{m_dir.File(QStringLiteral("registry.json"))};
  TZULTranslate m_exe;
  TZULTranslate m_bpl;
  TLocalization m_loc{kApp, m_dir.Path(), QStringLiteral("lumapro"), &m_registry, &m_exe, &m_bpl};
};

TEST_F(TLocalizationTest, FileNamesBelowTheProgramFolder) {
  EXPECT_EQ(m_loc.LanguageFolder(), m_dir.Path() + QStringLiteral("/lang"));
  EXPECT_EQ(m_loc.TranslationFile(QStringLiteral("English")),
            Folder() + QStringLiteral("/lumapro_English.lang"));
  EXPECT_EQ(m_loc.ChangesFile(), Folder() + QStringLiteral("/lumapro.lang_changes"));
}

TEST_F(TLocalizationTest, OnlyTheProgramsLanguageFilesAddALanguage) {
  // The list starts non-empty to show that GetAvailableLanguages clears it.
  QStringList list{QStringLiteral("viejo")};
  m_loc.GetAvailableLanguages(list);
  EXPECT_TRUE(list.isEmpty());  // no language folder yet

  // Only exact "lumapro_<name>.lang" regular files count. Files with an empty name, another
  // prefix, no underscore, the changes file, a .bak suffix, an upper-case prefix or an upper-case
  // extension are all rejected, and so is a directory.
  for (const char* name :
       {"lumapro_English.lang", "lumapro_Català.lang", "lumapro_.lang", "otro_French.lang", "lumapro.lang",
        "lumapro.lang_changes", "lumapro_German.lang.bak", "LUMAPRO_Dutch.lang", "lumapro_Euskara.LANG"}) {
    Write(QString::fromUtf8(name), "{\"language\": \"\", \"texts\": {}}");
  }
  QDir().mkpath(Folder() + QStringLiteral("/lumapro_Carpeta.lang"));  // not a file
  EXPECT_EQ(m_loc.AvailableLanguages(), (QStringList{QStringLiteral("Català"), QStringLiteral("English")}));
}

// SetLanguage stores the language, turns save mode off and loads the language into the exe object.
// A language with no file keeps its name but gives the defaults, and an empty language also clears
// the changes file.
TEST_F(TLocalizationTest, SetLanguageStoresItAndSwitchesTheTexts) {
  const QString key = QStringLiteral("ExeStrings.10019");
  WriteLanguage(QStringLiteral("English"), {{key, QStringLiteral("Process cancelled")}});
  m_exe.SetSaveMode(true);
  m_loc.SetLanguage(QStringLiteral("English"));
  EXPECT_EQ(StoredLanguage(), QStringLiteral("English"));
  EXPECT_FALSE(m_exe.SaveMode());
  EXPECT_EQ(m_exe.Language(), QStringLiteral("English"));
  EXPECT_EQ(m_exe.ValueDef(key, QStringLiteral("Proceso cancelado")), QStringLiteral("Process cancelled"));

  m_loc.SetLanguage(QStringLiteral("Klingon"));  // no file: the defaults
  EXPECT_EQ(StoredLanguage(), QStringLiteral("Klingon"));
  EXPECT_EQ(m_exe.Language(), QStringLiteral("Klingon"));
  EXPECT_EQ(m_exe.ValueDef(key, QStringLiteral("Proceso cancelado")), QStringLiteral("Proceso cancelado"));

  m_loc.SetLanguage(QString());
  EXPECT_EQ(StoredLanguage(), QString());
  EXPECT_EQ(m_exe.Language(), QString());
  EXPECT_EQ(m_exe.ChangesFile(), QString());
}

// InitLocalization reads the stored language and makes the exe object the bpl object's master. It
// also points the exe object's changes file at ChangesFile.
TEST_F(TLocalizationTest, InitLocalizationTakesTheStoredLanguageAndMakesTheProgramsObjectTheMaster) {
  WriteLanguage(QStringLiteral("English"), {{QStringLiteral("CC.Common.yes"), QStringLiteral("Yes")}});
  m_loc.InitLocalization();  // nothing stored: the default language
  EXPECT_TRUE(m_exe.Initialized());
  EXPECT_EQ(m_exe.Language(), QString());
  EXPECT_EQ(m_bpl.MasterTranslate(), &m_exe);

  m_registry.WriteString(TRegistryStore::AppKey(kApp), QStringLiteral("language"), QStringLiteral("English"));
  m_loc.InitLocalization();
  EXPECT_EQ(m_exe.Language(), QStringLiteral("English"));
  EXPECT_EQ(m_bpl.ValueDef(QStringLiteral("CC.Common.yes"), QStringLiteral("Si")), QStringLiteral("Yes"));
  EXPECT_EQ(m_exe.ChangesFile(), m_loc.ChangesFile());

  // Translators work on the Spanish texts: save mode ignores the stored language.
  m_exe.SetSaveMode(true);
  // In save mode the stored English is ignored, so the Spanish defaults are what gets collected.
  m_loc.InitLocalization();
  EXPECT_EQ(m_exe.Language(), QString());
  // A lookup through the bpl object reaches its master, so the key ends up in the exe object's
  // changes file.
  m_bpl.ValueDef(QStringLiteral("CC.Common.yes"), QStringLiteral("Si"));
  m_exe.SaveChanges();
  EXPECT_EQ(TLanguageFile::Load(m_loc.ChangesFile()).texts.value(QStringLiteral("CC.Common.yes")),
            QStringLiteral("Si"));
}

// The truncated JSON makes InitLocalization throw an EFileError whose message names the file. The
// exe object is still initialised and keeps the Spanish defaults.
TEST_F(TLocalizationTest, ADamagedLanguageFileIsReportedAndTheSpanishTextsStay) {
  Write(QStringLiteral("lumapro_English.lang"), "{\"texts\": ");
  m_registry.WriteString(TRegistryStore::AppKey(kApp), QStringLiteral("language"), QStringLiteral("English"));
  try {
    m_loc.InitLocalization();
    ADD_FAILURE() << "no error";
  } catch (const EFileError& e) {
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("ERROR INICIALIZANDO IDIOMA\n\n")))
        << e.Message().toStdString();
    EXPECT_TRUE(e.Message().contains(m_loc.TranslationFile(QStringLiteral("English"))));
    EXPECT_TRUE(e.Message().endsWith(QStringLiteral("El programa sigue en español.")))
        << e.Message().toStdString();
  }
  EXPECT_TRUE(m_exe.Initialized());
  EXPECT_EQ(m_exe.ValueDef(QStringLiteral("CC.Common.yes"), QStringLiteral("Si")), QStringLiteral("Si"));
}

TEST_F(TLocalizationTest, WithoutALanguageFolderNothingIsInitialised) {
  // A plain file stands where the program folder should be, so no language folder can exist below
  // it.
  const QString notAFolder = m_dir.File(QStringLiteral("programa"));
  QFile file(notAFolder);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  TLocalization loc(kApp, notAFolder, QStringLiteral("lumapro"), &m_registry, &m_exe, &m_bpl);
  loc.InitLocalization();
  EXPECT_FALSE(m_exe.Initialized());
  m_exe.SetSaveMode(true);
  // The language is still stored, but save mode is left on and the exe object stays uninitialised.
  loc.SetLanguage(QStringLiteral("English"));
  EXPECT_EQ(StoredLanguage(), QStringLiteral("English"));  // stored before the folder is needed
  EXPECT_TRUE(m_exe.SaveMode());
  EXPECT_FALSE(m_exe.Initialized());
}

// The main window's own caption is kept even though a key for it exists, while its children are
// translated. A filter that answers true leaves a window's caption as it was.
TEST_F(TLocalizationTest, TranslateFormLeavesTheMainWindowTitleAlone) {
  WriteLanguage(QStringLiteral("English"),
                {{QStringLiteral("Application_TFRMPrueba.caption"), QStringLiteral("Test")},
                 {QStringLiteral("Application_TFRMPrueba.btnOk.caption"), QStringLiteral("OK")}});
  m_registry.WriteString(TRegistryStore::AppKey(kApp), QStringLiteral("language"), QStringLiteral("English"));
  TFRMPrueba main(QStringLiteral("Lumaresca PRO \"Academia\""));
  auto* ok = new TFRMPrueba(QStringLiteral("Aceptar"), &main);
  ok->setObjectName(QStringLiteral("btnOk"));
  m_loc.SetMainWindow(&main);

  // The exe object is uninitialised until this call, which initialises it.
  m_loc.TranslateForm(&main);  // initialises the localisation first
  EXPECT_TRUE(m_exe.Initialized());
  EXPECT_EQ(main.Caption(), QStringLiteral("Lumaresca PRO \"Academia\""));
  EXPECT_EQ(ok->Caption(), QStringLiteral("OK"));

  TFRMPrueba other(QStringLiteral("Prueba"));
  m_loc.TranslateForm(&other);
  EXPECT_EQ(other.Caption(), QStringLiteral("Test"));
  TFRMPrueba filtered(QStringLiteral("Prueba"));
  m_loc.TranslateForm(&filtered, [](const QObject*, const QString&) { return true; });
  EXPECT_EQ(filtered.Caption(), QStringLiteral("Prueba"));
}

// The keys use the class name TZULForm, not the form's name "FRMFacturas". A panel with no key
// keeps its empty caption, and switching back to the empty language restores the Spanish captions.
TEST_F(TLocalizationTest, TranslatesAFormOfTheFormsModelAndBack) {
  WriteLanguage(QStringLiteral("English"),
                {{QStringLiteral("Application_TZULForm.caption"), QStringLiteral("Invoices")},
                 {QStringLiteral("Application_TZULForm.lblSerie.caption"), QStringLiteral("Series")},
                 {QStringLiteral("Application_TZULForm.bbFacturar.caption"), QStringLiteral("&Invoice")}});
  TZULForm form(10723, 198, QStringLiteral("FRMFacturas"));
  form.SetCaption(QStringLiteral("Facturas"));
  TZULControl* panel = form.AddControl(TZULControlKind::Panel, QStringLiteral("pnlDatos"));
  TZULControl* label = form.AddControl(TZULControlKind::Label, QStringLiteral("lblSerie"), panel);
  label->SetCaption(QStringLiteral("Serie"));
  TZULControl* button = form.AddControl(TZULControlKind::Button, QStringLiteral("bbFacturar"));
  button->SetCaption(QStringLiteral("&Facturar"));

  m_loc.SetLanguage(QStringLiteral("English"));
  m_loc.TranslateForm(&form);
  EXPECT_EQ(form.Caption(), QStringLiteral("Invoices"));
  EXPECT_EQ(label->Caption(), QStringLiteral("Series"));
  EXPECT_EQ(button->Caption(), QStringLiteral("&Invoice"));
  EXPECT_EQ(panel->Caption(), QString());

  m_loc.SetLanguage(QString());
  m_loc.TranslateForm(&form);
  EXPECT_EQ(form.Caption(), QStringLiteral("Facturas"));
  EXPECT_EQ(label->Caption(), QStringLiteral("Serie"));
  EXPECT_EQ(button->Caption(), QStringLiteral("&Facturar"));
}

}  // namespace

#include "TLocalizationTest.moc"
