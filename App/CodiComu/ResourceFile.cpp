/*
 * Reads and writes the application's resource store as a file beside the application file, under
 * the same base name, with a "_Seg" backup beside it. Loading falls back to the backup when the
 * main file fails, then restores the parameters from their resource if asked. Saving first puts
 * the parameters into the store and skips the write when the bytes match the file. Otherwise it
 * moves a readable current file to the backup and writes the new file through a temporary one.
 * Load and save problems are shown as error dialogs.
 */
#include "App/CodiComu/ResourceFile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <filesystem>

#include "App/CodiComu/CCTranslate.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ProcessSlots.h"
#include "platform/core/SystemErrorText.h"
#include "platform/zul/TParametres.h"
#include "platform/zul/TRecursosZUL.h"
#include "platform/zul/TZULApp.h"

namespace {

// The application file's path without its ".ZUL" extension.
QString BaseName(const QString& appFile) {
  // Only a trailing ".zul" in any case is cut: "C:/x/Notas.ZUL" gives "C:/x/Notas", while
  // "C:/x/Notas.exe" is kept whole.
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
  try {
    resources.LoadFromStream(file);
  } catch (const EFileError& e) {
    throw EFileError(QStringLiteral("%1\n%2").arg(e.Message(), path));
  }
}

// Loads into a throwaway store, so the caller's store is untouched; any failure gives false.
bool Readable(const QString& path) {
  try {
    TRecursosZUL scratch;
    LoadStore(scratch, path);
    return true;
  } catch (const Exception&) {
    return false;
  }
}

bool SameContents(const QString& path, const QByteArray& contents) {
  QFile file(path);
  // The size test comes first, so a file of another length is never read; a missing file never
  // matches.
  return file.size() == contents.size() && file.open(QIODevice::ReadOnly) && file.readAll() == contents;
}

// The current file becomes the backup while staying where it is: a hard link, or a
// copy where the file system has none.
void KeepAsBackup(const QString& file, const QString& backup) {
  std::error_code error;
  // The link shares the current file's data, but the save replaces that file through a temporary
  // one renamed over it, so the backup keeps the old bytes.
  std::filesystem::create_hard_link(std::filesystem::path(file.toStdU16String()),
                                    std::filesystem::path(backup.toStdU16String()), error);
  if (error) QFile::copy(file, backup);
}

}  // namespace

TRecursosZUL& AppResources() {
  // There is one store per process, created on first call. Its registration is made once with it
  // and gives a way to clear the store and a test of whether it holds anything.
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
  if (appFile.isEmpty()) return false;
  const QString path = ResourceFileName(appFile);
  // A missing resource file counts as read, since there was nothing to fail.
  bool read = true;
  if (QFileInfo::exists(path)) {
    try {
      LoadStore(resources, path);
    } catch (const Exception& e) {
      ShowError(WithReason(1100, e));
      read = false;
      // The backup is tried only after the main file failed, and if it loads, the load counts as
      // read.
      const QString backup = ResourceBackupFileName(appFile);
      if (QFileInfo::exists(backup)) {
        try {
          LoadStore(resources, backup);
          read = true;
        } catch (const Exception& backupError) {
          ShowError(WithReason(1101, backupError));
        }
      }
    }
  }

  if (!parameters || !resources.FindIDRecursos(ResourceFile::kParametersId)) return read;
  QByteArray data = resources.GetStreamRecursos(ResourceFile::kParametersId);
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  try {
    parameters->LoadFromStream(buffer);
  } catch (const Exception& e) {
    const QString question = WithReason(1102, e) + QStringLiteral("\n\n") + ccTranslate(100);
    // Yes goes on and returns the file result; any other answer throws EAbort to the caller.
    if (Dialogs::Ask(question, TDialogIcon::Warning, dbYes | dbNo, dbYes) != dbYes) throw EAbort();
  }
  return read;
}

bool LoadResources(const TZULApp& application, TParametres* parameters) {
  return LoadResources(application.GetAppFile(), parameters);
}

void SaveResources(const QString& appFile, TParametres* parameters, TRecursosZUL& resources) {
  if (appFile.isEmpty()) return;
  try {
    if (parameters) {
      QBuffer buffer;
      buffer.open(QIODevice::WriteOnly);
      parameters->SaveToStream(buffer);
      resources.InsertTRecursos(ResourceFile::kParametersId,
                                QString::fromLatin1(ResourceFile::kParametersName),
                                ResourceFile::kParametersKind, buffer.data());
    }

    QBuffer contents;
    contents.open(QIODevice::WriteOnly);
    // The serialization is held in memory so it can be compared with the file before anything on
    // disk changes.
    resources.SaveToStream(contents, ResourceFile::kFirstSavedId);
    const QString path = ResourceFileName(appFile);
    // Nothing changed: the file stays, and so does the earlier generation in the backup.
    if (SameContents(path, contents.data())) return;

    const QString backup = ResourceBackupFileName(appFile);
    // Only a file that loads replaces the backup, so a damaged current file never overwrites a
    // good one; when the old backup cannot be removed, it stays.
    if (QFileInfo::exists(path) && Readable(path)) {
      if (!QFileInfo::exists(backup) || QFile::remove(backup)) KeepAsBackup(path, backup);
    }

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
      throw EFileError(QStringLiteral("No se puede crear el archivo de recursos:\n%1\n%2")
                           .arg(path, SystemErrorText::Spanish(file.errorString())));
    }
    // A short write or a failed commit throws; QSaveFile then discards its temporary file, so the
    // previous file stays in place.
    if (file.write(contents.data()) != contents.data().size() || !file.commit()) {
      throw EFileError(QStringLiteral("No se puede escribir el archivo de recursos:\n%1\n%2")
                           .arg(path, SystemErrorText::Spanish(file.errorString())));
    }
  } catch (const Exception& e) {
    // Failures end as an error dialog and do not reach the caller.
    ShowError(WithReason(1102, e));
  }
}

void SaveResources(const TZULApp& application, TParametres* parameters) {
  SaveResources(application.GetAppFile(), parameters);
}
