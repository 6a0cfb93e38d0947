/*
 * Runs update check: asks the update service which files are needed, then prints each file name,
 * with its address when there is one, or a translated message when no file is needed. Options are
 * parsed before any request, and the check itself runs under RunAnswering.
 */
#include "App/lumatool/UpdateCommand.h"

#include "App/CodiComu/CCTranslate.h"
#include "App/CodiComu/config/TEdition.h"
#include "App/CodiComu/online/UpdateSettings.h"
#include "App/CodiComu/online/ZULUpdate.h"
#include "App/lumatool/AnswerOptions.h"
#include "App/lumatool/ToolArguments.h"
#include "App/lumatool/ToolCommands.h"
#include "platform/core/Exceptions.h"
#include "platform/os/TRegistryStore.h"

std::optional<int> RunUpdateCommand(const QStringList& arguments, QTextStream& out, QTextStream& err) {
  if (arguments.value(0) != QLatin1String("update")) return std::nullopt;
  QStringList args = arguments.mid(1);
  if (args.value(0) != QLatin1String("check")) throw TToolUsageError{QStringLiteral("update check")};
  args.removeFirst();
  QString service = TakeValue(args, QStringLiteral("--service"));
  // When --service is given, --url is not taken, so a --url passed as well stays in args and is
  // refused below.
  if (service.isEmpty()) service = TakeValue(args, QStringLiteral("--url"));
  const bool forced = args.removeAll(QStringLiteral("--force")) > 0;
  // Anything left over, including an unknown option, makes a usage error naming the first
  // leftover.
  if (!args.isEmpty()) throw TToolUsageError{QStringLiteral("Argumento no reconocido: ") + args.first()};
  // The service's information text is a notice: it is printed, not an error.
  return RunAnswering(TAnswerOptions{}, out, err, [&] {
    TZULUpdate update(TRegistryStore::User(), TEdition::Full().title,
                      service.isEmpty() ? UpdateSettings::DefaultServiceUrl() : service);
    update.Forced = forced;
    const TUpdateCheckResult check = update.Check(QStringLiteral("INFO_MANUAL"));
    // A reported error is thrown as an Exception instead of being printed as a result.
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
