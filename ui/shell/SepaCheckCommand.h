#pragma once
// "Comprobar datos SEPA": the check of the open database's bank data, its report, and
// the conversion when the person accepts it. After a connection the same check runs
// once by itself and speaks only when there is something the person must know.

class QWidget;

namespace SepaCheckCommand {

// True when the conversion was applied; false without a database open or when the
// person declined it.
bool CheckSepaData(QWidget* parent);
// After a connection, when the database has not been converted yet: with nothing to
// change and no errors the conversion is recorded without a word; with changes the
// person is asked in plain words (a beep when declined, and it is offered again at
// the next connection); errors alone are told once.
void CheckSepaDataIfDue(QWidget* parent);

}  // namespace SepaCheckCommand
