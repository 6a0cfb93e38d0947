#pragma once
// The update check: builds the query from the application's registry key (or what the
// program knows of its own copy, for the values the key lacks), asks the
// update service (following at most six redirections), writes the moment of the last
// contact and counts the files the installed copy needs. And the update procedure
// around it: the first-time question, the question before updating, and what to do
// with the files found (start the updater when one is configured beside the
// programs, else offer the download page the answer names).

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "platform/net/HttpExchange.h"
#include "services/online/UpdateAnswer.h"

class TRegistryStore;

using TUpdateFetch = std::function<THttpResult(const QString& url)>;

// What a program knows of the installed copy by itself: its build and the date of
// the application file it would load. It stands in for the values the application's
// registry key lacks, as in a home where the desktop has never started.
struct TInstalledCopy {
  QString build;
  QDateTime fileDate;  // invalid when unknown
};

struct TUpdateCheckResult {
  int count = 0;
  QString error;               // the service's error text; the check found nothing then
  QList<TIniFileInfo> needed;  // the files counted
};

class TZULUpdate {
public:
  TZULUpdate(TRegistryStore& registry, QString appName, QString serviceUrl);

  QString UpdaterBuild;  // sent as ZULUPDATEBUILD; empty for the program's own check
  bool Forced = false;   // counts every file and asks "&ALLFILES=1"
  TUpdateFetch Fetch;    // HttpExchange::Get within Limits when empty
  THttpLimits Limits;
  // The desktop writes its values at each start; a tool that may run before it knows
  // its own. Without it, a missing registry key is an error.
  std::optional<TInstalledCopy> OwnCopy;

  QString AppKey() const;
  // Raises when the key does not exist (and no OwnCopy stands in) or a value cannot be
  // read.
  QString BuildQuery(const QString& queryType) const;
  // Raises the connection errors of the check; shows the service's information text.
  TUpdateCheckResult Check(const QString& queryType);

  // The installed-version values a forced check deletes, with their texts, so that
  // they can be put back.
  QList<QPair<QString, QString>> DeleteInstalledValues();
  void RestoreValues(const QList<QPair<QString, QString>>& values);

  QDateTime LastConnect() const;  // invalid when absent
  QDateTime LastUpdate() const;

private:
  QString InstalledBuild() const;
  QDateTime InstalledFileDate(int id) const;
  QDateTime ApplicationFileDate() const;
  QString ServiceAddress(const QString& query) const;

  TRegistryStore& m_registry;
  QString m_appName;
  QString m_serviceUrl;
};

namespace ZULUpdate {

// Whether the automatic check is due at `now`: days above 0 and no last contact, or
// now later than the last contact plus the days. `firstTime` tells there was none.
bool Due(const QDateTime& lastConnect, int days, const QDateTime& now, bool& firstTime);

// A registry date-time value: ISO text (as this program writes it).
QDateTime ReadDateTime(const TRegistryStore& registry, const QString& key, const QString& name);

}  // namespace ZULUpdate

// What the update procedure decided after the check.
struct TUpdateOutcome {
  enum class TKind { Nothing, UpToDate, StartUpdater, OpenPage };
  TKind kind = TKind::Nothing;
  QString target;     // the updater program or the page
  QStringList args;   // the updater's arguments
  QStringList files;  // the files that need updating
};

struct TUpdateProcedureOptions {
  bool askFirstTime = false;
  bool askBeforeUpdate = true;
  QString queryType = QStringLiteral("INFO_MANUAL");
  bool reportUpToDate = true;
  QString title;        // the application title of the messages
  QString updaterPath;  // a configured updater beside the programs; empty: none
};

// Runs the procedure; the errors of the check are raised (the service's error
// included: ACTIVE=0 or an ERROR text is never "up to date"). A forced check puts
// back the values it deleted when it fails or the person declines.
TUpdateOutcome RunUpdateProcedure(TZULUpdate& update, const TUpdateProcedureOptions& options);
