#include "apps/desktop/DesktopProgram.h"

#include <QApplication>
#include <QTextStream>
#include <QTimer>
#include <cstdio>

#include "apps/desktop/QtTranslations.h"
#include "apps/desktop/TProgramWiring.h"
#include "platform/os/ExecutableFolder.h"
#include "ui/shell/TFRMMenuLevel0Ext.h"

int RunDesktopProgram(int argc, char** argv, const TEdition& edition) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("ZUL-Lumaresca"));
  QApplication::setApplicationDisplayName(QStringLiteral("ZUL-Lumaresca"));
  // The file and print dialogs speak Spanish as the rest of the program.
  LoadQtTranslations(app);

  // Qt has taken its own options (-platform...) out of the list.
  bool unattended = false;
  const QStringList args = QApplication::arguments();
  for (qsizetype i = 1; i < args.size(); ++i) {
    if (args.at(i) == QLatin1String("--quit-after-start")) {
      unattended = true;
    } else {
      QTextStream(stderr) << "Uso: " << edition.programName << " [--quit-after-start]\n";
      return 2;
    }
  }

  const TProgramWiring wiring({edition, ExecutableFolder::Path(), QApplication::applicationFilePath(),
                               unattended ? TProgramPerson::Unattended : TProgramPerson::Desktop});
  int status = 0;
  {
    // The progress window closes before the main window shows: that must not end the
    // program as the last window closed.
    QApplication::setQuitOnLastWindowClosed(false);
    TFRMMenuLevel0Ext window;
    if (!window.Start()) {
      window.Shutdown();
      status = 1;
    } else {
      window.ShowAsLastTime();
      QApplication::setQuitOnLastWindowClosed(true);
      if (unattended) {
        // The first activation may never come without a window manager: run it at
        // the latest once the window is up, then end.
        QTimer::singleShot(0, &window, [&window] {
          window.EnsureFirstActivation();
          window.Shutdown();
          QApplication::exit(0);
        });
      }
      app.exec();
      window.Shutdown();
    }
  }
  if (wiring.Faults() > 0) status = 1;
  return status;
}
