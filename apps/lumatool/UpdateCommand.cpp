#include "apps/lumatool/UpdateCommand.h"

#include <QFile>
#include <QFileInfo>

#include "apps/lumatool/AnswerOptions.h"
#include "apps/lumatool/ToolArguments.h"
#include "apps/lumatool/ToolCommands.h"
#include "platform/core/Exceptions.h"
#include "platform/os/ExecutableFolder.h"
#include "platform/os/ProgramFolders.h"
#include "platform/os/TFileVersionInfo.h"
#include "platform/os/TRegistryStore.h"
#include "platform/zul/TZULAppFile.h"
#include "services/online/UpdateSettings.h"
#include "services/online/ZULUpdate.h"
#include "shell/catalogue/CCTranslate.h"
#include "shell/config/TEdition.h"

namespace {

// What the tool knows of the installed copy without the desktop's first start: the
// build of the desktop program beside it (else its own, the same build), and the date
// of the application file the desktop would load (else of the built-in one, as the
// desktop falls back to it).
TInstalledCopy OwnCopy(const TEdition& edition) {
  TInstalledCopy copy;
  const QString program = ExecutableFolder::File(edition.programName);
  const TFileVersionInfo desktop =
      QFileInfo::exists(program) ? ReadFileVersionInfo(program) : TFileVersionInfo();
  copy.build = desktop.present ? desktop.FileVersion : OwnVersionInfo().FileVersion;
  QFile file(ProgramFolders::File(edition.appFileBaseName) + QStringLiteral(".ZUL"));
  TZULAppFile application;
  try {
    if (!file.open(QIODevice::ReadOnly)) throw Exception(QString());
    application.LoadFromStream(file);
    copy.fileDate = application.FileDate();
  } catch (const Exception&) {
    copy.fileDate = TZULAppFile::BuiltIn().FileDate();
  }
  return copy;
}

}  // namespace

std::optional<int> RunUpdateCommand(const QStringList& arguments, QTextStream& out, QTextStream& err) {
  if (arguments.value(0) != QLatin1String("update")) return std::nullopt;
  QStringList args = arguments.mid(1);
  if (args.value(0) != QLatin1String("check")) throw TToolUsageError{QStringLiteral("update check")};
  args.removeFirst();
  QString service = TakeValue(args, QStringLiteral("--service"));
  if (service.isEmpty()) service = TakeValue(args, QStringLiteral("--url"));
  const bool forced = args.removeAll(QStringLiteral("--force")) > 0;
  if (!args.isEmpty()) throw TToolUsageError{QStringLiteral("Argumento no reconocido: ") + args.first()};
  // The service's information text is a notice: it is printed, not an error.
  return RunAnswering(TAnswerOptions{}, out, err, [&] {
    const TEdition edition = TEdition::Full();
    TZULUpdate update(TRegistryStore::User(), edition.title,
                      service.isEmpty() ? UpdateSettings::DefaultServiceUrl() : service);
    update.Forced = forced;
    update.OwnCopy = OwnCopy(edition);
    const TUpdateCheckResult check = update.Check(QStringLiteral("INFO_MANUAL"));
    if (!check.error.isEmpty()) throw Exception(check.error);
    if (check.count == 0) {
      out << ccTranslate(2004) << '\n';
      return;
    }
    for (const TIniFileInfo& file : check.needed) {
      out << file.fileName;
      if (!file.url.isEmpty()) out << '\t' << file.url;
      out << '\n';
    }
  });
}

const TToolCommand kUpdateCommand{
    "update", "  lumatool update check [--service|--url URL] [--force]\n",
    "Pregunta al servicio de actualizaciones (con la clave del registro de la aplicación o, "
    "si no la hay, con la compilación de la propia herramienta y la fecha del archivo de la "
    "aplicación; como mucho seis redirecciones): los archivos que necesita la copia, o «La "
    "versión instalada está actualizada»; un error del servicio: estado 1.",
    ToolRun<RunUpdateCommand>};
