#pragma once
// Qt's own texts in Spanish (the file dialogs, the print dialog, the standard
// buttons and context menus): Qt's translation catalogue from the system's Qt
// translations folder (Debian's qt6-translations-l10n).

#include <QString>

class QCoreApplication;

// Installs Qt's catalogue for `language` ("es") on the application; false when the
// system has none (Qt's texts stay in English).
bool LoadQtTranslations(QCoreApplication& app, const QString& language = QStringLiteral("es"));
