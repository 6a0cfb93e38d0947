/*
 * Parses and runs the four backup verbs of lumatool: create, list, extract and restore.
 * RunBackupCommand picks the verb from the second word. Each verb takes its options out of the
 * argument list and checks the operands that remain, raising TToolUsageError before any work
 * starts. Create, extract and restore then do their work inside RunAnswering, so their questions
 * are answered by --yes, --no or --answers; list runs outside it and takes no answer options.
 * Every verb calls ConfigureProgram before it touches an archive, and Load completes or undoes an
 * interrupted change of parts before the archive is read.
 */
#include "apps/lumatool/BackupCommands.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include "apps/lumatool/AnswerOptions.h"
#include "apps/lumatool/ToolArguments.h"
#include "apps/lumatool/ToolCommands.h"
#include "platform/core/Dialogs.h"
#include "platform/os/ExecutableFolder.h"
#include "services/backup/BackupWork.h"
#include "services/backup/DatabaseSnapshot.h"
#include "services/backup/DosTime.h"
#include "services/backup/PartFiles.h"
#include "services/backup/TKorvaneZipLoader.h"
#include "services/backup/TKorvaneZipSaver.h"
#include "shell/catalogue/CCTranslate.h"
#include "shell/config/StartUp.h"
#include "shell/config/TEdition.h"
#include "shell/config/TZULAppConfig.h"

namespace {

// Turns every usage error into TToolUsageError carrying the Spanish message; being noreturn, it
// can be used as a one-line guard.
[[noreturn]] void Usage(const QString& message) { throw TToolUsageError{message}; }

// Recognises a database by its contents, not its name: the first 16 bytes must be the SQLite
// header text including its final NUL. A file that cannot be opened, or is shorter than 16 bytes,
// counts as not SQLite.
bool IsSqliteFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) && file.read(16) == QByteArrayLiteral("SQLite format 3\0");
}

// Asks through the current dialogs with Yes and No, No being the default; only a Yes answer gives
// true, so any other answer counts as No.
bool AskYes(const QString& text) {
  return Dialogs::Current().Ask(Dialogs::AppTitle(), text, TDialogIcon::Question, dbYes | dbNo, dbNo) ==
         dbYes;
}

// The overwrite question of a restore or an extraction.
void AskOverwrite(TKorvaneZipLister& archive, int index, bool& overwrite) {
  // Has the signature of the archive's OnSobrescribir callback; the answer goes back to the
  // archive through `overwrite`.
  overwrite = AskYes(archive.OverwriteQuestion(index));
}

// Sets up the full edition with `folder` as the program folder, then sets the default data folder
// and default program folder of TGrupsDest. The program folder is the folder holding the resources
// file. Load reads TGrupsDest::Default(), so each verb calls this first.
void ConfigureProgram(const QString& folder) {
  StartUp::ConfigureEdition(AppConfig(), TEdition::Full(), folder);
  TGrupsDest::SetDefaultDataFolder(AppConfig().Files().DefaultDataDir);
  TGrupsDest::SetDefaultProgramFolder(QFileInfo(AppConfig().ResourcesFileName()).absolutePath());
}

int Create(QStringList args, QTextStream& out, QTextStream& err) {
  const TAnswerOptions answers = TakeAnswerOptions(args);
  const QString partSize = TakeValue(args, QStringLiteral("--part-size"));
  const QString levelText = TakeValue(args, QStringLiteral("--level"));
  QString description = TakeValue(args, QStringLiteral("--description"));
  // After the options are taken out, the archive and at least one file to store must remain.
  if (args.size() < 2) Usage(QStringLiteral("Indique el archivo de la copia y los archivos que guarda"));
  bool ok = true;
  // An empty --part-size gives 0 and leaves `ok` true; otherwise the number must be 0 or at least
  // 4096. For example, "1000" is refused and "0" is accepted.
  const qint64 limit = partSize.isEmpty() ? 0 : partSize.toLongLong(&ok);
  if (!ok || limit < 0 || (limit > 0 && limit < 4096))
    Usage(QStringLiteral("--part-size: un número de bytes de 4096 o más"));
  // The level defaults to 2 when --level is absent, and must lie in 0..3; `ok` is reused, and it
  // is still true at this point when --part-size passed its check.
  const int level = levelText.isEmpty() ? 2 : levelText.toInt(&ok);
  if (!ok || level < 0 || level > 3) Usage(QStringLiteral("--level: 0, 1, 2 o 3"));
  // Taking the archive out leaves `args` holding only the files to store.
  const QString archivePath = QFileInfo(args.takeFirst()).absoluteFilePath();
  // Only regular files are read (a pipe would block), and never into an archive that
  // would take the place of one of them.
  for (const QString& file : args) RequireRegularFile(file);
  BackupWork::RefuseArchiveAmongInputs(archivePath, args);
  return RunAnswering(answers, out, err, [&] {
    ConfigureProgram(ExecutableFolder::Path());
    TKorvaneZipLister archive;
    const QDateTime now = QDateTime::currentDateTime();
    // The default description is built from the same `now` that the header records.
    if (description.isEmpty())
      description = BackupWork::DefaultDescription(AppConfig().Files().DataBaseAppNameValue, now);
    BackupWork::SetBackupHeader(archive, now, description);
    for (const QString& file : args) {
      const QFileInfo info(file);
      // A SQLite file is added from the path of its TDatabaseSnapshot under its own file name; any
      // other file is added by its absolute path, with its folder. Both go into group 0 at the
      // chosen level.
      if (IsSqliteFile(file)) {
        const TDatabaseSnapshot snapshot(info.absoluteFilePath());
        archive.AddFileAs(snapshot.Path(), info.fileName(), info.fileName(), 0, level);
      } else {
        archive.AddFile(info.absoluteFilePath(), info.fileName(), 0, level, info.absolutePath());
      }
    }
    TKorvaneZipSaver saver(archive);
    saver.SetPartLimit(limit);
    saver.Answers.Overwrite = AskYes;
    // With a part limit, each following part is taken without a question; without one, the
    // question goes to AskYes and so to the answer options.
    saver.Answers.NextPart = [limit](const QString& text) { return limit > 0 || AskYes(text); };
    // Each part is printed as soon as the saver reports it written, one path per line.
    saver.OnPartWritten = [&out](const QString& path) { out << path << '\n'; };
    const QFileInfo target(archivePath);
    // The parts are written in the archive's folder under its file name; a false result ends the
    // body through Abort().
    if (!saver.SaveVolumes(target.absolutePath(), target.fileName())) Abort();
  });
}

// Reads an archive, after completing (or undoing) a change of its parts that a kill
// interrupted.
std::unique_ptr<TKorvaneZipLister> Load(const QString& path) {
  // The first part is found from the absolute path, and recovery runs on that part before it is
  // read with the default groups.
  const QString first = TKorvaneZipLoader::FirstPartOf(QFileInfo(path).absoluteFilePath());
  PartFiles::Recover(first);
  return LoadArchiveFiles(first, TGrupsDest::Default());
}

int List(const QString& path, QTextStream& out) {
  ConfigureProgram(ExecutableFolder::Path());
  const std::unique_ptr<TKorvaneZipLister> archive = Load(path);
  // Prints four header lines, followed by one tab-separated line per entry: name, group, size,
  // size of the stored data and the date unpacked from its DOS form.
  out << "Fecha: " << archive->CreationDate().toString(QStringLiteral("dd-MM-yyyy hh:mm")) << '\n'
      << "Descripción: " << archive->Description() << '\n'
      << "Aplicación: " << archive->AppId() << '\n'
      << "Versión: " << archive->Version() << '\n';
  for (int i = 0; i < archive->Count(); ++i) {
    const TArxiuComprimit entry = archive->GetEntry(i);
    out << entry.name << '\t' << entry.group << '\t' << entry.size << '\t' << entry.data.size() << '\t'
        << DosTime::Unpack(entry.dateTime).toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) << '\n';
  }
  return 0;
}

int Extract(QStringList args, QTextStream& out, QTextStream& err) {
  const TAnswerOptions answers = TakeAnswerOptions(args);
  // Exactly the archive and the destination folder must remain after the answer options are taken
  // out.
  if (args.size() != 2) Usage(QStringLiteral("Indique el archivo de la copia y la carpeta de destino"));
  return RunAnswering(answers, out, err, [&] {
    ConfigureProgram(ExecutableFolder::Path());
    const std::unique_ptr<TKorvaneZipLister> archive = Load(args.at(0));
    archive->SetGroups(TGrupsDest());  // every group goes into the folder
    archive->OnSobrescribir = AskOverwrite;
    const QString folder = QFileInfo(args.at(1)).absoluteFilePath();
    for (int i = 0; i < archive->Count(); ++i) {
      // Only the entries that ExtractToFolder reports as written are printed, with the path each
      // one was given.
      if (archive->ExtractToFolder(i, folder)) out << archive->TargetOf(i, folder) << '\n';
    }
  });
}

int Restore(QStringList args, QTextStream& out, QTextStream& err) {
  const TAnswerOptions answers = TakeAnswerOptions(args);
  const QString program = TakeValue(args, QStringLiteral("--program"));
  if (args.size() != 1) Usage(QStringLiteral("Indique el archivo de la copia"));
  return RunAnswering(answers, out, err, [&] {
    // With --program, that folder is configured as the program folder and group 1 is sent to it;
    // without it, the executable's folder and the default groups are used.
    ConfigureProgram(program.isEmpty() ? ExecutableFolder::Path() : QFileInfo(program).absoluteFilePath());
    TGrupsDest groups = TGrupsDest::Default();
    if (!program.isEmpty()) groups.Set(1, QFileInfo(program).absoluteFilePath());
    const std::unique_ptr<TKorvaneZipLister> archive = Load(args.at(0));
    archive->SetGroups(groups);
    archive->OnSobrescribir = AskOverwrite;
    TEventRestaura handler(TEventRestaura::ForProgram());
    handler.Attach(*archive);
    int written = 0;
    QString lines;
    for (int i = 0; i < archive->Count(); ++i) {
      if (archive->GetEntry(i).group == 1) continue;  // the resource file only when chosen in the window
      // Entries that the handler does not restore are neither counted nor listed.
      if (!handler.Restore(*archive, i)) continue;
      ++written;
      // Each line starts with a newline, and the index shown is 1-based; for example, two restored
      // entries give "\nA\nB", which mid(1) prints as "A\nB" under the summary.
      lines += QLatin1Char('\n') + ccTranslateFmt(1753, {i + 1, archive->Count(), archive->GetEntry(i).name,
                                                         archive->GetEntry(i).size});
    }
    out << ccTranslateFmt(1754, {written, archive->Count()}) << '\n' << lines.mid(1) << '\n';
  });
}

}  // namespace

// Returns nullopt when the first word is not "backup", when the verb is unknown, and for list with
// anything other than one operand.
std::optional<int> RunBackupCommand(const QStringList& args, QTextStream& out, QTextStream& err) {
  if (args.value(0) != QLatin1String("backup")) return std::nullopt;
  const QString verb = args.value(1);
  const QStringList rest = args.mid(2);
  if (verb == QLatin1String("create")) return Create(rest, out, err);
  if (verb == QLatin1String("list") && rest.size() == 1) return List(rest.at(0), out);
  if (verb == QLatin1String("extract")) return Extract(rest, out, err);
  if (verb == QLatin1String("restore")) return Restore(rest, out, err);
  return std::nullopt;
}

// The verb, the Spanish usage lines, the help text and the runner, which is this file's
// RunBackupCommand.
const TToolCommand kBackupCommand{
    "backup",
    "  lumatool backup create COPIA ARCHIVO... [--part-size BYTES] [--level 0|1|2|3] [--description TEXTO]\n"
    "           [RESPUESTAS]\n"
    "  lumatool backup list COPIA\n"
    "  lumatool backup extract COPIA CARPETA [RESPUESTAS]\n"
    "  lumatool backup restore COPIA [--program CARPETA] [RESPUESTAS]\n",
    "create: una copia de seguridad (.XrZ) de los archivos con sus propios nombres (una base "
    "de datos de empresa como copia coherente), en partes de BYTES como mucho; escribe cada "
    "parte escrita. Solo archivos normales, nunca la propia copia; una copia anterior del "
    "mismo nombre se sustituye solo cuando la nueva está entera y se ha vuelto a leer.\n"
    "list: su fecha, descripción, aplicación y versión y, por cada entrada: nombre, grupo, "
    "tamaño, tamaño comprimido y fecha (antes se completa o se deshace un cambio de la copia "
    "que un proceso interrumpido dejó a medias).\n"
    "extract: todas las entradas en CARPETA (nunca fuera de ella ni a través de un enlace "
    "simbólico; un enlace en el lugar de una entrada se sustituye él mismo).\n"
    "restore: como la ventana de restauración: cada base de datos (reconocida por su "
    "contenido) pasa a ser un archivo nuevo de la carpeta de datos y una entrada nueva de la "
    "lista de bases de datos del programa («Restaurado el ...») cuando pasa la comprobación "
    "rápida de SQLite y tiene las tablas de empresa; el archivo de recursos se deja fuera.",
    ToolRun<RunBackupCommand>};
