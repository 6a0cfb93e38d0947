#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringDecoder>
#include <QTextStream>
#include <cstdio>
#include <memory>

#include "apps/lumatool/ToolCommands.h"

namespace {

// The first argument that is not UTF-8 text (0: none). Such bytes would reach the
// command as replacement characters: a value stored, a name searched or a file named
// otherwise than typed.
int NotUtf8Argument(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(QByteArrayView(argv[i]));
    if (decoder.hasError()) return i;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (const int wrong = NotUtf8Argument(argc, argv)) {
    std::fprintf(
        stderr,
        "El argumento %d no es texto UTF-8 válido: escríbalo de nuevo o cambie el nombre del archivo\n",
        wrong);
    return 2;
  }
  // Printing paints with Qt Gui, which needs a QGuiApplication; without a screen it
  // uses the offscreen platform. The other commands keep to Qt Core.
  const bool paints = argc > 1 && (qstrcmp(argv[1], "print") == 0 || qstrcmp(argv[1], "report-cards") == 0);
  if (paints && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt's notice about a missing runtime folder (usual without a session) is no error
  // of the command: it stays off its error output.
  const QtMessageHandler previous =
      qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) {
        if (!message.startsWith(QLatin1String("QStandardPaths:")))
          std::fprintf(stderr, "%s\n", qPrintable(message));
      });
  std::unique_ptr<QCoreApplication> application =
      paints ? std::make_unique<QGuiApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
  qInstallMessageHandler(previous);
  QCoreApplication& app = *application;
  QTextStream out(stdout);
  QTextStream err(stderr);
  QTextStream in(stdin);
  in.setEncoding(QStringConverter::Utf8);
  out.setEncoding(QStringConverter::Utf8);
  err.setEncoding(QStringConverter::Utf8);
  QStringList args = app.arguments();
  args.removeFirst();
  const int status = RunTool(args, in, out, err);
  out.flush();
  err.flush();
  return status;
}
