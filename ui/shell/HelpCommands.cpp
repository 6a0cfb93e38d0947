/*
 * Runs the help menu's commands: the about window built from the application configuration, a web
 * help address whose query carries the window style, build, language and application file data,
 * and the manual. Manual only builds the PDF path next to the application file and hands it to
 * OpenManual, which opens it with the desktop viewer or, when that fails, offers to copy it
 * through the save dialog.
 */
#include "ui/shell/HelpCommands.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

#include "platform/core/Dialogs.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SafeFile.h"
#include "platform/translate/TZULTranslate.h"
#include "platform/zul/TZULApp.h"
#include "platform/zul/windows/ModalRunner.h"
#include "shell/config/TZULAppConfig.h"
#include "shell/resources/TAboutAppInfo.h"
#include "ui/shell/TCCFRMAboutApp.h"
#include "ui/widgets/SaveWithDialog.h"

namespace HelpCommands {

void About(const QString& title, QWidget* parent) {
  TZULAppConfig& config = AppConfig();
  TCCFRMAboutApp about(
      TAboutAppInfo::Current(title, config.ApplicationName, config.Description, &config.App()), parent);
  RunModal(about);
}

void WebHelp(bool mdi) {
  TZULApp& app = AppConfig().App();
  QString language = ExeTranslate().Language();
  // Only letters, digits and underscores stay in the language code, so "es-ES" goes into the query
  // as "esES".
  language.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]")));
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("MDI"), mdi ? QStringLiteral("1") : QStringLiteral("0"));
  query.addQueryItem(QStringLiteral("BUILD"), QString::number(AppConfig().AppVersion));
  query.addQueryItem(QStringLiteral("LANG"), language);
  // The date is sent as eight digits: year, month and day.
  query.addQueryItem(QStringLiteral("ZULFILEDATE"), app.FileDate().toString(QStringLiteral("yyyyMMdd")));
  query.addQueryItem(QStringLiteral("ZULFILESAVECOUNTER"), QString::number(app.SaveCounter()));
  QUrl url(TCCFRMAboutApp::WebAddress() + QStringLiteral("/ayuda.asp"));
  url.setQuery(query);
  QDesktopServices::openUrl(url);
}

void Manual() {
  // Beside the application file: the program's folder, or share/lumaresca when installed.
  const QString path =
      QFileInfo(AppConfig().AppFileName).dir().filePath(QStringLiteral("ZULLumaresca2014.pdf"));
  OpenManual(path);
}

void OpenManual(const QString& pdf) {
  if (!QFileInfo::exists(pdf)) {
    Dialogs::Notify(QStringLiteral("No se encuentra el archivo:\n\n") + pdf, TDialogIcon::Warning);
    return;
  }
  // A false return from openUrl is taken as no PDF viewer on this machine; the file is known to
  // exist from the check above.
  if (QDesktopServices::openUrl(QUrl::fromLocalFile(pdf))) return;
  // Only a yes goes on to the save dialog; any other answer returns.
  if (!Dialogs::AskYesNo(QStringLiteral("No hay ningún programa para ver archivos PDF en este ordenador, "
                                        "así que el manual no se puede abrir.\n\n"
                                        "¿Desea guardar una copia del manual donde elija, para abrirla "
                                        "en otro ordenador o imprimirla?"),
                         TDialogIcon::Question, dbYes))
    return;
  SaveWithDialog(QStringLiteral("Guardar el manual"), QStringLiteral("Manual de Lumaresca.pdf"),
                 QStringLiteral("Documentos PDF (*.pdf)"), QStringLiteral(".pdf"),
                 [&pdf](const QString& file) {
                   // A chosen path that resolves to the manual itself returns at once and leaves
                   // the file as it is; a path that does not exist yet resolves to empty and never
                   // matches.
                   if (QFileInfo(file).canonicalFilePath() == QFileInfo(pdf).canonicalFilePath()) return;
                   QFile source(pdf);
                   if (!source.open(QIODevice::ReadOnly))
                     throw EFileError(QStringLiteral("No se puede leer el manual «%1»").arg(pdf));
                   TSafeFile copy(file);
                   while (!source.atEnd()) {
                     // The copy goes in blocks of 1 MiB (1 << 20 bytes); an empty read with an
                     // error set throws EFileError before Commit is reached.
                     const QByteArray block = source.read(1 << 20);
                     if (block.isEmpty() && source.error() != QFile::NoError)
                       throw EFileError(QStringLiteral("No se puede leer el manual «%1»").arg(pdf));
                     copy.Write(block);
                   }
                   copy.Commit();
                 });
}

}  // namespace HelpCommands
