/*
 * Takes the answer options (--yes, --no or an --answers list) out of a tool's command line. It
 * then runs a command body with TToolDialogs plugged into the dialogs seam for that call. A
 * missing answer, an unanswered question or a reported error gives exit status 1.
 */
#include "apps/lumatool/AnswerOptions.h"

#include <memory>

#include "apps/lumatool/ToolCommands.h"
#include "apps/lumatool/ToolDialogs.h"

TAnswerOptions TakeAnswerOptions(QStringList& args) {
  TAnswerOptions options;
  bool answered = false;
  // A second answer option of any kind, even a repeated --yes, is a usage error.
  const auto answerOption = [&answered] {
    if (answered)
      throw TToolUsageError{QStringLiteral("Indique solo una de las opciones --yes, --no y --answers")};
    answered = true;
  };
  QStringList rest;
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& arg = args.at(i);
    if (arg == QLatin1String("--yes") || arg == QLatin1String("--no")) {
      answerOption();
      options.always = arg == QLatin1String("--yes") ? dbYes : dbNo;
    } else if (arg == QLatin1String("--answers")) {
      answerOption();
      if (++i >= args.size())
        throw TToolUsageError{QStringLiteral("Falta la lista de respuestas de --answers")};
      for (const QString& word : args.at(i).split(QLatin1Char(','))) {
        const std::optional<TDialogButton> answer = TToolDialogs::ParseAnswer(word);
        if (!answer) {
          throw TToolUsageError{
              QStringLiteral("Respuesta no válida «%1» en --answers (sí, no, aceptar o cancelar)").arg(word)};
        }
        options.answers.push_back(*answer);
      }
    } else {
      rest << arg;
    }
  }
  // Args keeps its other arguments in their order, minus the answer options.
  args = rest;
  return options;
}

int RunAnswering(const TAnswerOptions& options, QTextStream& out, QTextStream& err,
                 const std::function<void()>& body) {
  // The raw pointer stays usable after the seam takes ownership, because the seam keeps the
  // dialogs alive until this function returns.
  auto* dialogs = new TToolDialogs(out, err, options.always, options.answers);
  const Seam<std::unique_ptr<TDialogs>>::Scoped plugged(DialogsSeam(), std::unique_ptr<TDialogs>(dialogs));
  try {
    body();
  } catch (const ENoAnswer& e) {
    err << e.message << '\n';
    return 1;
  }
  // A rule may have taken the missing answer for a refusal and gone on.
  if (!dialogs->Unanswered().isEmpty()) {
    err << dialogs->Unanswered() << '\n';
    return 1;
  }
  return dialogs->Errors() > 0 ? 1 : 0;
}
