#pragma once
// The questions of the backup archive asked through the dialogs interface: a file that
// cannot be read (Sí retries, No skips it, Cancelar stops), a part file that exists,
// the next medium, a part to write again, the overwrite of a restored file; and the
// progress panel shared by both windows.

#include <QString>

#include "services/backup/TKorvaneZipLister.h"
#include "services/backup/TKorvaneZipSaver.h"

class QLabel;
class QProgressBar;
class QWidget;

namespace BackupAnswers {

TZipOpenAnswer AskOpenError(const QString& text);
TZipSaveAnswers SaveAnswers();
// The archive's overwrite question, a link named as one (No by default).
void AskOverwrite(TKorvaneZipLister& archive, int index, bool& overwrite);

// The bar shows the bytes of the file (in KB, to stay within its range) and the label
// its path, leading folders dropped while it is wider than the label.
void ShowProgress(QProgressBar* bar, QLabel* label, const QString& file, qint64 size, qint64 position);

}  // namespace BackupAnswers
