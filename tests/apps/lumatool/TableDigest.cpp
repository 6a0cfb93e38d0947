/*
 * Builds, for each table of an open file, a SHA-256 of its rows read in rowid order, skipping rows
 * that match that table's leaveOut condition; each value is hashed after its kind byte and 64-bit
 * length, so a change of kind or a shift of bytes between adjacent values changes the digest.
 */
#include "tests/apps/lumatool/TableDigest.h"

#include <QCryptographicHash>

#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TPreparedStatement.h"

QString QuotedTable(const QString& name) {
  // Embedded quotes are doubled: a"b becomes "a""b".
  return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

QMap<QString, QByteArray> TableDigests(TDataBaseZUL& db, const QMap<QString, QString>& leaveOut) {
  QMap<QString, QByteArray> digests;
  for (const QString& table : db.ObjectNames(TSchemaObject::Table)) {
    QString query = QStringLiteral("SELECT * FROM ") + QuotedTable(table);
    if (leaveOut.contains(table))
      query += QStringLiteral(" WHERE NOT (") + leaveOut.value(table) + QLatin1Char(')');
    TPreparedStatement rows(db, SqliteStatement{query + QStringLiteral(" ORDER BY rowid"), {}});
    QCryptographicHash hash(QCryptographicHash::Sha256);
    while (rows.Step()) {
      for (int i = 0; i < rows.ColumnCount(); ++i) {
        const char kind = static_cast<char>(rows.ColumnKind(i));
        const QByteArray value = rows.ColumnBlob(i);
        const qint64 size = value.size();
        hash.addData(QByteArrayView(&kind, 1));
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(&size), sizeof size));
        hash.addData(value);
      }
    }
    digests.insert(table, hash.result());
  }
  return digests;
}
