/*
 * Runs an update check against the service and turns its answer into the list of files the
 * installed copy needs. The installed build and file dates come from the application's registry
 * key. Check builds the query, follows redirects, records the last contact and applies
 * UpdateAnswer::NeedsUpdate to each file. RunUpdateProcedure wraps Check with the questions and
 * picks the updater or a download page. In forced mode it deletes the installed values before the
 * check and writes them back on every path other than starting the updater or opening the page.
 */
#include "services/online/ZULUpdate.h"

#include <QFileInfo>
#include <QRegularExpression>

#include "platform/core/Dialogs.h"
#include "platform/core/Exceptions.h"
#include "platform/os/TFileVersionInfo.h"
#include "platform/os/TRegistryStore.h"
#include "shell/catalogue/CCTranslate.h"
#include "shell/progress/TProgressScope.h"

namespace {

constexpr int kMaxRequests = 6;
const QString kFileDatePrefix = QStringLiteral("ZULUpdateFileDate_");

// The error message shows the address without its query.
QString WithoutQuery(const QString& address) { return address.section(QLatin1Char('?'), 0, 0); }

QString ConnectionError(const QString& address, const THttpResult& result) {
  // The causes below are those of a server that cannot be reached; an answer that came
  // but cannot be taken is told as it is.
  if (result.answered)
    return QStringLiteral(
               "El servidor Web dio una respuesta que no se puede usar\nMensaje de Error al acceder a \"") +
           WithoutQuery(address) + QStringLiteral("\":\n") + result.error;
  const QString& error = result.error;
  return QStringLiteral(
             "Error al intentar realizar la conexión con el servidor Web\n"
             "Mensaje de Error al acceder a \"") +
         WithoutQuery(address) + QStringLiteral("\":\n") + error +
         QStringLiteral(
             "\n\nPosibles causas del error:\n"
             "- No está conectado a internet\n"
             "- La configuración de internet no es correcta\n"
             "- El antivirus o corta fuegos impide la conexión\n"
             "- El servidor Web no está disponible en este momento\n\n"
             "Asegúrese de tener conexión a internet o vuelva a intentarlo más tarde");
}

const QString kNotActive = QStringLiteral("EL SERVICIO NO ESTÁ ACTIVO EN ESTE MOMENTO\nINTÉNTELO MÁS TARDE");

}  // namespace

TZULUpdate::TZULUpdate(TRegistryStore& registry, QString appName, QString serviceUrl)
    : m_registry(registry), m_appName(std::move(appName)), m_serviceUrl(std::move(serviceUrl)) {}

QString TZULUpdate::AppKey() const { return TRegistryStore::AppKey(m_appName); }

// The build comes, in order, from the version of the executable named by ExeFileName when that
// file exists, then from the stored ExeBuild, then from OwnCopy's build; otherwise it is empty.
QString TZULUpdate::InstalledBuild() const {
  const QString key = AppKey();
  if (m_registry.ValueExists(key, QStringLiteral("ExeFileName"))) {
    const QString exe = m_registry.ReadString(key, QStringLiteral("ExeFileName"));
    if (!exe.isEmpty() && QFileInfo::exists(exe)) return ReadFileVersionInfo(exe).FileVersion;
  }
  if (m_registry.ValueExists(key, QStringLiteral("ExeBuild")))
    return m_registry.ReadString(key, QStringLiteral("ExeBuild"));
  return OwnCopy ? OwnCopy->build : QString();
}

QDateTime TZULUpdate::ApplicationFileDate() const {
  const QString name = QStringLiteral("ZULFileDate");
  // OwnCopy gives the date only when the registry has no ZULFileDate; a stored value wins even
  // when it cannot be read.
  if (OwnCopy && !m_registry.ValueExists(AppKey(), name)) return OwnCopy->fileDate;
  return ZULUpdate::ReadDateTime(m_registry, AppKey(), name);
}

QDateTime TZULUpdate::InstalledFileDate(int id) const {
  return ZULUpdate::ReadDateTime(m_registry, AppKey(), kFileDatePrefix + QString::number(id));
}

QString TZULUpdate::BuildQuery(const QString& queryType) const {
  const QString key = AppKey();
  // Without OwnCopy the registry key must exist, because every query value is read from it.
  if (!OwnCopy && !m_registry.KeyExists(key))
    throw Exception(QStringLiteral("No se encontró información de la aplicación en el registro\n") +
                    m_appName);
  try {
    const QDateTime fileDate = ApplicationFileDate();
    QString language = m_registry.ValueExists(key, QStringLiteral("language"))
                           ? m_registry.ReadString(key, QStringLiteral("language"))
                           : QString();
    // Only letters, digits and underscores of the language are kept, so an & or = in it cannot
    // start another parameter.
    language.remove(QRegularExpression(QStringLiteral("[^0-9A-Za-z_]")));
    QString query = QStringLiteral("ZULUPDATEBUILD=") + UpdaterBuild + QStringLiteral("&QUERYTYPE=") +
                    queryType + QStringLiteral("&BUILD=") + InstalledBuild() +
                    QStringLiteral("&ZULFILEDATE=") +
                    (fileDate.isValid() ? fileDate.toString(QStringLiteral("yyyyMMddhhmm")) : QString()) +
                    QStringLiteral("&LANG=") + language;
    if (Forced) query += QStringLiteral("&ALLFILES=1");
    return query;
  } catch (const Exception& e) {
    throw Exception(QStringLiteral("Error accediendo al registro del archivo\n") + m_appName +
                    QStringLiteral("\n\n") + e.Message());
  }
}

QString TZULUpdate::ServiceAddress(const QString& query) const {
  QString base = m_serviceUrl;
  // A base of "upd" or "upd/" both lead to "upd/zulupdate.htm?" followed by the query.
  if (!base.endsWith(QLatin1Char('/'))) base += QLatin1Char('/');
  return base + QStringLiteral("zulupdate.htm?") + query;
}

TUpdateCheckResult TZULUpdate::Check(const QString& queryType) {
  TProgressScope progress(QStringLiteral("Buscando actualizaciones para ") + m_appName,
                          QStringLiteral("Conectando a internet"), true, 0, false);
  const QString query = BuildQuery(queryType);
  const TUpdateFetch fetch =
      Fetch ? Fetch : [limits = Limits](const QString& url) { return HttpExchange::Get(url, limits); };
  QString address = ServiceAddress(query);
  TUpdateAnswer answer;
  int requests = 0;
  bool answered = false;
  // There are at most six requests: the first one and up to five redirects.
  while (requests < kMaxRequests) {
    ++requests;
    THttpResult result;
    {
      TProgressScope download(QStringLiteral("Descargando"), QStringLiteral("Descargando datos de internet"),
                              false, 0, true);
      result = fetch(address);
    }
    if (!result.ok) throw Exception(ConnectionError(address, result));
    answer = UpdateAnswer::Parse(QString::fromUtf8(result.body));
    if (answer.redirect.isEmpty()) {
      answered = true;
      break;
    }
    address = answer.redirect;
    // The original query goes on every redirected address. One ending in ? or & takes the query as
    // it is, one that already holds ? gets &query, and any other gets ?query.
    if (address.endsWith(QLatin1Char('?')) || address.endsWith(QLatin1Char('&')))
      address += query;
    else
      address += (address.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?')) + query;
  }
  // If all six answers redirect, the check ends here, with the last answer's ERROR and the request
  // count in the message.
  if (!answered) {
    const QString error = answer.error + QStringLiteral("\r\n") + kNotActive +
                          QStringLiteral("\r\nDemasiados redireccionamientos (%1)").arg(requests);
    throw Exception(QStringLiteral("No se ha podido conectar con el servidor\n\nMensaje de error:\n") +
                    error);
  }
  // The last contact is written only after a final answer, so a failed attempt does not move the
  // date that Due counts from.
  m_registry.WriteString(AppKey(), QStringLiteral("ZULUpdateLastTimeConnect"),
                         QDateTime::currentDateTime().toString(Qt::ISODate));

  TUpdateCheckResult check;
  check.error = answer.error.trimmed();
  if (!answer.active) {
    // An inactive service returns its ERROR, or a fixed message when it gave none, and no files.
    if (check.error.isEmpty()) check.error = kNotActive;
    return check;
  }
  if (!answer.info.trimmed().isEmpty())
    Dialogs::Current().Notify(m_appName, answer.info.trimmed(), TDialogIcon::Information);
  // INFO is shown even when there is an error. An error or a missing UPDATE section ends the check
  // with no files.
  if (!check.error.isEmpty() || !answer.hasUpdateSection) return check;
  const QString build = InstalledBuild();
  for (const TIniFileInfo& file : answer.files) {
    // Only numbered files have an installed date, so the others are judged by build alone.
    const QDateTime installed = file.idUpdateFile > 0 ? InstalledFileDate(file.idUpdateFile) : QDateTime();
    if (UpdateAnswer::NeedsUpdate(file, build, installed, Forced)) check.needed << file;
  }
  check.count = static_cast<int>(check.needed.size());
  return check;
}

// Removes ExeBuild, ZULFileDate and every per-file date and returns them as name and value pairs,
// so the registry no longer reports the installed build or dates. A missing key deletes nothing.
QList<QPair<QString, QString>> TZULUpdate::DeleteInstalledValues() {
  const QString key = AppKey();
  QList<QPair<QString, QString>> deleted;
  if (!m_registry.KeyExists(key)) return deleted;
  for (const QString& name : m_registry.ValueNames(key)) {
    if (name != QLatin1String("ExeBuild") && name != QLatin1String("ZULFileDate") &&
        !name.startsWith(kFileDatePrefix))
      continue;
    deleted.append({name, m_registry.ReadString(key, name)});
    m_registry.DeleteValue(key, name);
  }
  return deleted;
}

void TZULUpdate::RestoreValues(const QList<QPair<QString, QString>>& values) {
  for (const auto& [name, value] : values) m_registry.WriteString(AppKey(), name, value);
}

QDateTime TZULUpdate::LastConnect() const {
  return ZULUpdate::ReadDateTime(m_registry, AppKey(), QStringLiteral("ZULUpdateLastTimeConnect"));
}

QDateTime TZULUpdate::LastUpdate() const {
  return ZULUpdate::ReadDateTime(m_registry, AppKey(), QStringLiteral("ZULUpdateLastTimeUpdate"));
}

namespace ZULUpdate {

// It is never due when days is 0 or less, and it is due with firstTime set when there is no
// recorded contact. Otherwise it is due only strictly after days have passed: with 7 days and a
// contact exactly seven days ago, it returns false.
bool Due(const QDateTime& lastConnect, int days, const QDateTime& now, bool& firstTime) {
  firstTime = false;
  if (days <= 0) return false;
  if (!lastConnect.isValid()) {
    firstTime = true;
    return true;
  }
  return now > lastConnect.addDays(days);
}

QDateTime ReadDateTime(const TRegistryStore& registry, const QString& key, const QString& name) {
  if (!registry.ValueExists(key, name)) return {};
  // A missing value or a text that is not an ISO date gives an invalid QDateTime.
  return QDateTime::fromString(registry.ReadString(key, name), Qt::ISODate);
}

}  // namespace ZULUpdate

TUpdateOutcome RunUpdateProcedure(TZULUpdate& update, const TUpdateProcedureOptions& options) {
  // askFirstTime is asked before anything is deleted, so declining changes nothing.
  if (options.askFirstTime &&
      !Dialogs::AskYesNo(ccTranslateFmt(2001, {options.title, options.title}), TDialogIcon::Question, dbNo))
    return {};
  const QList<QPair<QString, QString>> deleted =
      update.Forced ? update.DeleteInstalledValues() : QList<QPair<QString, QString>>();
  TUpdateOutcome outcome;
  try {
    const TUpdateCheckResult check = update.Check(options.queryType);
    // An error from the service is raised like any other, so the catch below restores the values.
    if (!check.error.isEmpty()) throw Exception(check.error);
    if (check.count == 0) {
      if (options.reportUpToDate) Dialogs::Notify(ccTranslate(2004), TDialogIcon::Information);
      update.RestoreValues(deleted);
      outcome.kind = TUpdateOutcome::TKind::UpToDate;
      return outcome;
    }
    for (const TIniFileInfo& file : check.needed) outcome.files << file.fileName;
    // This question defaults to Yes. Declining returns the outcome with the needed files listed
    // but nothing started.
    if (options.askBeforeUpdate && !Dialogs::AskYesNo(ccTranslateFmt(2002, {options.title, check.count}),
                                                      TDialogIcon::Question, dbYes)) {
      update.RestoreValues(deleted);
      return outcome;
    }
    // The updater gets the title and, in forced mode, /allfiles; the deleted values are not
    // written back on this path.
    if (!options.updaterPath.isEmpty() && QFileInfo::exists(options.updaterPath)) {
      outcome.kind = TUpdateOutcome::TKind::StartUpdater;
      outcome.target = options.updaterPath;
      outcome.args << options.title;
      if (update.Forced) outcome.args << QStringLiteral("/allfiles");
      return outcome;
    }
    // No updater here: name the files and offer the page the answer gives for them.
    QString page;
    // The page is the URL of the first needed file that has one.
    for (const TIniFileInfo& file : check.needed) {
      if (!file.url.isEmpty()) {
        page = file.url;
        break;
      }
    }
    if (page.isEmpty()) throw Exception(ccTranslate(2003));
    const QString text = QStringLiteral("Archivos que necesitan actualizarse:\n") +
                         outcome.files.join(QLatin1Char('\n')) +
                         QStringLiteral("\n\n¿Abrir la página de descarga?\n") + page;
    if (!Dialogs::AskYesNo(text, TDialogIcon::Question, dbYes)) {
      update.RestoreValues(deleted);
      return outcome;
    }
    outcome.kind = TUpdateOutcome::TKind::OpenPage;
    outcome.target = page;
    return outcome;
  } catch (...) {
    update.RestoreValues(deleted);
    throw;
  }
}
