#pragma once
// The entry data: a zlib stream (window 2^15, memory level 8, default strategy) of a
// whole file, compressed and inflated in 4096-byte blocks.

#include <QByteArray>
#include <QIODevice>
#include <functional>

namespace ZipDeflate {

// The archive's levels 0 = none, 1 = fastest, 2 = default, 3 = best as zlib levels.
int ZlibLevel(int level);

// Called with the bytes consumed (compressing) or written (inflating) so far.
using TProgress = std::function<void(qint64 position)>;

// The zlib stream of everything `in` holds from its position on.
QByteArray Compress(QIODevice& in, int level, const TProgress& progress = {});
QByteArray Compress(const QByteArray& bytes, int level);

// Receives each inflated block; raises to stop.
using TSink = std::function<void(const char* data, qint64 size)>;

// Inflates `data` into `sink` (or `out`); raises EKorvaneZip naming `name` when the
// stream is damaged or does not give exactly `size` bytes.
void Inflate(const QByteArray& data, qint64 size, const TSink& sink, const QString& name,
             const TProgress& progress = {});
void Inflate(const QByteArray& data, qint64 size, QIODevice& out, const QString& name,
             const TProgress& progress = {});

// The first `count` bytes of what `data` inflates to (fewer when it is shorter or
// damaged), to tell a file by its content.
QByteArray Head(const QByteArray& data, int count);

}  // namespace ZipDeflate
