#pragma once
// Reading a file from outside with a ceiling: a damaged or hostile file of gigabytes
// is refused before it takes the memory. Each reader states its own limit and says
// in its own words which file is too large.

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <optional>

namespace BoundedRead {

// The rest of the device, or std::nullopt when it holds more than `limit` bytes
// (nothing past the limit is read).
std::optional<QByteArray> ReadAll(QIODevice& device, qint64 limit);
// "es demasiado grande (más de 16 MB)": what follows a file's name in a refusal.
QString TooLarge(qint64 limit);

}  // namespace BoundedRead
