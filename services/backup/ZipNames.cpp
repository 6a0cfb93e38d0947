/*
 * Converts between file paths and the names stored in an archive, and guards extraction.
 * RelativeName builds a stored name from a path inside a folder. SafeRelative, LastComponent and
 * HasControlCharacter check and split names read back, and the two message functions give the
 * refusal texts.
 */
#include "services/backup/ZipNames.h"

#include <QDir>
#include <QRegularExpression>
#include <algorithm>

namespace ZipNames {

std::optional<QString> RelativeName(const QString& path, const QString& folder) {
  if (folder.isEmpty() || !QDir(folder).exists()) return std::nullopt;
  // The path is made absolute and cleaned first, so "." or ".." inside it cannot make it look
  // inside folder.
  const QString relative = QDir(folder).relativeFilePath(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
  // An empty result is folder itself, a leading ".." lies outside it, and an absolute result means
  // another drive.
  if (relative.isEmpty() || relative.startsWith(QLatin1String("..")) || QDir::isAbsolutePath(relative))
    return std::nullopt;
  return QString(relative).replace(QLatin1Char('/'), QLatin1Char('\\'));
}

std::optional<QString> SafeRelative(const QString& name) {
  static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
  // Rooted names and drive forms such as C:x would ignore the destination folder.
  if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\')) ||
      drive.match(name).hasMatch())
    return std::nullopt;
  // Splits on both separators and drops empty components, so a\b//c becomes a/b/c.
  const QStringList parts =
      QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'), Qt::SkipEmptyParts);
  if (parts.isEmpty()) return std::nullopt;
  for (const QString& part : parts)
    if (part == QLatin1String("..") || part == QLatin1String(".")) return std::nullopt;
  return parts.join(QLatin1Char('/'));
}

QString LastComponent(const QString& name) {
  // When neither separator occurs, lastIndexOf gives -1 and the whole name is returned.
  const qsizetype cut = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
  return name.mid(cut + 1);
}

QString OutsideFolderMessage(const QString& name) {
  return QStringLiteral(
             "El archivo \"%1\" de la copia de seguridad se escribiría fuera de su carpeta: no se recupera")
      .arg(name);
}

bool HasControlCharacter(const QString& name) {
  return std::any_of(name.cbegin(), name.cend(),
                     [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
}

QString InvalidNameMessage(const QString& name) {
  QString shown = name;
  // Control characters are replaced so the message itself shows no line break or NUL.
  for (QChar& c : shown)
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) c = QLatin1Char('?');
  return QStringLiteral(
             "El nombre del archivo \"%1\" de la copia de seguridad no es válido (tiene caracteres de "
             "control): no se recupera")
      .arg(shown);
}

}  // namespace ZipNames
