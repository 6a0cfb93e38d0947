/*
 * Parses the service's INI answer into a TUpdateAnswer, taking the file sections by their number
 * rather than by the claimed count. For each file it decides whether the installed copy needs it,
 * from the build range and the file date.
 */
#include "services/online/UpdateAnswer.h"

#include <QPair>
#include <algorithm>

#include "platform/core/IniFile.h"

namespace {

constexpr int kShownCharacters = 2000;

// A text the person reads in a message: a few paragraphs at most.
QString Shown(const QString& text) {
  if (text.size() <= kShownCharacters) return text;
  // If the last character kept is the first half of a surrogate pair, the cut moves back one so
  // that no character is split. A 2500-character text keeps 2000 characters, or 1999, plus an
  // ellipsis.
  const int cut = text.at(kShownCharacters - 1).isHighSurrogate() ? kShownCharacters - 1 : kShownCharacters;
  return text.left(cut) + QStringLiteral("…");
}

int Number(const QString& text) {
  bool ok = false;
  // Surrounding spaces are allowed, and anything that is not an integer, empty included, reads as
  // 0.
  const int value = text.trimmed().toInt(&ok);
  return ok ? value : 0;
}

TIniFileInfo ReadFileInfo(const TIniFile& ini, const QString& section) {
  const auto value = [&](const char* key) { return ini.ReadString(section, QLatin1String(key)); };
  TIniFileInfo file;
  file.idUpdateFile = Number(value("IDUPDATEFILE"));
  file.fileName = value("FILENAME");
  file.destFileName = value("DESTFILENAME");
  file.url = value("URL");
  file.action = value("ACTION");
  file.dateTime = UpdateAnswer::ParseDateTime(value("DATETIME"));
  file.minBuild = value("MINBUILD");
  file.maxBuild = value("MAXBUILD");
  file.bytes = Number(value("BYTES"));
  file.descripcion = value("DESCRIPCION");
  return file;
}

}  // namespace

namespace UpdateAnswer {

TUpdateAnswer Parse(const QString& text) {
  TIniFile ini;
  ini.FromText(text);
  const QString header = QStringLiteral("HEADER");
  TUpdateAnswer answer;
  answer.active = Number(ini.ReadString(header, QStringLiteral("ACTIVE"))) != 0;
  answer.info = Shown(
      ini.ReadString(header, QStringLiteral("INFO")).replace(QLatin1String("\\n"), QLatin1String("\n")));
  answer.error = Shown(ini.ReadString(header, QStringLiteral("ERROR")));
  answer.redirect = ini.ReadString(header, QStringLiteral("REDIRECT"));
  const QString update = QStringLiteral("UPDATE");
  answer.hasUpdateSection = ini.SectionExists(update);
  answer.fileCount = Number(ini.ReadString(update, QStringLiteral("FILES")));
  // The sections that exist, not the count the answer claims (FILES=2147483647 names
  // no more sections than the text holds).
  QList<QPair<int, QString>> numbered;
  const QString prefix = QStringLiteral("FILEINFO");
  for (const QString& section : ini.Sections()) {
    if (!section.startsWith(prefix, Qt::CaseInsensitive)) continue;
    const QString digits = section.mid(prefix.size());
    bool ok = false;
    const int number = digits.toInt(&ok);
    // "FILEINFO<n>" exactly as the count names it ("FILEINFO01" is not the first).
    if (ok && number >= 1 && number <= answer.fileCount && digits == QString::number(number))
      numbered.append({number, section});
  }
  // Sorting by number fixes the order. Example: with FILES=2 and sections FILEINFO2, FILEINFO1,
  // FILEINFO01 and FILEINFO3, only FILEINFO1 and then FILEINFO2 are read.
  std::sort(numbered.begin(), numbered.end());
  for (const auto& [number, section] : numbered) answer.files << ReadFileInfo(ini, section);
  return answer;
}

QDateTime ParseDateTime(const QString& text) {
  const auto part = [&](int from, int length) { return Number(text.mid(from, length)); };
  const int year = part(0, 4), month = part(4, 2), day = part(6, 2);
  if (year == 0 || month == 0 || day == 0) return {};
  const QDate date(year, month, day);
  // A missing or non-numeric hour, minute or second reads as 0, so a text of only eight digits
  // gives midnight.
  const QTime time(part(8, 2), part(10, 2), part(12, 2));
  if (!date.isValid() || !time.isValid()) return {};
  return QDateTime(date, time);
}

bool NeedsUpdate(const TIniFileInfo& file, const QString& installedBuild, const QDateTime& installedDate,
                 bool forced) {
  if (forced) return true;
  // A file whose minimum build sorts above the installed one is not for this copy. An empty
  // minimum sorts before any build and sets no limit.
  if (QString::localeAwareCompare(file.minBuild, installedBuild) > 0) return false;
  if (!file.maxBuild.isEmpty() && QString::localeAwareCompare(file.maxBuild, installedBuild) < 0)
    return false;
  // For a numbered file whose installed date is known, only a strictly later file date counts, and
  // a file without a readable DATETIME is never newer.
  if (file.idUpdateFile > 0 && installedDate.isValid()) {
    const QDateTime fileDate = file.dateTime.isValid() ? file.dateTime : QDateTime();
    if (!fileDate.isValid() || fileDate <= installedDate) return false;
  }
  return true;
}

}  // namespace UpdateAnswer
