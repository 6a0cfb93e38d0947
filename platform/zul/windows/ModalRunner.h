#pragma once
// The one way the program shows a modal window: the shell's dialogs, the data forms
// shown as pickers and the process windows all go through RunModal. Tests and the
// unattended start plug a runner, so no window waits for a person. While it is up no
// progress window covers it (Dialogs::TShownScope).

#include <functional>

#include "platform/core/Seam.h"

class QDialog;

// Shows the dialog modally and gives its result.
using TModalRunner = std::function<int(QDialog& dialog)>;

// Without a plugged runner: the dialog's own exec().
Seam<TModalRunner>& ModalRunnerSeam();
int RunModal(QDialog& dialog);
