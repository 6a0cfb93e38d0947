// lumalaunch: starts one edition of the program (lumastd or lumapro) from its own
// folder. Options for scripts and tests:
//   --press PROGRAM    presses that program's button once the window is up (may be
//                      repeated); messages go to the error stream instead of a box,
//                      and the status is 0 when a program was started (the window
//                      closed), 3 when the window is still open after the presses
//   --screenshot FILE  saves a picture of the window as PNG and ends
#include <QApplication>
#include <QPushButton>
#include <QTextStream>
#include <cstdio>

#include "apps/launcher/TLaunchWindow.h"

namespace {

int Usage() {
  QTextStream(stderr) << "Uso: lumalaunch [--press lumastd|lumapro]... [--screenshot ARCHIVO.png]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("lumalaunch"));
  QApplication::setApplicationDisplayName(TLaunchWindow::Title());

  QStringList presses;
  QString screenshot;
  const QStringList args = QApplication::arguments();
  for (qsizetype i = 1; i < args.size(); ++i) {
    const QString& arg = args.at(i);
    if (arg == QLatin1String("--press") && i + 1 < args.size()) {
      presses.append(args.at(++i));
    } else if (arg == QLatin1String("--screenshot") && i + 1 < args.size()) {
      screenshot = args.at(++i);
    } else {
      return Usage();
    }
  }

  TLaunchWindow window(QApplication::applicationDirPath());
  for (const QString& program : presses) {
    if (window.Button(program) == nullptr) return Usage();
  }
  window.show();
  if (!screenshot.isEmpty()) return window.grab().save(screenshot, "PNG") ? 0 : 1;
  if (presses.isEmpty()) return QApplication::exec();

  window.SetErrorShower([](const QString& title, const QString& text) {
    QTextStream(stderr) << title << ": " << text << '\n';
  });
  for (const QString& program : presses) {
    window.Button(program)->click();
    if (!window.isVisible()) return 0;
  }
  return 3;
}
