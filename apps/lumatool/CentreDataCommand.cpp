/*
 * Runs "centre-data delete", the mass deletion of chosen kinds of the current centre's data.
 * Delete first takes out the answer options and --what, then requires that exactly "centre-data
 * delete FILE" remains. Inside RunAnswering it opens a session and loads the current centre. It
 * then refuses any kind the file's edition does not offer, and builds the box state as clicks on
 * the boxes would. Finally it hands that state to MassDeletion::Borrar and prints each line that
 * comes back.
 */
#include "apps/lumatool/CentreDataCommand.h"

#include "apps/lumatool/AnswerOptions.h"
#include "apps/lumatool/RunSession.h"
#include "apps/lumatool/ToolArguments.h"
#include "apps/lumatool/ToolCommands.h"
#include "domain/dispatch/RulesEdition.h"
#include "domain/massdeletion/MassDeletion.h"
#include "domain/massdeletion/MassDeletionKinds.h"
#include "platform/core/Exceptions.h"

namespace {

[[noreturn]] void Wrong(const QString& message) { throw TToolUsageError{message}; }

// The list is split on commas and empty pieces are dropped. An unknown name raises an error
// showing it trimmed, and "" or "," leave no kinds and raise the --what error.
std::vector<TMassDeletionKind> Kinds(const QString& what) {
  std::vector<TMassDeletionKind> kinds;
  for (const QString& name : what.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    const std::optional<TMassDeletionKind> kind = MassDeletionKinds::FromName(name);
    if (!kind) Wrong(QStringLiteral("Tipo de datos desconocido «%1»").arg(name.trimmed()));
    kinds.push_back(*kind);
  }
  if (kinds.empty()) Wrong(QStringLiteral("Indique los datos que se borran con --what"));
  return kinds;
}

int Delete(QStringList rest, QTextStream& out, QTextStream& err) {
  const TAnswerOptions answers = TakeAnswerOptions(rest);
  const std::vector<TMassDeletionKind> kinds = Kinds(TakeValue(rest, QStringLiteral("--what")));
  // Any option still present after the known ones are taken out is refused by name before the
  // count check; mid(2) skips the group and the verb.
  for (const QString& arg : rest.mid(2)) {
    if (arg.startsWith(QLatin1String("--"))) Wrong(QStringLiteral("Opción desconocida «%1»").arg(arg));
  }
  // Only the group, the verb and the file may remain.
  if (rest.size() != 3) Wrong(QStringLiteral("Número de argumentos incorrecto"));
  return RunAnswering(answers, out, err, [&] {
    TRunSession session(rest.at(2));
    session.LoadCurrentCentre();
    // The file's edition decides which kinds exist: the lite edition has no incidents,
    // report cards, grades, absences or settlements.
    const bool lite = RulesEdition::Lite();
    // Every kind is checked before anything is deleted, so a single kind the edition lacks stops
    // the whole command.
    for (const TMassDeletionKind kind : kinds) {
      if (!MassDeletionKinds::IsOffered(kind, lite))
        throw Exception(QStringLiteral("La edición LITE no tiene el borrado «%1»")
                            .arg(QString::fromUtf8(MassDeletionKinds::Info(kind).name)));
    }
    // As if each kind's box were clicked in turn: the same locks and questions.
    TMassDeletionBoxes boxes{};
    // Each call returns the new box state, applied in the order of --what, so the locks one kind
    // adds carry into the next.
    for (const TMassDeletionKind kind : kinds) boxes = MassDeletion::Pulsa(boxes, kind, true);
    for (const QString& line : MassDeletion::Borrar(session.DataBase(), boxes, lite)) out << line << '\n';
  });
}

}  // namespace

std::optional<int> RunCentreDataCommand(const QStringList& args, QTextStream& out, QTextStream& err) {
  if (args.value(0) != QLatin1String("centre-data") || args.value(1) != QLatin1String("delete"))
    return std::nullopt;
  return Delete(args, out, err);
}

const TToolCommand kCentreDataCommand{
    "centre-data", "  lumatool centre-data delete ARCHIVO --what TIPO,TIPO... [RESPUESTAS]\n",
    "El borrado masivo de los datos del centro actual: los tipos nombrados y los que estos "
    "arrastran (como las casillas de la ventana), en una transacción que se conserva si se "
    "contesta Sí al resumen, que se escribe.",
    ToolRun<RunCentreDataCommand>};
