// lumaicon SVG FOLDER SIZE...: draws the icon at each size into
// FOLDER/<size>x<size>/apps/<name of the SVG>.png, the hicolor theme's layout.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>
#include <cstdio>

int main(int argc, char** argv) {
  // This is set before QGuiApplication is built, because the platform is chosen at construction;
  // no display is needed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QStringList args = QGuiApplication::arguments();
  // The program needs the SVG, the folder and at least one size. Exit code 2 means wrong usage,
  // and 1 means a read or write failed.
  if (args.size() < 4) {
    QTextStream(stderr) << "Uso: lumaicon ICONO.svg CARPETA TAMAÑO...\n";
    return 2;
  }
  QSvgRenderer renderer(args.at(1));
  if (!renderer.isValid()) {
    QTextStream(stderr) << "No se puede leer el icono " << args.at(1) << '\n';
    return 1;
  }
  const QString name = QFileInfo(args.at(1)).completeBaseName() + QStringLiteral(".png");
  for (qsizetype i = 3; i < args.size(); ++i) {
    // A size that is not a number gives 0, and the size <= 0 test below stops the program before
    // any folder is made.
    const int size = args.at(i).toInt();
    const QString folder = QStringLiteral("%1/%2x%2/apps").arg(args.at(2)).arg(size);
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
      QPainter painter(&image);
      painter.setRenderHint(QPainter::Antialiasing);
      renderer.render(&painter, QRectF(0, 0, size, size));
    }
    if (size <= 0 || !QDir().mkpath(folder) || !image.save(folder + QLatin1Char('/') + name, "PNG")) {
      QTextStream(stderr) << "No se puede escribir el icono de " << args.at(i) << " en " << folder << '\n';
      return 1;
    }
  }
  return 0;
}
