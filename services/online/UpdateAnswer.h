#pragma once
// The update service's answer, a text in INI form: the "HEADER" section (ACTIVE,
// INFO, ERROR, REDIRECT), the "UPDATE" section with the number of file sections, and
// one "FILEINFO<n>" section per program file of the current release. And the rule
// that tells whether the installed copy needs one of those files.

#include <QDateTime>
#include <QList>
#include <QString>

struct TIniFileInfo {
  int idUpdateFile = 0;
  QString fileName;
  QString destFileName;
  QString url;
  QString action;
  QDateTime dateTime;  // invalid when DATETIME does not hold a date (counts as the earliest)
  QString minBuild;
  QString maxBuild;
  int bytes = 0;
  QString descripcion;
};

struct TUpdateAnswer {
  bool active = false;  // ACTIVE as an integer, non-zero; missing or not a number: false
  QString info;         // with its "\n" already turned into line breaks; INFO and ERROR
  QString error;        // are cut after 2000 characters (they are shown in a message)
  QString redirect;
  bool hasUpdateSection = false;
  int fileCount = 0;          // FILES
  QList<TIniFileInfo> files;  // the FILEINFO1..FILES sections that exist, in order
};

namespace UpdateAnswer {

TUpdateAnswer Parse(const QString& text);

// DATETIME: year (1-4), month, day, hour, minute, second, each 0 when not a number;
// invalid unless year, month and day are non-zero and the whole makes a date.
QDateTime ParseDateTime(const QString& text);

// Whether the installed copy (its build, and the date of the version of this file it
// has, invalid when unknown) needs the file. Builds compare as texts in the locale's
// order. Forced mode needs every file.
bool NeedsUpdate(const TIniFileInfo& file, const QString& installedBuild, const QDateTime& installedDate,
                 bool forced);

}  // namespace UpdateAnswer
