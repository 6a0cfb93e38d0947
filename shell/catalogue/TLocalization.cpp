/*
 * Works out the paths of the language files beside the program, keeps the chosen language in a
 * registry value, and drives the program's translation object through Init and Execute.
 * InitLocalization links the framework's translation object to the program's one as its master,
 * then initialises the program's one with the stored language's file and the changes file.
 * TranslateForm calls InitLocalization on first use, and m_prepared stops a failed or abandoned
 * attempt from being repeated. SetLanguage writes the registry first and then reinitialises
 * without a changes file.
 */
#include "shell/catalogue/TLocalization.h"

#include <QDir>
#include <QFileInfo>
#include <QObject>
#include <utility>

#include "platform/core/Exceptions.h"
#include "platform/os/TRegistryStore.h"

namespace {

// Name of the registry value under AppKey(); InitLocalization reads it and SetLanguage writes it.
const QString kLanguageValue = QStringLiteral("language");

}  // namespace

// m_exe and m_bpl are references, so any objects passed here must outlive this one; without them
// they bind to what ExeTranslate() and BPLTranslate() return.
TLocalization::TLocalization(QString appName, QString exeFolder, QString exeBaseName,
                             TRegistryStore* registry, TZULTranslate* exeTranslate,
                             TZULTranslate* bplTranslate)
    : m_appName(std::move(appName)),
      m_exeFolder(std::move(exeFolder)),
      m_exeBaseName(std::move(exeBaseName)),
      m_registry(registry),
      m_exe(exeTranslate ? *exeTranslate : ExeTranslate()),
      m_bpl(bplTranslate ? *bplTranslate : BPLTranslate()) {}

QString TLocalization::LanguageFolder() const { return m_exeFolder + QStringLiteral("/lang"); }

// For example, exeFolder "/opt/app", base "lumapro" and language "en" give
// "/opt/app/lang/lumapro_en.lang".
QString TLocalization::TranslationFile(const QString& language) const {
  return LanguageFolder() + QLatin1Char('/') + m_exeBaseName + QLatin1Char('_') + language +
         QStringLiteral(".lang");
}

// One changes file per program, with no language part, whichever language is active.
QString TLocalization::ChangesFile() const {
  return LanguageFolder() + QLatin1Char('/') + m_exeBaseName + QStringLiteral(".lang_changes");
}

// A null store falls back to the user store on each call.
TRegistryStore& TLocalization::Registry() const { return m_registry ? *m_registry : TRegistryStore::User(); }

QString TLocalization::AppKey() const { return TRegistryStore::AppKey(m_appName); }

// QDir::mkpath also returns true when the folder already exists, so false means it could not be
// created.
bool TLocalization::MakeLanguageFolder() const { return QDir().mkpath(LanguageFolder()); }

void TLocalization::InitLocalization() {
  // Set before any work, so an attempt that throws or returns early still counts as tried and
  // TranslateForm does not repeat it.
  m_prepared = true;
  QString language;
  try {
    // Linked first, so the master link holds even when a later step fails or returns.
    m_bpl.SetMasterTranslate(&m_exe);
    // In save mode the registry is not read, so the language stays empty and the default tables
    // are used while keys are collected.
    if (!m_exe.SaveMode() && Registry().ValueExists(AppKey(), kLanguageValue)) {
      language = Registry().ReadString(AppKey(), kLanguageValue);
    }
    if (!MakeLanguageFolder()) return;
    // The default language is the Spanish of the tables: it has no file of its own.
    m_exe.Init(language.isEmpty() ? QString() : TranslationFile(language), ChangesFile(), language);
  } catch (Exception& e) {
    QString text = QStringLiteral("ERROR INICIALIZANDO IDIOMA\n\n") + e.Message();
    // The suffix is added only when a language was read from the registry but m_exe reports no
    // language after the failure.
    if (!language.isEmpty() && m_exe.Language().isEmpty()) {
      text += QStringLiteral("\n\nEl programa sigue en español.");
    }
    e.SetMessage(text);
    // A bare throw rethrows the caught object, and e refers to it, so the caller sees the new
    // message.
    throw;
  }
}

void TLocalization::SetLanguage(const QString& language) {
  // Written before the folder check, so the choice is kept even when the switch itself is skipped.
  Registry().WriteString(AppKey(), kLanguageValue, language);
  if (!MakeLanguageFolder()) return;
  m_exe.SetSaveMode(false);
  const QString file = TranslationFile(language);
  // An empty language, or one without a file, initialises with no file and no changes file. For
  // example, "fr" with no lumapro_fr.lang gives Init("", "", "fr").
  if (!language.isEmpty() && QFileInfo::exists(file)) {
    m_exe.Init(file, QString(), language);
  } else {
    m_exe.Init(QString(), QString(), language);
  }
}

void TLocalization::GetAvailableLanguages(QStringList& list) const {
  // Cleared first, so the list holds only this call's results, even when it throws part way.
  list.clear();
  try {
    const QDir folder(LanguageFolder());
    if (!folder.exists()) return;
    const QString prefix = m_exeBaseName + QLatin1Char('_');
    const QFileInfoList files = folder.entryInfoList(
        {QStringLiteral("*.lang")}, QDir::Files | QDir::CaseSensitive, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& file : files) {
      // completeBaseName drops only the last suffix. "lumapro_en.lang" gives "lumapro_en", and
      // removing the prefix leaves "en". "lumapro_.lang" gives an empty name and is skipped, and
      // "other_en.lang" fails the prefix test.
      const QString name = file.completeBaseName();
      if (!name.startsWith(prefix)) continue;
      const QString language = name.mid(prefix.size());
      if (!language.isEmpty()) list.append(language);
    }
  } catch (Exception& e) {
    e.SetMessage(QStringLiteral("ERROR INICIALIZANDO IDIOMAS DISPONIBLES\n\n") + e.Message());
    throw;
  }
}

QStringList TLocalization::AvailableLanguages() const {
  QStringList list;
  GetAvailableLanguages(list);
  return list;
}

// The main window pointer is captured when this is called, so a later SetMainWindow does not
// change a filter already returned. With no main window set, the filter returns false for every
// object.
TZULTranslate::Filter TLocalization::DefaultFilter() const {
  const QObject* mainWindow = m_mainWindow;
  return [mainWindow](const QObject* object, const QString& property) {
    return mainWindow && object == mainWindow &&
           (property.compare(QLatin1String("caption"), Qt::CaseInsensitive) == 0 ||
            property.compare(QLatin1String("windowTitle"), Qt::CaseInsensitive) == 0);
  };
}

void TLocalization::TranslateForm(QObject* form, const TZULTranslate::Filter& filter) {
  if (!form) return;
  // Runs only when no attempt has been made and m_exe is not already initialised elsewhere.
  if (!m_prepared && !m_exe.Initialized()) InitLocalization();
  // A form whose metaObject class is "TFRMPassword" is translated under
  // "Application_TFRMPassword". An empty filter is replaced by DefaultFilter built now, so it uses
  // the current main window.
  m_exe.Execute(form, QStringLiteral("Application_") + QString::fromLatin1(form->metaObject()->className()),
                filter ? filter : DefaultFilter());
}
