#pragma once
// Saving a file where the person chooses: the save dialog of the dialogs interface
// opens in the documents folder with the proposed name; when the file cannot be
// written there, the person is told why (the Spanish error) and offered the dialog
// again, until the file is written or the dialog is cancelled.

#include <QString>
#include <functional>

// `write` writes the file chosen, raising Exception when it cannot. `suffix` (".pdf")
// is added to a name chosen without it. Returns the file written; empty when the
// person cancelled.
QString SaveWithDialog(const QString& title, const QString& proposed, const QString& filter,
                       const QString& suffix, const std::function<void(const QString& file)>& write);
