/*
 * Runs the bank-data verbs iban, ccc, bic, nif and sepa by passing the operands to the domain's
 * checks and calculators and printing one result per line. RunBankCommand picks the group from the
 * first word; each group function then matches the verb together with its exact operand count, and
 * returns nullopt when neither matches. Checks that produce a message go through Verdict, so their
 * exit status is 1 exactly when a message was printed. Only iban check and bic check accept
 * --warn-foreign, and only as their first operand.
 */
#include "apps/lumatool/BankCommands.h"

#include "domain/banking/BicCodes.h"
#include "domain/banking/Ccc.h"
#include "domain/banking/Iban.h"
#include "domain/banking/MandateData.h"
#include "domain/banking/Nif.h"
#include "domain/banking/Sepa.h"

namespace {

// The operands after "GROUP VERB", with a leading "--warn-foreign" taken out when
// `flag` is given.
struct Operands {
  // Everything after the group and the verb, with the flag removed when it was taken.
  QStringList values;
  bool warnForeign = false;
};

// The flag is recognised only in first place. "iban check X --warn-foreign" keeps it as a second
// operand, so the operand count no longer matches and the command gives nullopt.
Operands Split(const QStringList& args, bool withFlag) {
  Operands operands;
  operands.values = args.mid(2);
  if (withFlag && !operands.values.isEmpty() && operands.values.first() == QLatin1String("--warn-foreign")) {
    operands.warnForeign = true;
    operands.values.removeFirst();
  }
  return operands;
}

// A check's message on its own line: 0 when empty, 1 otherwise.
int Verdict(const QString& message, QTextStream& out) {
  // The line is printed even when empty, so an acceptable value shows as an empty line with status
  // 0.
  out << message << '\n';
  return message.isEmpty() ? 0 : 1;
}

std::optional<int> Iban(const QString& verb, const QStringList& args, QTextStream& out) {
  // Only check takes the flag; for normalize, analyze and make, "--warn-foreign" is an ordinary
  // operand.
  const Operands op = Split(args, verb == QLatin1String("check"));
  const QStringList& v = op.values;
  if (verb == QLatin1String("check") && v.size() == 1)
    return Verdict(CompruebaIBAN(v[0], op.warnForeign), out);
  if (verb == QLatin1String("normalize") && v.size() == 1) {
    out << NormalizaIBAN(v[0]) << '\n';
    return 0;
  }
  if (verb == QLatin1String("analyze") && v.size() == 1) {
    const TAnalisisIBAN a = AnalizaIBAN(v[0]);
    // The result code is printed as its integer value, followed by country, check digits and BBAN,
    // all tab-separated.
    out << static_cast<int>(a.resultado) << '\t' << a.pais << '\t' << a.digitosControl << '\t' << a.bban
        << '\n';
    return 0;
  }
  if (verb == QLatin1String("make") && v.size() == 2) {
    // The operands are the country and the BBAN, in that order.
    out << CalculaIBAN(v[0], v[1], true) << '\n';
    return 0;
  }
  return std::nullopt;
}

std::optional<int> Ccc(const QString& verb, const QStringList& args, QTextStream& out, QTextStream& err) {
  // ccc takes no flag, so every word after the verb is an operand.
  const QStringList v = args.mid(2);
  if (verb == QLatin1String("check") && v.size() == 1) {
    // The check result is printed as its integer code, and the status is 0 whatever the code is.
    out << static_cast<int>(CompruebaCCC(v[0])) << '\n';
    return 0;
  }
  if (verb == QLatin1String("digits") && v.size() == 3) {
    // Entity, office and account, in that order; when the digits cannot be calculated, the message
    // goes to `err` and the status is 1.
    const std::optional<QString> digits = CalculaDigitosControlCCC(v[0], v[1], v[2]);
    if (!digits) {
      err << IbanMessages::Incalculable() << '\n';
      return 1;
    }
    out << *digits << '\n';
    return 0;
  }
  if (verb == QLatin1String("format") && v.size() == 1) {
    out << FormateaCCC(v[0]) << '\n';
    return 0;
  }
  return std::nullopt;
}

std::optional<int> Bic(const QString& verb, const QStringList& args, QTextStream& out) {
  // As in Iban, the flag is taken only for check; find uses a single operand.
  const Operands op = Split(args, verb == QLatin1String("check"));
  const QStringList& v = op.values;
  if (verb == QLatin1String("find") && v.size() == 1) {
    // The entity is taken out of the IBAN first, and its BIC is then looked up.
    out << BuscaBICEntidad(EntidadDeIBAN(v[0])) << '\n';
    return 0;
  }
  if (verb == QLatin1String("check") && v.size() == 2) {
    return Verdict(CompruebaIBANyBIC(v[0], v[1], op.warnForeign), out);
  }
  return std::nullopt;
}

std::optional<int> Sepa(const QString& verb, const QStringList& args, QTextStream& out) {
  const QStringList v = args.mid(2);
  // Exactly two operands are passed, in order, to the creditor identifier calculation.
  if (verb == QLatin1String("creditor-id") && v.size() == 2) {
    out << CalculaIdentificadorAcreedor(v[0], v[1]) << '\n';
    return 0;
  }
  // mandate takes no operands; it prints a newly made mandate reference and its formatted date,
  // separated by a tab.
  if (verb == QLatin1String("mandate") && v.isEmpty()) {
    const MandateData::TMandateData mandate = MandateData::NewMandateData();
    out << mandate.referencia << '\t' << MandateData::FormatMandateDate(mandate.fecha) << '\n';
    return 0;
  }
  return std::nullopt;
}

}  // namespace

std::optional<int> RunBankCommand(const QStringList& args, QTextStream& out, QTextStream& err) {
  const QString group = args.value(0);
  const QString verb = args.value(1);
  if (group == QLatin1String("iban")) return Iban(verb, args, out);
  if (group == QLatin1String("ccc")) return Ccc(verb, args, out, err);
  if (group == QLatin1String("bic")) return Bic(verb, args, out);
  // nif has a single verb, handled inline, and requires exactly one operand after it.
  if (group == QLatin1String("nif") && verb == QLatin1String("normalize") && args.size() == 3) {
    out << NormalizaNIF(args.at(2)) << '\n';
    return 0;
  }
  if (group == QLatin1String("sepa")) return Sepa(verb, args, out);
  return std::nullopt;
}

// kIbanCommand, kCccCommand, kBicCommand and kNifCommand all run through ToolRun<RunBankCommand>,
// which chooses the group again from the first word.
const TToolCommand kIbanCommand{
    "iban",
    "  lumatool iban check [--warn-foreign] IBAN\n"
    "  lumatool iban normalize IBAN\n"
    "  lumatool iban analyze IBAN\n"
    "  lumatool iban make PAIS BBAN\n",
    "check: la comprobación del IBAN que hacen las fichas; escribe su mensaje (una línea "
    "vacía si es aceptable) y termina con estado 1 si hay mensaje. Con --warn-foreign, un "
    "IBAN extranjero recibe el aviso de que no se comprueba; los errores de un IBAN "
    "extranjero nunca se señalan.\n"
    "normalize: el IBAN con los dígitos de control calculados si pasa la comprobación (un "
    "IBAN español con dos espacios en lugar de los dígitos de control los recibe); si no, tal "
    "como se escribió.\n"
    "analyze: el resultado, el país, los dígitos de control y el BBAN, separados por un "
    "tabulador; resultado 0 correcto, 1 longitud incorrecta (menos de 5 o más de 34 "
    "caracteres), 2 dígitos de control incorrectos, 4 un carácter sin valor, 99 un IBAN "
    "español de CCC incorrecto.\n"
    "make: el IBAN del país y el BBAN con sus dígitos de control; un carácter sin valor se "
    "rechaza (estado 1).",
    ToolRun<RunBankCommand>};

const TToolCommand kCccCommand{
    "ccc",
    "  lumatool ccc check CCC\n"
    "  lumatool ccc digits ENTIDAD OFICINA CUENTA\n"
    "  lumatool ccc format CCC\n",
    "check: el resultado de comprobar la cuenta: 0 correcta, 1 dígitos de control "
    "incorrectos, 3 no tiene 20 caracteres, 5 los dígitos de control no se pueden calcular.\n"
    "digits: los dos dígitos de control de la entidad, la oficina y la cuenta; si no se "
    "pueden calcular, lo dice (estado 1).\n"
    "format: la cuenta como eeee-oooo-dd-cccccccccc si tiene 20 caracteres; si no, tal como "
    "se escribió, sin los espacios de los extremos.",
    ToolRun<RunBankCommand>};

const TToolCommand kBicCommand{
    "bic",
    "  lumatool bic find IBAN\n"
    "  lumatool bic check [--warn-foreign] IBAN BIC\n",
    "find: el BIC de la entidad de un IBAN español (una línea vacía si la entidad no se "
    "conoce o el IBAN no es español).\n"
    "check: la comprobación del IBAN y el BIC que se hace antes de guardar los datos "
    "bancarios; escribe su mensaje (una línea vacía si son coherentes) y termina con estado 1 "
    "si hay mensaje; --warn-foreign como en iban check.",
    ToolRun<RunBankCommand>};

const TToolCommand kNifCommand{
    "nif", "  lumatool nif normalize TEXTO\n",
    "El NIF normalizado: sin espacios, en mayúsculas y con solo sus dígitos y letras; unas "
    "cifras seguidas como mucho de una letra dan el número con ceros a la izquierda hasta 8 "
    "cifras y su letra de control calculada; cualquier otra cosa (una letra delante, dos "
    "letras, el número 0) sale con los caracteres que quedan.",
    ToolRun<RunBankCommand>};
