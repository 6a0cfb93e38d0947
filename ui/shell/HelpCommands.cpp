#include "ui/shell/HelpCommands.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

#include "platform/core/Dialogs.h"
#include "platform/translate/TZULTranslate.h"
#include "platform/zul/TZULApp.h"
#include "platform/zul/windows/ModalRunner.h"
#include "shell/config/TZULAppConfig.h"
#include "shell/resources/TAboutAppInfo.h"
#include "ui/shell/TCCFRMAboutApp.h"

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
  language.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]")));
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("MDI"), mdi ? QStringLiteral("1") : QStringLiteral("0"));
  query.addQueryItem(QStringLiteral("BUILD"), QString::number(AppConfig().AppVersion));
  query.addQueryItem(QStringLiteral("LANG"), language);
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
  if (!QFileInfo::exists(path)) {
    Dialogs::Notify(QStringLiteral("No se encuentra el archivo:\n\n") + path, TDialogIcon::Warning);
    return;
  }
  QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

}  // namespace HelpCommands
