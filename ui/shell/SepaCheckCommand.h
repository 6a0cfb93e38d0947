#pragma once
// "Comprobar datos SEPA": the check of the open database's bank data, its report, and
// the conversion when the person accepts it.

class QWidget;

namespace SepaCheckCommand {

// True when the conversion was applied; false without a database open or when the
// person declined it.
bool CheckSepaData(QWidget* parent);
// After a connection: the check, when the database has not been converted yet; a
// beep when the person declines it (it is offered again at the next connection).
void CheckSepaDataIfDue(QWidget* parent);

}  // namespace SepaCheckCommand
