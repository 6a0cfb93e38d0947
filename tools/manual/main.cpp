// lumamanual: writes the user manual's PDF from its Markdown chapters (build time).
#include <QCommandLineParser>
#include <QGuiApplication>
#include <QHashFunctions>
#include <QTextStream>

#include "tools/manual/ManualDocument.h"
#include "tools/manual/ManualPdf.h"

int main(int argc, char** argv) {
  // Nothing is shown: the build machine needs no display.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Fonts and other objects are written in hash order: a fixed seed keeps the bytes
  // of the file the same from one build to the next.
  QHashSeed::setDeterministicGlobalSeed();
  QGuiApplication app(argc, argv);
  QTextStream err(stderr);
  QCommandLineParser parser;
  const QCommandLineOption title(QStringLiteral("title"), QStringLiteral("Nombre del programa"),
                                 QStringLiteral("texto"));
  const QCommandLineOption subtitle(QStringLiteral("subtitle"), QStringLiteral("Título del manual"),
                                    QStringLiteral("texto"), QStringLiteral("Manual de usuario"));
  const QCommandLineOption description(QStringLiteral("description"), QStringLiteral("Línea de la portada"),
                                       QStringLiteral("texto"));
  parser.addOptions({title, subtitle, description});
  const QString usage = QStringLiteral(
      "Uso: lumamanual [--title TEXTO] [--subtitle TEXTO] [--description TEXTO] SALIDA.pdf CAPITULO.md...\n");
  if (!parser.parse(app.arguments()) || parser.positionalArguments().size() < 2) {
    if (!parser.errorText().isEmpty()) err << parser.errorText() << '\n';
    err << usage;
    return 2;
  }
  QStringList files = parser.positionalArguments();
  const QString output = files.takeFirst();
  try {
    WriteManualPdf(files, {parser.value(title), parser.value(subtitle), parser.value(description)}, output);
  } catch (const ManualError& e) {
    err << e.message << '\n';
    return 1;
  }
  return 0;
}
