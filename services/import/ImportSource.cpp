/*
 * Chooses the import reader from the file's extension, after checking in order that the extension
 * is known, that the file exists and that it is a regular file. Each failure throws Exception with
 * a Spanish message. The chosen reader gets the path and opens the file itself.
 */
#include "services/import/ImportSource.h"

#include <QFileInfo>

#include "platform/core/Exceptions.h"
#include "services/import/DelimitedText.h"
#include "services/import/MdbSource.h"
#include "services/import/OdsSource.h"
#include "services/import/XlsSource.h"
#include "services/import/XlsxSource.h"

std::unique_ptr<TImportSource> OpenImportSource(const QString& file) {
  const QFileInfo info(file);
  const QString extension = info.suffix().toLower();
  const bool known = QStringList{QStringLiteral("csv"),  QStringLiteral("txt"), QStringLiteral("xls"),
                                 QStringLiteral("xlsx"), QStringLiteral("ods"), QStringLiteral("mdb")}
                         .contains(extension);
  // The extension is checked first, so an unknown type is refused even when the file is missing.
  if (!known) throw Exception(QStringLiteral("Extensión de archivo desconocida"));
  if (!info.exists()) throw Exception(QStringLiteral("No se encuentra el archivo %1").arg(file));
  if (!info.isFile())
    throw Exception(
        QStringLiteral("%1 no es un archivo normal (es una carpeta, un dispositivo o una tubería)")
            .arg(file));
  // .csv and .txt share the delimited text reader.
  if (extension == u"csv" || extension == u"txt") return std::make_unique<TDelimitedTextSource>(file);
  if (extension == u"xls") return std::make_unique<TXlsSource>(file);
  if (extension == u"xlsx") return std::make_unique<TXlsxSource>(file);
  if (extension == u"ods") return std::make_unique<TOdsSource>(file);
  // Of the known extensions only mdb reaches here.
  return std::make_unique<TMdbSource>(file);
}
