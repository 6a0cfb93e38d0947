#include "services/backup/DatabaseSnapshot.h"

#include <QFileInfo>

#include "platform/zul/TDataBaseZUL.h"
#include "services/backup/ZipValues.h"

namespace {

[[noreturn]] void Fail(const QString& database, const QString& reason) {
  throw EKorvaneZip(QStringLiteral("No se puede copiar la base de datos %1: %2").arg(database, reason));
}

}  // namespace

TDatabaseSnapshot::TDatabaseSnapshot(const QString& database) {
  if (!QFileInfo(database).isFile())
    throw EKorvaneZip(QStringLiteral("No se encuentra el archivo:\n") + database);
  if (!m_dir.isValid()) Fail(database, QStringLiteral("no se puede crear la carpeta temporal"));
  m_path = m_dir.filePath(QFileInfo(database).fileName());
  // Through the database object, as every connection of the program: a change that a
  // killed writer left half made is undone before the copy, and the engine's guards
  // hold on both files.
  try {
    TDataBaseZUL source;
    source.Open(database, TOpenMode::ReadOnly);
    source.CopyTo(m_path);
  } catch (const EDatabaseError& e) {
    Fail(database, e.Message());
  }
}
