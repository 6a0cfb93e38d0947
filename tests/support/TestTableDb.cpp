/*
 * Runs the statement from Sql() on a connection; building the statement needs no database, and
 * only this method links the connection.
 */
#include "platform/zul/TDataBaseZUL.h"
#include "tests/support/TestTable.h"

void TestTable::Create(TDataBaseZUL& db) const { db.ExecuteNativeSQL(Sql()); }
