/*
 * Implements the student record's rules and registers them as event rules on the students' data
 * object. Before a post, AssignCode takes the parameter "NuevoCodigoAlumno" as a starting point.
 * NextFreeCode scans T01Alumnos from there for the first unused code, and AssignCode then moves
 * the parameter past the code it chose. CheckCodeUnique then rejects a code that another student
 * holds. The other handlers check the related student's centre, store the IBAN in its stored form,
 * refuse edits of inactive students, keep the full name in step with its parts, and cascade a
 * confirmed deletion.
 */
#include "domain/records/StudentRules.h"

#include "domain/banking/Iban.h"
#include "domain/dispatch/DataObjects.h"
#include "domain/dispatch/DeletionChoice.h"
#include "domain/dispatch/EventRules.h"
#include "domain/dispatch/InactiveRecord.h"
#include "domain/dispatch/RecordChecks.h"
#include "domain/dispatch/RuleDataBase.h"
#include "domain/records/DeletionCascades.h"
#include "domain/records/NewRecordDefaults.h"
#include "platform/core/Exceptions.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TDataSource.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/sql/SqlBuilders.h"
#include "shell/catalogue/CCTranslate.h"
#include "shell/parameters/TParametrosApp.h"

namespace StudentRules {

namespace {

// The application parameter that holds the next code to try.
const QString kNextCode = QStringLiteral("NuevoCodigoAlumno");
const QString kKey = QStringLiteral("IDAlumnoT01");
const QString kCode = QStringLiteral("CodigoT01");
const QString kCentre = QStringLiteral("IDCentroT01");
const QString kName = QStringLiteral("NombreT01");
const QString kSurnames = QStringLiteral("ApellidosT01");

}  // namespace

int NextFreeCode(TDataBaseZUL& db, int from, const QVariant& ownKey) {
  // DISTINCT matters: a repeated code would fail the equality test on its second row and end the
  // scan early.
  QString sql = QStringLiteral("SELECT DISTINCT CodigoT01 FROM T01Alumnos WHERE (CodigoT01>=") +
                ValorSQL(db, from) + QLatin1Char(')');
  // The record's own row is left out, so the record's own code never counts as taken.
  if (!ownKey.isNull())
    sql += QStringLiteral(" AND (IDAlumnoT01<>") + ValorSQL(db, ownKey) + QLatin1Char(')');
  sql += QStringLiteral(" ORDER BY CodigoT01");
  auto used = db.GetTSQLDataSet(sql);
  used->Open();
  // The codes come in order: the first gap at or above `from` is the answer.
  int code = from;
  // Example: from 5, with codes 5, 6 and 8 in use, the loop matches 5 and 6, sees 8 differ from 7
  // and returns 7; with no rows it returns `from`.
  for (; !used->Eof() && used->Fields(0).AsInteger() == code; used->Next()) ++code;
  return code;
}

void AssignCode(TSQLDataSet& dataSet) {
  TDataBaseZUL& db = RuleDataBase::Of(dataSet);
  TField& code = dataSet.FieldByName(kCode);
  // A stored student that has a code keeps it. An insert always gets a new code, and so does a
  // stored student whose code is empty.
  if (dataSet.State() != TDataSetState::dsInsert && !code.IsNull()) return;
  const int chosen =
      NextFreeCode(db, ParametrosApp(db).GetInteger(kNextCode, 1), dataSet.FieldByName(kKey).Value());
  code.SetValue(chosen);
  // The parameter moves to one past the chosen code, not past its old value, so taken codes are
  // not tried again. Example: parameter 5, codes 5 and 6 taken: the student gets 7 and the
  // parameter becomes 8.
  ParametrosApp(db).SetValue(kNextCode, chosen + 1);
}

void CheckCodeUnique(TSQLDataSet& dataSet) {
  TDataBaseZUL& db = RuleDataBase::Of(dataSet);
  const QVariant code = dataSet.FieldByName(kCode).Value();
  // An empty code has nothing to clash with.
  if (code.isNull()) return;
  QString condition = QStringLiteral("(CodigoT01=") + ValorSQL(db, code) + QLatin1Char(')');
  // A student not yet written has no key: every other student counts.
  const QVariant key = dataSet.FieldByName(kKey).Value();
  if (!key.isNull())
    condition += QStringLiteral(" AND (IDAlumnoT01<>") + ValorSQL(db, key) + QLatin1Char(')');
  // A null read is taken to mean that no other student holds the code.
  if (LlegeixCamp(db, QStringLiteral("T01Alumnos"), kCode, condition).isNull()) return;
  throw Exception(QStringLiteral("Ya existe otro alumno con el código ") + code.toString());
}

void CheckRelatedCentre(TSQLDataSet& dataSet) {
  TDataBaseZUL& db = RuleDataBase::Of(dataSet);
  // No related student means nothing to check.
  const QVariant related = dataSet.FieldByName(QStringLiteral("IDAlumnoRelacionadoT01")).Value();
  if (related.isNull()) return;
  const QVariant relatedCentre = LlegeixCamp(db, QStringLiteral("T01Alumnos"), kCentre,
                                             QStringLiteral("IDAlumnoT01=") + ValorSQL(db, related));
  const QVariant centre = dataSet.FieldByName(kCentre).Value();
  // A missing related student reads as a null centre and is refused as well.
  if (!relatedCentre.isNull() && !centre.isNull() && VarAEnter(relatedCentre) == VarAEnter(centre)) return;
  throw Exception(QStringLiteral("El alumno relacionado no pertenece al mismo centro que el alumno"));
}

void StoreIban(TSQLDataSet& dataSet, const QString& field) {
  TField& iban = dataSet.FieldByName(field);
  const QString typed = iban.AsString();
  const QString stored = StoredIban(typed);
  // The field is written only when normalising changed the text.
  if (stored != typed) iban.SetValue(stored);
}

void RefuseInactive(TSQLDataSet& dataSet) {
  InactiveRecord::Refuse(dataSet, QStringLiteral("ActivoT01"),
                         QStringLiteral("El alumno no está activo, no puede modificar"));
}

void ComposeFullName(TSQLDataSet& dataSet, const TField* changed) {
  if (changed == nullptr || !dataSet.Modifying()) return;
  const QString changedName = changed->FieldName();
  if (changedName.compare(kName, Qt::CaseInsensitive) != 0 &&
      changedName.compare(kSurnames, Qt::CaseInsensitive) != 0)
    return;
  const QString name = dataSet.FieldByName(kName).AsString();
  const QString surnames = dataSet.FieldByName(kSurnames).AsString();
  // Example: name "Ana" and surnames "Ruiz Gil" give "Ruiz Gil, Ana"; an empty name gives just
  // "Ruiz Gil".
  const QString separator = name.isEmpty() || surnames.isEmpty() ? QString() : QStringLiteral(", ");
  dataSet.FieldByName(QStringLiteral("NombreCompletoT01")).SetValue(surnames + separator + name);
}

void RegisterRules() {
  // The post checks run in this order: the code is given first, then checked.
  const int id = DataObjects::kAlumnos;
  EventRules::Register(TDataSetEvent::AfterInsert, id, QStringLiteral("AlumnoNuevo"),
                       [](TSQLDataSet& dataSet, int) { NewRecordDefaults::NewStudent(dataSet); });
  EventRules::Register(
      TDataSetEvent::BeforePost, id, QStringLiteral("ExigeTransaccion"),
      [](TSQLDataSet& dataSet, int) { RecordChecks::ExigeTransaccion(RuleDataBase::Of(dataSet)); });
  // A new student saved without a centre (its field emptied) belongs to the current one.
  EventRules::Register(TDataSetEvent::BeforePost, id, QStringLiteral("CentroDelAlumnoNuevo"),
                       [](TSQLDataSet& dataSet, int) {
                         // Only inserts get the defaults again; an edited student is posted as it
                         // stands.
                         if (dataSet.State() == TDataSetState::dsInsert)
                           NewRecordDefaults::NewStudent(dataSet);
                       });
  EventRules::Register(TDataSetEvent::BeforePost, id, QStringLiteral("AsignaCodigoAlumno"),
                       [](TSQLDataSet& dataSet, int) { AssignCode(dataSet); });
  EventRules::Register(TDataSetEvent::BeforePost, id, QStringLiteral("CompruebaCodigoAlumno"),
                       [](TSQLDataSet& dataSet, int) { CheckCodeUnique(dataSet); });
  EventRules::Register(TDataSetEvent::BeforePost, id, QStringLiteral("CompruebaAlumnoRelacionado"),
                       [](TSQLDataSet& dataSet, int) { CheckRelatedCentre(dataSet); });
  EventRules::Register(TDataSetEvent::BeforePost, id, QStringLiteral("GuardaIBANAlumno"),
                       [](TSQLDataSet& dataSet, int) { StoreIban(dataSet, QStringLiteral("IBANT01")); });
  // Registered on BeforeEdit, so the refusal comes when editing starts rather than at post.
  EventRules::Register(TDataSetEvent::BeforeEdit, id, QStringLiteral("AlumnoActivo"),
                       [](TSQLDataSet& dataSet, int) { RefuseInactive(dataSet); });
  EventRules::RegisterDataChange(id, QStringLiteral("NombreCompletoAlumno"),
                                 [](TDataSource& source, TField* field, int) {
                                   // A data source without a dataset does nothing.
                                   if (TSQLDataSet* dataSet = source.DataSet())
                                     ComposeFullName(*dataSet, field);
                                 });
  EventRules::Register(TDataSetEvent::BeforeDelete, id, QStringLiteral("EliminaAlumno"),
                       [](TSQLDataSet& dataSet, int) {
                         // The transaction is required before the question, so a deletion outside
                         // one fails without asking.
                         RecordChecks::ExigeTransaccion(RuleDataBase::Of(dataSet));
                         DeletionChoice::Confirma(ccExeTranslate(10107));
                         // The key comes from the current record, the one being deleted.
                         DeletionCascades::EliminaAlumno(RuleDataBase::Of(dataSet),
                                                         dataSet.FieldByName(kKey).AsInteger(), false);
                       });
}

}  // namespace StudentRules
