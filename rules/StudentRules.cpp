/*
 * Gives each student a code before posting. The registered BeforePost rule calls AssignCode, which
 * asks NextFreeCode for the lowest unused code at or above the stored parameter. AssignCode then
 * writes that code into the record and moves the parameter one past it.
 */
#include "rules/StudentRules.h"

#include "App/CodiComu/SqlBuilders.h"
#include "App/CodiComu/TParametrosApp.h"
#include "platform/zul/DefaultDataBase.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"
#include "rules/DataObjects.h"
#include "rules/EventRules.h"

namespace StudentRules {

namespace {

const QString kNextCode = QStringLiteral("NuevoCodigoAlumno");

}  // namespace

int NextFreeCode(int from, const QVariant& ownKey) {
  QString sql = QStringLiteral("SELECT DISTINCT CodigoT01 FROM T01Alumnos WHERE (CodigoT01>=") +
                ValorSQL(from) + QLatin1Char(')');
  if (!ownKey.isNull()) sql += QStringLiteral(" AND (IDAlumnoT01<>") + ValorSQL(ownKey) + QLatin1Char(')');
  sql += QStringLiteral(" ORDER BY CodigoT01");
  auto used = DefaultDataBase::Required().GetTSQLDataSet(sql);
  used->Open();
  // The codes come in order: the first gap at or above `from` is the answer.
  int code = from;
  // Codes below `from` are never read; with from 5 and codes 5, 6 and 8 taken, the loop moves to 6
  // and then 7, and stops at 7 because the next code is 8.
  for (; !used->Eof() && used->Fields(0).AsInteger() == code; used->Next()) ++code;
  return code;
}

void AssignCode(TSQLDataSet& dataSet) {
  TField& code = dataSet.FieldByName(QStringLiteral("CodigoT01"));
  if (dataSet.State() != TDataSetState::dsInsert && !code.IsNull()) return;
  const int chosen = NextFreeCode(ParametrosApp().GetInteger(kNextCode, 1),
                                  dataSet.FieldByName(QStringLiteral("IDAlumnoT01")).Value());
  code.SetValue(chosen);
  // The parameter follows the chosen code, not its old value, so a skipped range of taken codes is
  // not searched again next time.
  ParametrosApp().SetValue(kNextCode, chosen + 1);
}

void RegisterRules() {
  EventRules::Register(TDataSetEvent::BeforePost, DataObjects::kAlumnos, QStringLiteral("AsignaCodigoAlumno"),
                       [](TSQLDataSet& dataSet, int) { AssignCode(dataSet); });
}

}  // namespace StudentRules
