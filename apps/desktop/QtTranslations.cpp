/*
 * Loads Qt's translation catalogue for a language from Qt's translations path and installs it as a
 * translator owned by the application.
 */
#include "apps/desktop/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool LoadQtTranslations(QCoreApplication& app, const QString& language) {
  auto* translator = new QTranslator(&app);
  if (!translator->load(QStringLiteral("qtbase_") + language,
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    // When no catalogue is found, the translator is freed and nothing is installed.
    delete translator;
    return false;
  }
  QCoreApplication::installTranslator(translator);
  return true;
}
