/*
 * Builds each edition's identity from its program name and a mask, and appends kCurrent to the
 * mask: the full edition's master base name becomes ZULLumaExtV4.
 */
#include "schema/DatabaseVersion.h"

namespace {

DatabaseVersion Make(const QString& appName, const QString& mask) {
  return DatabaseVersion{appName, DatabaseVersion::kCurrent,
                         mask + QString::number(DatabaseVersion::kCurrent)};
}

}  // namespace

DatabaseVersion DatabaseVersion::Full() {
  return Make(QStringLiteral("ZUL Lumaresca EXT"), QStringLiteral("ZULLumaExtV"));
}

DatabaseVersion DatabaseVersion::Lite() {
  return Make(QStringLiteral("ZUL Lumaresca LITE"), QStringLiteral("ZULLumaLiteV"));
}
