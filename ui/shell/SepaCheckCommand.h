#pragma once
// "Comprobar datos SEPA": the check of the open database's bank data, its report, and
// the conversion when the person accepts it. After a connection the same check runs
// once by itself and speaks only when there is something the person must know.

#include <QString>

class QWidget;
namespace SepaDataCheck {
struct TSepaCheckResult;
}

namespace SepaCheckCommand {

// True when the conversion was applied; false without a database open or when the
// person declined it.
bool CheckSepaData(QWidget* parent);
// After a connection, when the database has not been converted yet: with nothing to
// change and no errors the conversion is recorded without a word; with changes the
// person is asked in plain words (a beep when declined, and it is offered again at
// the next connection); errors alone are told once.
void CheckSepaDataIfDue(QWidget* parent);

// The question of the automatic run for the changes of `preview` (and its errors);
// empty when it changes nothing.
QString ChangesQuestion(const SepaDataCheck::TSepaCheckResult& preview);
// The notice of the errors found; empty without errors.
QString ErrorsNotice(const SepaDataCheck::TSepaCheckResult& preview);

}  // namespace SepaCheckCommand
