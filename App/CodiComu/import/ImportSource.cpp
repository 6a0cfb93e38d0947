/*
 * Opens an import source chosen by the file's extension, in any letter case. csv and txt are read
 * as delimited text, and xls, xlsx, ods and mdb each go to their own source class. Any other
 * extension raises. ArchivoNoValido raises the shared error that sources use when a file is
 * damaged or of the wrong kind.
 */
#include "App/CodiComu/import/ImportSource.h"

#include <QFileInfo>

#include "App/CodiComu/import/DelimitedText.h"
#include "App/CodiComu/import/MdbSource.h"
#include "App/CodiComu/import/OdsSource.h"
#include "App/CodiComu/import/XlsSource.h"
#include "App/CodiComu/import/XlsxSource.h"
#include "platform/core/Exceptions.h"

std::unique_ptr<TImportSource> AbreFuenteImportacion(const QString& file) {
  const QString extension = QFileInfo(file).suffix().toLower();
  if (extension == u"csv" || extension == u"txt") {
    // Delimited text is checked for existence here; TXlsSource and TMdbSource make the same check
    // in their own constructors.
    if (!QFileInfo::exists(file)) throw Exception(QStringLiteral("No se encuentra el archivo %1").arg(file));
    return std::make_unique<TDelimitedTextSource>(file);
  }
  if (extension == u"xls") return std::make_unique<TXlsSource>(file);
  if (extension == u"xlsx") return std::make_unique<TXlsxSource>(file);
  if (extension == u"ods") return std::make_unique<TOdsSource>(file);
  if (extension == u"mdb") return std::make_unique<TMdbSource>(file);
  throw Exception(QStringLiteral("Extensión de archivo desconocida"));
}

// Never returns, because it always throws. Callers may use it as the last step of a failure branch
// without a return after it.
void ArchivoNoValido(const QString& file, const QString& kind) {
  throw Exception(QStringLiteral("El archivo %1 no es un archivo %2 válido o está dañado").arg(file, kind));
}
