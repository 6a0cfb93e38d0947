#pragma once
// A digest of the rows of each table of a company file, each value with its kind,
// for the tests that prove a command changed nothing but what it meant to.

#include <QByteArray>
#include <QMap>
#include <QString>

class TDataBaseZUL;

// By table name. `leaveOut` gives, per table, a native SQLite condition of the rows
// left out of its digest (those the command may change).
QMap<QString, QByteArray> TableDigests(TDataBaseZUL& db, const QMap<QString, QString>& leaveOut = {});

// A table name between double quotes, for native statements.
QString QuotedTable(const QString& name);
