/*
 * Lists, shows or sets the invoicing and receipt option parameters of a company file.
 * RunOptionsCommand checks the arguments and looks up the named option before it opens the file.
 * It then declares every option parameter on the file's parameter store and either prints all of
 * them or sets one and prints it back. Typed turns the command-line text into the parameter's
 * type, and Print writes one NAME<TAB>value line from the stored value.
 */
#include "apps/lumatool/OptionsCommand.h"

#include "apps/lumatool/RunSession.h"
#include "apps/lumatool/ToolCommands.h"
#include "domain/options/OptionParameters.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Variants.h"
#include "shell/parameters/TParametrosApp.h"

namespace {

// Only text parameters are checked against this width.
constexpr int kTextWidth = 255;

QString Name(const TOptionParameter& p) { return QString::fromLatin1(p.name); }

// NAME, a tab and the value: NULL, True/False, the number or the text.
void Print(const TParametrosApp& params, const TOptionParameter& p, QTextStream& out) {
  const QVariant value = params.GetValue(Name(p));
  QString text;
  // Null is tested first, so an unset boolean prints NULL, not False.
  if (Var::IsNull(value))
    text = QStringLiteral("NULL");
  else if (p.type == TParametrosApp::tpBoolean)
    text = Var::ToBool(value) ? QStringLiteral("True") : QStringLiteral("False");
  else
    text = Var::ToString(value);
  out << Name(p) << '\t' << text << '\n';
}

// The value typed on the command line in the parameter's type.
QVariant Typed(const TOptionParameter& p, const QString& text) {
  switch (p.type) {
    case TParametrosApp::tpInteger: {
      // An empty or all-space integer becomes a null value instead of an error.
      if (text.trimmed().isEmpty()) return QVariant();
      bool ok = false;
      const int number = text.trimmed().toInt(&ok);
      // toInt also fails outside the int range, so "3000000000" is refused like "abc".
      if (!ok)
        throw Exception(QStringLiteral("«%1» no es un número entero válido para «%2»").arg(text, Name(p)));
      return number;
    }
    case TParametrosApp::tpBoolean: {
      // The word is trimmed and lowered first, so " S " and "TRUE" are accepted.
      const QString word = text.trimmed().toLower();
      if (word == QLatin1String("1") || word == QLatin1String("s") || word == QLatin1String("true"))
        return true;
      if (word == QLatin1String("0") || word == QLatin1String("n") || word == QLatin1String("false"))
        return false;
      throw Exception(QStringLiteral("«%1» no es un valor lógico válido para «%2» (1/0, S/N, true/false)")
                          .arg(text, Name(p)));
    }
    case TParametrosApp::tpTexto:
      // Kept in a text field of 255 characters: a longer text is refused, not cut.
      if (text.size() > kTextWidth) {
        throw Exception(QStringLiteral("La opción %1 admite como máximo %2 caracteres; el valor tiene %3")
                            .arg(Name(p))
                            .arg(kTextWidth)
                            .arg(text.size()));
      }
      return text;
    default:
      return text;
  }
}

}  // namespace

std::optional<int> RunOptionsCommand(const QStringList& args, QTextStream& out) {
  if (args.value(0) != QLatin1String("options")) return std::nullopt;
  // Accepts "options FILE", "options FILE NAME" and "options FILE NAME VALUE"; a fifth word or an
  // empty file name is a usage error.
  if (args.size() < 2 || args.size() > 4 || args.at(1).isEmpty()) {
    throw TToolUsageError{
        QStringLiteral("Indique el archivo y, si quiere, el nombre de la opción y su valor")};
  }
  const TOptionParameter* option = nullptr;
  // The name is resolved before the file is opened, so an unknown option fails without touching
  // the file.
  if (args.size() >= 3) {
    option = FindOptionParameter(args.at(2));
    if (option == nullptr)
      throw Exception(QStringLiteral("No existe ninguna opción llamada «%1»").arg(args.at(2)));
  }
  TRunSession session(args.at(1));
  // As when the program connects: a file without them receives them with their defaults.
  TParametrosApp& params = ParametrosApp(session.DataBase());
  DeclareOptionParameters(params);
  if (option == nullptr) {
    for (const TOptionParameter& p : OptionParameters()) Print(params, p, out);
    return 0;
  }
  // With a value, the option is stored and then printed back from the parameters, not from the
  // typed text.
  if (args.size() == 4) params.SetValue(Name(*option), Typed(*option, args.at(3)));
  Print(params, *option, out);
  return 0;
}

const TToolCommand kOptionsCommand{
    "options", "  lumatool options ARCHIVO [NOMBRE [VALOR]]\n",
    "Las opciones de facturación y de recibos (NOMBRE<TAB>valor); con VALOR, cambia una (un "
    "entero, 1/0, S/N, true/false o un texto).",
    ToolRun<RunOptionsCommand>};
