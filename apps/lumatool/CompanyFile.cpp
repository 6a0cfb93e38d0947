/*
 * Opens and creates company database files. OpenCompanyFile refuses an empty file before opening
 * anything, then requires the version table through RequireCompanyTables. CreateCompanyFile copies
 * the master into a hidden temporary file in the target's folder and syncs it to disk. It then
 * proves the copy by opening it read-only, and only then gives it the final name without replacing
 * anything. MasterFilePath builds the master's name from the edition's mask and database version.
 */
#include "apps/lumatool/CompanyFile.h"

#include <fcntl.h>
#include <unistd.h>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>

#include "platform/core/Exceptions.h"
#include "platform/core/SystemErrorText.h"
#include "platform/os/ProgramFolders.h"
#include "platform/zul/TDataBaseZUL.h"
#include "shell/config/TEdition.h"
#include "shell/databases/DataBaseCatalog.h"

namespace {

// The table whose presence marks a database as a company database.
const QString kVersionTable = QStringLiteral("TZULVersionInfo");

QString CannotCreate(const QString& file, const QString& reason) {
  return QStringLiteral("No se ha podido crear la base de datos «%1»: %2").arg(file, reason);
}

}  // namespace

QString MasterFilePath(const TEdition& edition) {
  // The mask is followed directly by the version; for example, mask "M" and version 12 give
  // MastersMDB/M12.MMDB, resolved under the program folders.
  return ProgramFolders::File(
      QStringLiteral("MastersMDB/%1%2.MMDB").arg(edition.mastersMask).arg(edition.dataBaseVersion));
}

QString MasterFilePath() { return MasterFilePath(TEdition::Full()); }

void RequireCompanyTables(TDataBaseZUL& db, const QString& file) {
  // The database is closed before the throw, so the caller is not left holding a foreign file
  // open.
  if (!DataBaseCatalog::HasTable(db, kVersionTable)) {
    db.Close();
    throw EDatabaseError(
        QStringLiteral("El archivo «%1» no es una base de datos de una empresa (le falta la tabla %2)")
            .arg(file, kVersionTable));
  }
}

namespace {

// Gives `from` the name `to` unless `to` exists (also as a dangling link).
bool RenameNoReplace(const QString& from, const QString& to) {
  const QByteArray source = QFile::encodeName(from);
  const QByteArray target = QFile::encodeName(to);
  // With RENAME_NOREPLACE the rename fails with EEXIST when `to` exists, even as a dangling link.
  if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
    return true;
  // EINVAL or ENOSYS means the flag or the call is unsupported; any other failure returns false
  // with errno kept for the caller.
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without the no-replace rename: a hard link does the same.
  if (::link(source.constData(), target.constData()) != 0) return false;
  ::unlink(source.constData());
  return true;
}

}  // namespace

void OpenCompanyFile(TDataBaseZUL& db, const QString& file, bool readOnly) {
  const QFileInfo info(file);
  // A zero-byte regular file is refused before Open, so Open is never handed an empty file.
  if (info.exists() && info.isFile() && info.size() == 0) {
    throw EDatabaseError(
        QStringLiteral("El archivo «%1» está vacío: no contiene ninguna base de datos").arg(file));
  }
  db.Open(file, readOnly ? TOpenMode::ReadOnly : TOpenMode::ReadWrite);
  RequireCompanyTables(db, file);
}

void CreateCompanyFile(const QString& master, const QString& file) {
  const QFileInfo target(file);
  // The link test comes first because exists() follows links, so a dangling link would pass the
  // existence test.
  if (target.isSymLink()) {
    throw EFileError(CannotCreate(file, QStringLiteral("es un enlace simbólico; indique el archivo real")));
  }
  if (target.exists())
    throw EFileError(QStringLiteral("Ya existe el archivo «%1»; no se sobrescribe").arg(file));
  if (!QFileInfo(master).isFile()) {
    throw EFileError(QStringLiteral("No se encuentra la base de datos maestra «%1»").arg(master));
  }
  // A name longer than the folder takes is refused by name, before anything is made.
  const long nameMax = ::pathconf(QFile::encodeName(target.absolutePath()).constData(), _PC_NAME_MAX);
  const qsizetype nameBytes = QFile::encodeName(target.fileName()).size();
  if (nameMax > 0 && nameBytes > nameMax)
    throw EFileError(CannotCreate(file, SystemErrorText::FromErrno(ENAMETOOLONG)));
  // The copy is made under a name of its own in the same folder (the target's when
  // it fits), proved, and only then given the final name (link: fails if the name
  // was taken meanwhile).
  const QString suffix = QStringLiteral(".XXXXXX.part");
  // The suffix is 12 bytes and the leading dot adds 1. With a 255-byte limit, a name of up to 242
  // bytes keeps its own name in the temporary file; a longer name uses "lumatool" instead.
  const bool named = nameMax <= 0 || nameBytes + 1 + suffix.size() <= nameMax;
  // The copy is made in the target's own folder, so the final link or rename stays within one file
  // system.
  QTemporaryFile partial(target.absolutePath() + QStringLiteral("/.") +
                         (named ? target.fileName() : QStringLiteral("lumatool")) + suffix);
  if (!partial.open()) throw EFileError(CannotCreate(file, SystemErrorText::Spanish(partial.errorString())));
  QFile source(master);
  if (!source.open(QIODevice::ReadOnly)) {
    throw EFileError(CannotCreate(file, QStringLiteral("no se puede leer la maestra «%1»: %2")
                                            .arg(master, SystemErrorText::Spanish(source.errorString()))));
  }
  // The copy runs in 1 MiB blocks. An empty read with an error, a short write or a failed flush
  // throws, and the temporary file, auto-removed by default, deletes itself.
  while (!source.atEnd()) {
    const QByteArray block = source.read(1 << 20);
    if (block.isEmpty() && source.error() != QFileDevice::NoError) {
      throw EFileError(CannotCreate(file, SystemErrorText::Spanish(source.errorString())));
    }
    if (partial.write(block) != block.size() || !partial.flush()) {
      throw EFileError(CannotCreate(file, SystemErrorText::Spanish(partial.errorString())));
    }
  }
  // The data are synced to disk before the proof and before the final name appears.
  if (::fsync(partial.handle()) != 0) throw EFileError(CannotCreate(file, SystemErrorText::FromErrno(errno)));
  partial.close();
  // Any Exception from opening the copy is reported as a damaged master, naming the master rather
  // than the target.
  try {
    TDataBaseZUL db;
    OpenCompanyFile(db, partial.fileName(), true);
  } catch (const Exception& e) {
    throw EFileError(CannotCreate(
        file, QStringLiteral("la base de datos maestra «%1» está dañada (%2)").arg(master, e.Message())));
  }
  // The new file is readable by everyone and writable only by its owner.
  QFile::setPermissions(partial.fileName(),
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
  if (!RenameNoReplace(partial.fileName(), file)) {
    // A file that took the name after the earlier check gets the same message as an existing one.
    if (errno == EEXIST)
      throw EFileError(QStringLiteral("Ya existe el archivo «%1»; no se sobrescribe").arg(file));
    throw EFileError(CannotCreate(file, SystemErrorText::FromErrno(errno)));
  }
  // Only now does the temporary file stop removing itself; every earlier throw leaves nothing
  // under either name.
  partial.setAutoRemove(false);
}
