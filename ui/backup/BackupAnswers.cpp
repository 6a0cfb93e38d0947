/*
 * Adapts the backup archive's callbacks to the application's dialogs and to a progress panel. Each
 * question goes through Dialogs::Current() with a fixed set of buttons and a default, and the
 * answer is mapped to the archive's own types or to a bool. ShowProgress scales byte counts to
 * kilobytes for the bar, shortens the file path to fit its label, and processes events so both
 * repaint during the work.
 */
#include "ui/backup/BackupAnswers.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QProgressBar>

#include "platform/core/Dialogs.h"

namespace BackupAnswers {

// Sí maps to Retry and No to Ignore. Cancelar, the default, and any other answer map to Abort.
TZipOpenAnswer AskOpenError(const QString& text) {
  switch (Dialogs::Current().Ask(QStringLiteral("Copia de seguridad"), text, TDialogIcon::Warning,
                                 dbYes | dbNo | dbCancel, dbCancel)) {
    case dbYes:
      return TZipOpenAnswer::Retry;
    case dbNo:
      return TZipOpenAnswer::Ignore;
    default:
      return TZipOpenAnswer::Abort;
  }
}

TZipSaveAnswers SaveAnswers() {
  TZipSaveAnswers answers;
  // Each question has its own default: No for overwriting a part file, OK for the next medium, Sí
  // for writing a part again. Each bool is true only for the affirmative button.
  answers.Overwrite = [](const QString& text) {
    return Dialogs::Current().Ask(Dialogs::AppTitle(), text, TDialogIcon::Question, dbYes | dbNo, dbNo) ==
           dbYes;
  };
  answers.NextPart = [](const QString& text) {
    return Dialogs::Current().Ask(Dialogs::AppTitle(), text, TDialogIcon::Question, dbOk | dbCancel, dbOk) ==
           dbOk;
  };
  answers.Retry = [](const QString& text) {
    return Dialogs::Current().Ask(QStringLiteral("ERROR"), text, TDialogIcon::Error, dbYes | dbCancel,
                                  dbYes) == dbYes;
  };
  return answers;
}

void AskOverwrite(TKorvaneZipLister& archive, int index, bool& overwrite) {
  // The answer is written into overwrite, which the archive reads when this returns.
  overwrite = Dialogs::AskYesNo(archive.OverwriteQuestion(index), TDialogIcon::Question, dbNo);
}

void ShowProgress(QProgressBar* bar, QLabel* label, const QString& file, qint64 size, qint64 position) {
  // Byte counts are divided by 1024 so large files still fit in the bar's int range, and the
  // maximum never drops below 1. For example, 5,000,000 bytes gives a maximum of 4882, and a
  // 500-byte file gives a maximum of 1 and a value of 0. The position is clamped to the size, so
  // the bar never passes its end.
  bar->setMaximum(static_cast<int>(std::max<qint64>(size / 1024, 1)));
  bar->setValue(static_cast<int>(std::min(position, size) / 1024));
  QString text = file;
  const QFontMetrics metrics(label->font());
  // Each pass drops the leading folder at the first slash after position 0. For example,
  // "/a/b/c.txt" becomes "/b/c.txt" and then "/c.txt". The loop stops when no slash is left to
  // cut, even if the text is still too wide.
  while (metrics.horizontalAdvance(text) > label->width()) {
    const qsizetype cut = text.indexOf(QLatin1Char('/'), 1);
    if (cut < 0) break;
    text = text.mid(cut);
  }
  label->setText(text);
  // Pending events are processed, so the bar and label repaint while the archive work keeps the
  // event loop busy.
  QCoreApplication::processEvents();
}

}  // namespace BackupAnswers
