#pragma once
// Enabling the data controls of a framework form: every control bound to a field
// (a DataField) inside a container, walked recursively. Without a container the
// data panel "PControlsEntradaDades" of the calling form ("PRMIP_ZULFORM") is used.

#include <QString>
#include <QStringList>

class QObject;
class TZULControl;
class TZULForm;

namespace FormControls {

// The data panel "PControlsEntradaDades" of the form; nullptr when it has none.
TZULControl* DataPanel(TZULForm& form);
// The form an object belongs to (itself, or the nearest form among its parents):
// a form's query, dataset or data source lead to it; nullptr otherwise.
TZULForm* FormOf(QObject* object);

// Enabled := habilitado on every data control of the container, or, when campo is
// not empty, only on those bound to campo (compared without regard to case).
void HabilitaControlesDatos(TZULControl* container, const QString& campo, bool habilitado);

// Enabled := habilitado on the data controls bound to one of campos (blank entries
// count for nothing; without regard to case); with excluyente, every other data
// control gets the opposite.
void HabilitaCampos(TZULControl* container, const QStringList& campos, bool excluyente, bool habilitado);

}  // namespace FormControls
