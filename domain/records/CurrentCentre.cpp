/*
 * Keeps the current centre in three places: the stored application parameter, the framework
 * parameters the rest of the code reads, and a notification to the main window. CargaCentroActual
 * reads the centre row and writes all three. RecargaCentroActual loads again from the stored id.
 * RegisterRules hooks a new-record check, an action that reloads, and a reload after a centre is
 * deleted. That last rule lets a deleted current centre clear the choice, because its row is no
 * longer found.
 */
#include "domain/records/CurrentCentre.h"

#include "domain/dispatch/ActionBodies.h"
#include "domain/dispatch/DataObjects.h"
#include "domain/dispatch/EventRules.h"
#include "domain/dispatch/RuleDataBase.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ProcessSlots.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TField.h"
#include "platform/zul/TParametres.h"
#include "platform/zul/TProcedureContext.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/sql/SqlBuilders.h"
#include "shell/parameters/TParametrosApp.h"

namespace CurrentCentre {

namespace {

const QString kId = QStringLiteral("PRMIDCentroActual");
const QString kCode = QStringLiteral("PRMCodigoCentroActual");
const QString kName = QStringLiteral("PRMNombreCentroActual");

// notify is a function-local static. The registration pairing it with the named process slot is
// built once, on the first call.
std::function<void()>& Notification() {
  static std::function<void()> notify;
  static const ProcessSlots::Registration slot{
      ProcessSlots::ValueSlot("CurrentCentre.ChangeNotification", notify)};
  return notify;
}

}  // namespace

void CargaCentroActual(TDataBaseZUL& db, const QVariant& id) {
  TParametres& prm = Parametres();
  auto query = db.GetTSQLDataSet(QStringLiteral("SELECT * FROM T20Centros WHERE IDCentroT20=") +
                                 ValorSQL(db, id.isNull() ? QVariant(-1) : id));
  query->Open();
  // With no row, the stored id and all three framework values are emptied, and no read-only flag
  // is set here.
  if (query->IsEmpty()) {
    ParametrosApp(db).SetValue(kId, QVariant());
    prm.AddParam(kId, QVariant());
    prm.AddParam(kCode, QString());
    prm.AddParam(kName, QString());
  } else {
    const QVariant key = query->FieldByName(QStringLiteral("IDCentroT20")).Value();
    ParametrosApp(db).SetValue(kId, key);
    prm.AddParam(kId, key);
    prm.AddParam(kCode, query->FieldByName(QStringLiteral("CodigoCentroT20")).AsString());
    prm.AddParam(kName, query->FieldByName(QStringLiteral("NombreCentroT20")).AsString());
    // The three loaded values are marked not writable.
    for (const QString& name : {kId, kCode, kName}) prm.SetWritable(name, false);
  }
  // The notification runs after either branch, but only when one has been set.
  if (Notification()) Notification()();
}

// When nothing is stored, -1 is read, which clears the choice through the empty branch above.
void RecargaCentroActual(TDataBaseZUL& db) { CargaCentroActual(db, ParametrosApp(db).GetInteger(kId, -1)); }

// Returns 0 when absent, so callers treat any value below 1 as no current centre.
int CentroActual() { return Parametres().AsInteger(kId, 0); }

void SetChangeNotification(std::function<void()> notify) { Notification() = std::move(notify); }

void RequireCentreForNewRecord(TSQLDataSet* dataSet) {
  // A null dataset, or a current centre of 1 or more, needs no check.
  if (dataSet == nullptr || CentroActual() >= 1) return;
  // Centres themselves can always be added.
  for (const QString& name : dataSet->FieldNames()) {
    // The first field containing "IDCentro" other than IDCentroT20 throws. A table whose only
    // centre field is IDCentroT20, or with none at all, passes.
    if (!name.contains(QStringLiteral("IDCentro"))) continue;
    if (name.compare(QStringLiteral("IDCentroT20"), Qt::CaseInsensitive) == 0) continue;
    throw Exception(QString::fromUtf8(
        "No ha seleccionado ningún CENTRO\n\nPara poder añadir datos, es necesario trabajar "
        "con\nun centro predeterminado"));
  }
}

void RegisterRules() {
  EventRules::SetNewRecordCheck([](TSQLDataSet* dataSet, int) { RequireCentreForNewRecord(dataSet); });
  ActionBodies::Plug(QStringLiteral("MUESTRA_CENTRO_ACTUAL"), [](QObject*, const QVariantList&) {
    TDataBaseZUL& db = RuleDataBase::Of(TProcedureContext::Calling());
    // Copies the framework id (-1 when absent) into the stored parameter, then loads from it. This
    // makes the stored value match the one in use.
    ParametrosApp(db).SetValue(kId, Parametres().AsInteger(kId, -1));
    RecargaCentroActual(db);
  });
  EventRules::Register(TDataSetEvent::AfterDelete, DataObjects::kCentros,
                       QStringLiteral("RecargaCentroActual"),
                       [](TSQLDataSet& dataSet, int) { RecargaCentroActual(RuleDataBase::Of(dataSet)); });
}

}  // namespace CurrentCentre
