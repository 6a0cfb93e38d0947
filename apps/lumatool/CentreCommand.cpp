#include "apps/lumatool/CentreCommand.h"

#include "apps/lumatool/RunSession.h"
#include "apps/lumatool/ToolCommands.h"
#include "domain/records/CurrentCentre.h"
#include "platform/core/Exceptions.h"
#include "platform/zul/TField.h"
#include "platform/zul/TParametres.h"
#include "platform/zul/TProcedureZUL.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/sql/SqlBuilders.h"

namespace {

const QString kId = QStringLiteral("PRMIDCentroActual");

// The key of the centre with this code (the first one, should the code repeat).
QVariant CentreWithCode(TDataBaseZUL& db, const QString& code) {
  auto query = db.GetTSQLDataSet(
      QStringLiteral("SELECT IDCentroT20 FROM T20Centros WHERE CodigoCentroT20=%1 ORDER BY IDCentroT20")
          .arg(ValorSQL(db, code)));
  query->Open();
  if (query->IsEmpty())
    throw Exception(QStringLiteral("No existe ningún centro con el código «%1»").arg(code));
  return query->Fields(0).Value();
}

// The centre chosen by the user and kept in the file, as the program loads it.
void PrintCurrent(QTextStream& out) {
  if (CurrentCentre::CentroActual() <= 0) {
    throw Exception(QStringLiteral("La base de datos no tiene ningún centro actual"));
  }
  const TParametres& prm = Parametres();
  out << '(' << prm.AsString(QStringLiteral("PRMCodigoCentroActual")) << ") - "
      << prm.AsString(QStringLiteral("PRMNombreCentroActual")) << '\n';
}

}  // namespace

std::optional<int> RunCentreCommand(const QStringList& args, QTextStream& out) {
  if (args.value(0) != QLatin1String("centre")) return std::nullopt;
  if (args.size() < 2 || args.size() > 3 || args.at(1).isEmpty()) {
    throw TToolUsageError{QStringLiteral("Indique el archivo y, para cambiarlo, el código del centro")};
  }
  TRunSession session(args.at(1));
  if (args.size() == 3) {
    // The centre label's procedure keeps the framework's choice and loads it again.
    Parametres().AddParam(kId, CentreWithCode(session.DataBase(), args.at(2)), true);
    session.Procedures().ExecuteProcedure(QStringLiteral("MUESTRA_CENTRO_ACTUAL"));
  } else {
    CurrentCentre::RecargaCentroActual(session.DataBase());
  }
  PrintCurrent(out);
  return 0;
}

const TToolCommand kCentreCommand{
    "centre", "  lumatool centre ARCHIVO [CODIGO]\n",
    "El centro actual como «(código) - nombre»; con CODIGO, lo elige. Sin centro actual, o "
    "sin centro de ese código, lo dice y termina con estado 1.",
    ToolRun<RunCentreCommand>};
