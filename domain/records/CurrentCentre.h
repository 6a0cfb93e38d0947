#pragma once
// The current centre: the centre most work happens in, chosen by the user and kept
// in the application parameter "PRMIDCentroActual" between runs. Loaded into the
// framework parameters "PRMIDCentroActual", "PRMCodigoCentroActual" and
// "PRMNombreCentroActual"; the main window is told after every load.

#include <QVariant>
#include <functional>

class TDataBaseZUL;
class TSQLDataSet;

namespace CurrentCentre {

// Loads centre `id` of `db` (a missing centre clears the choice) and notifies.
void CargaCentroActual(TDataBaseZUL& db, const QVariant& id);
// Loads the centre kept in the application parameter (-1: none).
void RecargaCentroActual(TDataBaseZUL& db);
// The framework parameter as an integer, 0 when absent. The requirement of a
// current centre is RuleSeams::RequireCurrentCentre.
int CentroActual();

// The main window's notification, called after every load (empty: none).
void SetChangeNotification(std::function<void()> notify);

// A new record of any table with a centre field but the centres' own needs a
// current centre.
void RequireCentreForNewRecord(TSQLDataSet* dataSet);

// Plugs the new-record check, "MUESTRA_CENTRO_ACTUAL" and the reload after a centre is deleted.
void RegisterRules();

}  // namespace CurrentCentre
