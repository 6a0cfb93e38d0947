/*
 * Builds the file names that company databases follow from the public fields of TDataBaseFiles. An
 * installed provider that answers with a non-empty name takes precedence. Otherwise the fixed rule
 * applies, and an Exception is raised when a field it needs is unset.
 */
#include "shell/databases/TDataBaseFiles.h"

#include <QFileInfo>

#include "platform/core/Exceptions.h"
#include "platform/os/ExecutableFolder.h"

namespace {

// Folder + "/" + name without doubling a trailing slash of the folder.
QString JoinPath(const QString& folder, const QString& name) {
  // An empty folder gives "/" + name.
  if (folder.endsWith(QLatin1Char('/'))) return folder + name;
  return folder + QLatin1Char('/') + name;
}

}  // namespace

QString TDataBaseFiles::MasterDataBaseFileName(int version) const {
  if (MasterFileNameProvider) {
    const QString provided = MasterFileNameProvider(version);
    if (!provided.isEmpty()) return provided;
  }
  if (MastersFolder.isEmpty() || MastersMask.isEmpty()) {
    throw Exception(
        QString::fromUtf8("NO PUEDE REALIZAR ESTA OPERACIÓN\n\nEl directorio de bases de datos vacías o el "
                          "nombre de archivo genérico no está definido"));
  }
  // With MastersFolder "/opt/zul/MastersMDB", mask "ZULLumaExtV" and version 4 this gives
  // "/opt/zul/MastersMDB/ZULLumaExtV4.MMDB".
  return JoinPath(MastersFolder, MastersMask + QString::number(version) + QStringLiteral(".MMDB"));
}

QString TDataBaseFiles::NewDataBaseFileName() const {
  if (NewDataBaseMaskFileName.isEmpty()) {
    throw Exception(
        QString::fromUtf8("No está definida la variable \"NewDataBaseMaskFileName\"\n(máscara para un nuevo "
                          "nombre al archivo de la base de datos)"));
  }
  if (DefaultDataDir.isEmpty()) {
    throw Exception(
        QString::fromUtf8("No está definida la variable \"DefaultDataDir\"\n(directorio de bases de datos)"));
  }
  // With mask "ZULLumarescaExtV" and version 4 the stem is "ZULLumarescaExtV4E", and the loop
  // below tries "ZULLumarescaExtV4E1.MDB", "...4E2.MDB" and so on. The loop has no upper bound,
  // and the name it returns is only free when checked: nothing reserves it.
  const QString stem = NewDataBaseMaskFileName + QString::number(DataBaseVersion) + QLatin1Char('E');
  for (int n = 1;; ++n) {
    const QString candidate = JoinPath(DefaultDataDir, stem + QString::number(n) + QStringLiteral(".MDB"));
    if (!QFileInfo::exists(candidate)) return candidate;
  }
}

QString TDataBaseFiles::DataBaseAppName(int version) const {
  if (DataBaseAppNameProvider) {
    const QString provided = DataBaseAppNameProvider(version);
    if (!provided.isEmpty()) return provided;
  }
  // With no provider answer the stored value is returned as it is, which may be empty.
  return DataBaseAppNameValue;
}

QString TDataBaseFiles::TempFolder() const {
  // An empty ExecutableFolder means the running program's folder, the same fallback Select and the
  // wizard's AbsolutePath use.
  const QString folder = ExecutableFolder.isEmpty() ? ::ExecutableFolder::Path() : ExecutableFolder;
  return JoinPath(folder, QStringLiteral("Temp"));
}
