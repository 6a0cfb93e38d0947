#include "platform/core/JsonBytes.h"

QByteArray JsonBytes(const QJsonDocument& document, QJsonDocument::JsonFormat format) {
  QByteArray bytes = document.toJson(format);
  // The writer puts the mark's bytes only inside texts, where the escape means the same.
  bytes.replace("\xEF\xBB\xBF", "\\ufeff");
  return bytes;
}
