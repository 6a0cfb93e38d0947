/*
 * Loops between the dialogs interface's save picker and the caller's writer until a file is
 * written, the picker returns empty, or an EAbort escapes.
 */
#include "ui/widgets/SaveWithDialog.h"

#include <QDir>

#include "platform/core/Dialogs.h"
#include "platform/core/Exceptions.h"

QString SaveWithDialog(const QString& title, const QString& proposed, const QString& filter,
                       const QString& suffix, const std::function<void(const QString& file)>& write) {
  QString start = proposed;
  for (;;) {
    QString file = Dialogs::Current().PickSaveFile(title, start, filter);
    if (file.isEmpty()) return {};
    if (!suffix.isEmpty() && !file.endsWith(suffix, Qt::CaseInsensitive)) file += suffix;
    try {
      write(file);
      return file;
    } catch (const EAbort&) {
      throw;
    } catch (const Exception& e) {
      Dialogs::Current().Error(
          title, QStringLiteral("No se ha podido guardar «%1»:\n%2\n\nElija otra carpeta u otro nombre.")
                     .arg(QDir::toNativeSeparators(file), e.Message()));
      // The next dialog opens on the name that failed.
      start = file;
    }
  }
}
