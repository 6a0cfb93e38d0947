/*
 * Sends SMS to records of a table from the command line, using the setup stored in the SMS button
 * of a form in the application file. RunSmsCommand takes out the options and requires that only
 * the file and the table remain. It then opens a TRunSession with the application file, finds the
 * button's arguments for the table and fills each missing account field from the stored account.
 * Inside RunAnswering it loads the recipients, reports invalid numbers on err, checks the text and
 * account, sends, and prints the log. The status is 1 when any message went unsent or the send
 * reported a process error; otherwise it is RunAnswering's status.
 */
#include "apps/lumatool/SmsCommand.h"

#include "apps/lumatool/AnswerOptions.h"
#include "apps/lumatool/RunSession.h"
#include "apps/lumatool/ToolArguments.h"
#include "apps/lumatool/ToolCommands.h"
#include "domain/dispatch/RowLoop.h"
#include "domain/sms/SmsProcess.h"
#include "domain/sms/SmsSend.h"
#include "platform/core/Exceptions.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/TZULAppFile.h"

namespace {

[[noreturn]] void Usage(const QString& message) { throw TToolUsageError{message}; }

// Depth-first over nested controls. A match needs the SMS procedure, at least four arguments and a
// first argument equal to the table, ignoring case. The returned pointer points into the controls
// vector it searched.
const TZULControlDef* FindSmsButton(const std::vector<TZULControlDef>& controls, const QString& table) {
  for (const TZULControlDef& control : controls) {
    if (control.procedure == SmsProcess::kFormularioEnviarSMS && control.arguments.size() >= 4 &&
        control.arguments[0].value.toString().compare(table, Qt::CaseInsensitive) == 0)
      return &control;
    if (const TZULControlDef* inner = FindSmsButton(control.controls, table)) return inner;
  }
  return nullptr;
}

// The procedure's arguments of the form of TABLE that sends SMS.
TSmsSource SourceOf(const TZULAppFile& file, const QString& table) {
  for (const TZULFormDef& form : file.Forms()) {
    if (const TZULControlDef* button = FindSmsButton(form.controls, table)) {
      const auto argument = [button](size_t i) {
        // Positions past the button's arguments read as empty, so a button with only four
        // arguments gives an empty fifth field.
        return i < button->arguments.size() ? button->arguments[i].value.toString() : QString();
      };
      return {argument(0), argument(1), argument(2), argument(3), argument(4)};
    }
  }
  // This throws a general Exception, not a usage error, because the table name was well formed.
  throw Exception(QStringLiteral("Ningún formulario de la tabla ") + table + QStringLiteral(" envía SMS"));
}

TArrayOfInteger Keys(const QString& text) {
  TArrayOfInteger keys;
  // "4, 7" gives 4 and 7, and empty parts are skipped. Any part that is not a number is a usage
  // error.
  for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    bool ok = false;
    keys << part.trimmed().toInt(&ok);
    if (!ok) Usage(QStringLiteral("--keys: claves numéricas separadas por comas"));
  }
  return keys;
}

TArrayOfInteger AllKeys(TDataBaseZUL& db, const TSmsSource& source) {
  TArrayOfInteger keys;
  RowLoop::ForEachRow(db,
                      QStringLiteral("SELECT ") + source.idField + QStringLiteral(" FROM ") + source.table,
                      [&keys](TSQLDataSet& row, int, int) { keys << row.Fields(0).AsInteger(); });
  return keys;
}

}  // namespace

std::optional<int> RunSmsCommand(const QStringList& arguments, QTextStream& out, QTextStream& err) {
  if (arguments.value(0) != QLatin1String("sms")) return std::nullopt;
  QStringList args = arguments.mid(1);
  if (args.value(0) != QLatin1String("send")) Usage(QStringLiteral("sms send"));
  args.removeFirst();
  const TAnswerOptions answers = TakeAnswerOptions(args);
  const QString keys = TakeValue(args, QStringLiteral("--keys"));
  const bool all = args.removeAll(QStringLiteral("--all")) > 0;
  const bool perRecipient = args.removeAll(QStringLiteral("--per-recipient")) > 0;
  const QString text = TakeValue(args, QStringLiteral("--text"));
  QStringList gateways;
  // Each TakeValue removes the first "--gateway" and its value, so the loop collects every one in
  // order until none is left.
  for (QString gateway; !(gateway = TakeValue(args, QStringLiteral("--gateway"))).isEmpty();)
    gateways << gateway;
  TSmsAccount account{TakeValue(args, QStringLiteral("--user")),
                      TakeValue(args, QStringLiteral("--password")),
                      TakeValue(args, QStringLiteral("--sender"))};
  // After the options are taken out, exactly the file and the table must remain. A stray or
  // unknown option makes the count wrong.
  if (args.size() != 2) Usage(QStringLiteral("Indique el archivo y la tabla"));
  // Exactly one of --keys or --all is needed: both, or neither, is a usage error.
  if (keys.isEmpty() == !all) Usage(QStringLiteral("Indique --keys CLAVE,... o --all"));
  if (text.isEmpty()) Usage(QStringLiteral("Indique el texto con --text"));

  TRunSession session(args.at(0));
  session.LoadApplicationFile();
  const TSmsSource source = SourceOf(session.App().AppFile(), args.at(1));
  const TSmsAccount stored = LoadSmsAccount();
  // Each field falls back to the stored account on its own, so a user given on the line can pair
  // with a stored password.
  if (account.usuari.isEmpty()) account.usuari = stored.usuari;
  if (account.password.isEmpty()) account.password = stored.password;
  if (account.remitent.isEmpty()) account.remitent = stored.remitent;

  bool anyNotSent = false;
  const int status = RunAnswering(answers, out, err, [&] {
    TSmsSend send;
    send.bases = gateways;
    send.perRecipient = perRecipient;
    send.Load(session.DataBase(), source, all ? AllKeys(session.DataBase(), source) : Keys(keys));
    for (int i = 0; i < send.Destinataris().size(); ++i) {
      if (!send.Destinataris()[i].valid) err << "Número no válido, no se envía: " << send.ListText(i) << '\n';
    }
    const TSmsCheck check = send.Check(text, account);
    // Any check page other than None stops everything before sending, with the check's message.
    if (check.page != TSmsCheck::TPage::None) throw Exception(check.message);
    // When Send returns false, nothing is logged and anyNotSent stays false.
    if (!send.Send(text, account)) return;
    for (const QString& line : send.Log()) out << line << '\n';
    anyNotSent = send.Resultat().noEnviats > 0 || !send.Resultat().processError.isEmpty();
  });
  return anyNotSent ? 1 : status;
}

const TToolCommand kSmsCommand{
    "sms",
    "  lumatool sms send ARCHIVO TABLA (--keys CLAVE,...|--all) --text TEXTO [--gateway URL]...\n"
    "           [--user USUARIO --password CONTRASEÑA --sender REMITENTE] [--per-recipient] [RESPUESTAS]\n",
    "SMS personalizados a los registros de TABLA (cuya ficha envía SMS) que tienen un número "
    "válido, a través de la pasarela (solo https; http sin cifrar solo a la dirección de "
    "bucle local); escribe el registro de envíos; estado 1 si alguno no se envió.",
    ToolRun<RunSmsCommand>};
