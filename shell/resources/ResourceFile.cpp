/*
 * Keeps the application's resource store in a file named after the application file, with a second
 * file as its backup. Loading goes through LoadStore, which opens the file, refuses one over 256
 * MB and adds the path to the store's read errors. When that read fails, the backup is read
 * instead, and resource 100001 then feeds the parameter list. Saving serializes the store and
 * stops if the file already holds those bytes; otherwise it writes the new file whole through
 * TSafeFile, turns the current file into the backup only when it still reads, and commits last.
 * SaveResources wraps the save so its errors become a message instead of an exception.
 */
#include "shell/resources/ResourceFile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>
#include <cerrno>

#include "platform/core/BoundedRead.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ProcessSlots.h"
#include "platform/core/SafeFile.h"
#include "platform/core/SystemErrorText.h"
#include "platform/zul/TParametres.h"
#include "platform/zul/TRecursosZUL.h"
#include "platform/zul/TZULApp.h"
#include "shell/catalogue/CCTranslate.h"

namespace {

// The application file's path without its ".ZUL" extension.
QString BaseName(const QString& appFile) {
  // chopped(4) drops the extension in any case, so "Luma.zul" and "Luma.ZUL" both give "Luma"; any
  // other extension stays, so "Luma.txt" gives "Luma.txt.ZUR".
  if (appFile.endsWith(QStringLiteral(".zul"), Qt::CaseInsensitive)) return appFile.chopped(4);
  return appFile;
}

void ShowError(const QString& text) { Dialogs::Current().Error(Dialogs::AppTitle(), text); }

QString WithReason(int message, const Exception& e) {
  return ccTranslate(message) + QStringLiteral("\n\n") + e.Message();
}

void LoadStore(TRecursosZUL& resources, const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    throw EFileError(QStringLiteral("No se puede abrir el archivo de recursos:\n%1\n%2")
                         .arg(path, SystemErrorText::Spanish(file.errorString())));
  }
  // The person's reports and views: a file of hundreds of megabytes is not theirs.
  constexpr qint64 kMaxFileSize = 256 * 1024 * 1024;
  // The limit is 256 × 1024 × 1024 = 268,435,456 bytes; a larger file is refused before any of it
  // goes into the store.
  if (file.size() > kMaxFileSize) {
    throw EFileError(
        QStringLiteral("El archivo de recursos %1:\n%2").arg(BoundedRead::TooLarge(kMaxFileSize), path));
  }
  try {
    resources.LoadFromStream(file);
  } catch (const EFileError& e) {
    throw EFileError(QStringLiteral("%1\n%2").arg(e.Message(), path));
  }
}

bool Readable(const QString& path) {
  try {
    // A store of its own, so checking a file never changes the store being saved.
    TRecursosZUL scratch;
    LoadStore(scratch, path);
    return true;
  } catch (const Exception&) {
    return false;
  }
}

bool SameContents(const QString& path, const QByteArray& contents) {
  QFile file(path);
  // Sizes are compared first, so a file of another length is never read; a missing file fails to
  // open and counts as different, even against empty contents.
  return file.size() == contents.size() && file.open(QIODevice::ReadOnly) && file.readAll() == contents;
}

// The current file becomes the backup while staying where it is: a hard link made
// under the backup's unfinished name and renamed over the backup (the old backup
// stays until then), or, where the file system has no hard links, a copy written
// whole. Raises EFileError: a file that cannot be kept stops the save.
void KeepAsBackup(const QString& file, const QString& backup) {
  const QByteArray linked = QFile::encodeName(TSafeFile::UnfinishedNameFor(backup));
  ::unlink(linked.constData());
  if (::link(QFile::encodeName(file).constData(), linked.constData()) == 0) {
    if (::rename(linked.constData(), QFile::encodeName(backup).constData()) == 0) return;
    // errno is kept before unlink(), which may overwrite it.
    const int error = errno;
    ::unlink(linked.constData());
    throw EFileError(QStringLiteral("No se puede guardar la copia de seguridad de los recursos:\n%1\n%2")
                         .arg(backup, SystemErrorText::FromErrno(error)));
  }
  // Any failure of link(), not only a file system without hard links, falls back to copying the
  // bytes.
  QFile current(file);
  if (!current.open(QIODevice::ReadOnly)) {
    throw EFileError(QStringLiteral("No se puede leer el archivo de recursos:\n%1\n%2")
                         .arg(file, SystemErrorText::Spanish(current.errorString())));
  }
  TSafeFile::WriteWhole(backup, current.readAll());
}

}  // namespace

TRecursosZUL& AppResources() {
  // The store is built on the first call, and the registration beside it is made once, handing
  // ProcessSlots a way to empty the store and a test of whether it holds anything.
  static TRecursosZUL resources;
  static const ProcessSlots::Registration slot{{"AppResources", ProcessSlots::TKind::State,
                                                [] { resources.Clear(); },
                                                [] { return resources.Count() > 0; }}};
  return resources;
}

QString ResourceFileName(const QString& appFile) { return BaseName(appFile) + QStringLiteral(".ZUR"); }

QString ResourceBackupFileName(const QString& appFile) {
  return BaseName(appFile) + QStringLiteral("_Seg.ZUR");
}

bool LoadResources(const QString& appFile, TParametres* parameters, TRecursosZUL& resources) {
  // Without an application file there is no path to read, so the result is false.
  if (appFile.isEmpty()) return false;
  const QString path = ResourceFileName(appFile);
  // This stays true when no resource file exists yet: nothing was lost, so a later save may create
  // the file.
  bool read = true;
  if (QFileInfo::exists(path)) {
    try {
      LoadStore(resources, path);
    } catch (const Exception& e) {
      ShowError(WithReason(1100, e));
      read = false;
      const QString backup = ResourceBackupFileName(appFile);
      if (QFileInfo::exists(backup)) {
        try {
          // The backup is read into the same store that the failed read was using.
          LoadStore(resources, backup);
          read = true;
        } catch (const Exception& backupError) {
          ShowError(WithReason(1101, backupError));
        }
      }
    }
  }

  // Without a parameter list or resource 100001, the parameters are left as they are.
  if (!parameters || !resources.FindIDRecursos(ResourceFile::kParametersId)) return read;
  // The parameter bytes are copied out, so the QBuffer reads an array of its own.
  QByteArray data = resources.GetStreamRecursos(ResourceFile::kParametersId);
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  try {
    parameters->LoadFromStream(buffer);
  } catch (const Exception& e) {
    const QString question = WithReason(1102, e) + QStringLiteral("\n\n") + ccTranslate(100);
    // Only a yes goes on; any other answer stops start-up through EAbort.
    if (Dialogs::Ask(question, TDialogIcon::Warning, dbYes | dbNo, dbYes) != dbYes) throw EAbort();
  }
  return read;
}

bool LoadResources(const TZULApp& application, TParametres* parameters) {
  return LoadResources(application.GetAppFile(), parameters);
}

void WriteResources(const QString& appFile, TParametres* parameters, TRecursosZUL& resources) {
  if (appFile.isEmpty()) return;
  if (parameters) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // Saving the parameters first puts them in the store as resource 100001, which is above 90001
    // and so goes into the file written below.
    parameters->SaveToStream(buffer);
    resources.InsertTRecursos(ResourceFile::kParametersId, QString::fromLatin1(ResourceFile::kParametersName),
                              ResourceFile::kParametersKind, buffer.data());
  }

  QBuffer contents;
  contents.open(QIODevice::WriteOnly);
  resources.SaveToStream(contents, ResourceFile::kFirstSavedId);
  const QString path = ResourceFileName(appFile);
  // Nothing changed: the file stays, and so does the earlier generation in the backup.
  if (SameContents(path, contents.data())) return;

  // The new file is written whole before anything is replaced: a full disk leaves
  // the file and its backup as they were.
  TSafeFile file(path);
  file.Write(contents.data());
  file.Finish();
  // The backup is taken while the old file still sits at `path`: after the new one is finished and
  // before Commit. A damaged current file is not made the backup, so the older backup stays, and a
  // KeepAsBackup error leaves Commit unreached.
  if (QFileInfo::exists(path) && Readable(path)) KeepAsBackup(path, ResourceBackupFileName(appFile));
  file.Commit();
}

void SaveResources(const QString& appFile, TParametres* parameters, TRecursosZUL& resources) {
  try {
    WriteResources(appFile, parameters, resources);
  } catch (const Exception& e) {
    // Every Exception, whether from the parameters or the files, ends as message 1102; nothing is
    // raised.
    ShowError(WithReason(1102, e));
  }
}

void SaveResources(const TZULApp& application, TParametres* parameters) {
  SaveResources(application.GetAppFile(), parameters);
}
