#include "platform/core/BoundedRead.h"

#include <algorithm>

namespace BoundedRead {

std::optional<QByteArray> ReadAll(QIODevice& device, qint64 limit) {
  if (!device.isSequential() && device.size() - device.pos() > limit) return std::nullopt;
  // In pieces: a piece as large as the limit would be taken whatever the file's size.
  constexpr qint64 kPiece = 1024 * 1024;
  QByteArray bytes;
  for (;;) {
    const QByteArray piece = device.read(std::min(kPiece, limit + 1 - bytes.size()));
    if (piece.isEmpty()) return bytes;
    bytes += piece;
    if (bytes.size() > limit) return std::nullopt;
  }
}

QString TooLarge(qint64 limit) {
  constexpr qint64 kMegabyte = 1024 * 1024;
  const QString size = limit >= kMegabyte && limit % kMegabyte == 0
                           ? QStringLiteral("%1 MB").arg(limit / kMegabyte)
                           : QStringLiteral("%1 bytes").arg(limit);
  return QStringLiteral("es demasiado grande (más de %1)").arg(size);
}

}  // namespace BoundedRead
