// What the database object tells about the file and its results: the catalogue, a
// table's columns, the columns and typed values of a statement, the last key, added
// functions, attached files and the file's exclusive lock.

#include <QFile>
#include <memory>

#include "platform/core/Exceptions.h"
#include "platform/zul/TPreparedStatement.h"
#include "platform/zul/TSQLDataSet.h"
#include "tests/platform/zul/ZulFixture.h"

namespace {

class CatalogueTest : public ZulFixture {
protected:
  // The first column of each row of a native query, as text.
  QStringList Column(const QString& sql, const QVariantList& params = {}) {
    TPreparedStatement query(db, SqliteStatement{sql, params});
    QStringList values;
    while (query.Step()) values << query.ColumnText(0);
    return values;
  }
};

TEST_F(CatalogueTest, ObjectNamesLeaveTheEnginesOwnOutAndIgnoreCase) {
  db.ExecuteNativeSQL(QStringLiteral(
      "CREATE TABLE b_tabla (x TEXT UNIQUE); CREATE TABLE A_tabla (y INTEGER);"
      "CREATE VIEW v_alumnos AS SELECT NombreT01 FROM T01Alumnos;"
      "CREATE INDEX ix_nombre ON T01Alumnos (NombreT01); CREATE INDEX IX_codigo ON T01Alumnos (CodigoT01)"));
  // AUTOINCREMENT keeps its counters in sqlite_sequence, UNIQUE makes an automatic index.
  db.ExecuteSQL(QStringLiteral("INSERT INTO T01Alumnos (NombreT01) VALUES ('Ana')"));
  EXPECT_EQ(
      db.ObjectNames(TSchemaObject::Table),
      (QStringList{QStringLiteral("A_tabla"), QStringLiteral("b_tabla"), QStringLiteral("T01Alumnos")}));
  EXPECT_EQ(db.ObjectNames(TSchemaObject::View), QStringList{QStringLiteral("v_alumnos")});
  EXPECT_EQ(db.ObjectNames(TSchemaObject::Index),
            (QStringList{QStringLiteral("IX_codigo"), QStringLiteral("ix_nombre")}));
}

TEST_F(CatalogueTest, TableColumnsAsDeclared) {
  const std::vector<TTableColumn> columns = db.TableColumns(QStringLiteral("t01alumnos"));
  ASSERT_EQ(columns.size(), 8u);
  struct Expected {
    int index;
    const char* name;
    const char* type;
    const char* defaultSql;
    bool notNull;
    bool primaryKey;
  };
  const Expected expected[] = {
      {0, "IDAlumnoT01", "INTEGER", "", false, true},        {2, "CodigoT01", "INTEGER", "0", false, false},
      {3, "NombreT01", "VARCHAR(50)", "", false, false},     {5, "ActivoT01", "BOOLEAN", "0", true, false},
      {6, "FechaNacT01", "DATETIME REAL", "", false, false},
  };
  for (const Expected& e : expected) {
    const TTableColumn& c = columns[static_cast<size_t>(e.index)];
    EXPECT_EQ(c.name, QLatin1String(e.name));
    EXPECT_EQ(c.declaredType, QLatin1String(e.type)) << e.name;
    EXPECT_EQ(c.defaultSql, QLatin1String(e.defaultSql)) << e.name;
    EXPECT_EQ(c.notNull, e.notNull) << e.name;
    EXPECT_EQ(c.primaryKey, e.primaryKey) << e.name;
  }
  EXPECT_TRUE(db.TableColumns(QStringLiteral("NoExiste")).empty());
}

TEST_F(CatalogueTest, ResultColumnsSayWhereTheyComeFrom) {
  TPreparedStatement query(
      db,
      SqliteStatement{QStringLiteral("SELECT IDAlumnoT01, NombreT01 AS Nombre, ActivoT01, CodigoT01 + 1 AS "
                                     "Siguiente FROM T01Alumnos"),
                      {}});
  ASSERT_EQ(query.ColumnCount(), 4);
  const TResultColumn key = query.Column(0);
  EXPECT_EQ(key.table, QStringLiteral("T01Alumnos"));
  EXPECT_EQ(key.column, QStringLiteral("IDAlumnoT01"));
  EXPECT_EQ(key.declaredType, QStringLiteral("INTEGER"));
  EXPECT_TRUE(key.primaryKey && key.autoIncrement);
  const TResultColumn name = query.Column(1);
  EXPECT_EQ(name.name, QStringLiteral("Nombre"));
  EXPECT_EQ(name.column, QStringLiteral("NombreT01"));
  EXPECT_EQ(name.declaredType, QStringLiteral("VARCHAR(50)"));
  EXPECT_FALSE(name.primaryKey || name.autoIncrement || name.notNull);
  EXPECT_TRUE(query.Column(2).notNull);
  const TResultColumn expression = query.Column(3);
  EXPECT_TRUE(expression.table.isEmpty() && expression.column.isEmpty() && expression.declaredType.isEmpty());
  EXPECT_EQ(query.ColumnIndex(QStringLiteral("siguiente")), 3);
  EXPECT_EQ(query.ColumnIndex(QStringLiteral("NombreT01")), -1) << "the result's own names";
}

TEST_F(CatalogueTest, TypedValuesOfARow) {
  TPreparedStatement query(
      db, SqliteStatement{QStringLiteral("SELECT ?, ?, ?, ?, ?, ''"),
                          {qint64(1) << 40, 2.5, QStringLiteral("ñu"), QByteArray("\0\xff", 2), QVariant()}});
  ASSERT_TRUE(query.Step());
  const TColumnKind kinds[] = {TColumnKind::Integer, TColumnKind::Float, TColumnKind::Text,
                               TColumnKind::Blob,    TColumnKind::Null,  TColumnKind::Text};
  for (int c = 0; c < 6; ++c) EXPECT_EQ(query.ColumnKind(c), kinds[c]) << c;
  EXPECT_EQ(query.ColumnInt64(0), qint64(1) << 40);
  EXPECT_EQ(query.ColumnDouble(1), 2.5);
  EXPECT_EQ(query.ColumnText(2), QStringLiteral("ñu"));
  EXPECT_EQ(query.ColumnBlob(3), QByteArray("\0\xff", 2));
  EXPECT_TRUE(query.ColumnText(4).isNull());
  EXPECT_TRUE(query.ColumnText(5).isEmpty());
  EXPECT_FALSE(query.ColumnText(5).isNull()) << "an empty text is not NULL";
  EXPECT_FALSE(query.Step());
}

TEST_F(CatalogueTest, TheLastInsertedKeyIsTheNewRows) {
  db.ExecuteSQL(QStringLiteral("INSERT INTO T01Alumnos (NombreT01) VALUES ('Ana')"));
  db.ExecuteSQL(QStringLiteral("INSERT INTO T01Alumnos (NombreT01) VALUES ('Luis')"));
  const qint64 key = db.LastInsertedKey();
  EXPECT_EQ(Column(QStringLiteral("SELECT NombreT01 FROM T01Alumnos WHERE IDAlumnoT01 = ?"), {key}),
            QStringList{QStringLiteral("Luis")});
  db.ExecuteSQL(QStringLiteral("DELETE FROM T01Alumnos WHERE IDAlumnoT01 = 1"));
  EXPECT_EQ(db.LastInsertedKey(), key) << "only inserts change it";
}

TEST_F(CatalogueTest, BoundStatementsWriteTheirValuesAndCountTheRowsChanged) {
  const QString insert = QStringLiteral("INSERT INTO T01Alumnos (NombreT01) VALUES (?)");
  EXPECT_EQ(db.ExecuteBound(insert, {QStringLiteral("O'Neil")}), 1);
  const qint64 first = db.LastInsertedKey();
  EXPECT_EQ(db.ExecuteBound(insert, {QVariant()}), 1);
  EXPECT_EQ(db.LastInsertedKey(), first + 1);
  EXPECT_EQ(db.ExecuteBound(QStringLiteral("UPDATE T01Alumnos SET NombreT01 = ? WHERE IDAlumnoT01 >= ?"),
                            {QStringLiteral("Eva"), first}),
            2);
  EXPECT_EQ(Column(QStringLiteral("SELECT NombreT01 FROM T01Alumnos WHERE IDAlumnoT01 = ?"), {first}),
            QStringList{QStringLiteral("Eva")});
  EXPECT_THROW(db.ExecuteBound(insert, {}), EDatabaseError) << "one value per placeholder";
}

TEST_F(CatalogueTest, AHeldStatementRunsAgainWithNewValuesAndNeverOutlivesItsConnection) {
  const QString insert = QStringLiteral("INSERT INTO T01Alumnos (NombreT01, CodigoT01) VALUES (?, ?)");
  {
    TPreparedStatement statement(db, SqliteStatement{insert, {QStringLiteral("Ana"), 1}});
    EXPECT_EQ(statement.Run(), 1);
    statement.Rebind({QStringLiteral("Luis"), 2});
    EXPECT_EQ(statement.Run(), 1);
    EXPECT_THROW(statement.Rebind({QStringLiteral("Eva")}), EDatabaseError) << "one value per placeholder";
    statement.Rebind({QStringLiteral("Eva"), 3});
    EXPECT_EQ(statement.Run(), 1);
  }
  EXPECT_EQ(Column(QStringLiteral("SELECT NombreT01 || CodigoT01 FROM T01Alumnos ORDER BY IDAlumnoT01")),
            (QStringList{QStringLiteral("Ana1"), QStringLiteral("Luis2"), QStringLiteral("Eva3")}));
  // Still held when its connection closed: the connection opened next never gets it.
  auto held = std::make_unique<TPreparedStatement>(db, SqliteStatement{insert, {QStringLiteral("Rosa"), 4}});
  db.Close();
  db.Open(path);
  EXPECT_THROW(held->Rebind({QStringLiteral("Rosa"), 4}), EDatabaseError);
  held.reset();
  EXPECT_EQ(db.ExecuteBound(insert, {QStringLiteral("Rosa"), 4}), 1);
  EXPECT_EQ(Column(QStringLiteral("SELECT COUNT(*) FROM T01Alumnos")), QStringList{QStringLiteral("4")});
}

TEST_F(CatalogueTest, AddedFunctionsTakeAndGiveEveryKindAndRaiseAsStatementErrors) {
  db.AddFunction(QStringLiteral("eco"), 1, [](const QVariantList& args) { return args.value(0); });
  {
    TPreparedStatement echo(
        db, SqliteStatement{QStringLiteral("SELECT eco(?), eco(?), eco(?), eco(?), eco(NULL)"),
                            {qint64(7), 0.25, QStringLiteral("sí"), QByteArray("\x01\x02", 2)}});
    ASSERT_TRUE(echo.Step());
    EXPECT_EQ(echo.ColumnKind(0), TColumnKind::Integer);
    EXPECT_EQ(echo.ColumnInt64(0), 7);
    EXPECT_EQ(echo.ColumnDouble(1), 0.25);
    EXPECT_EQ(echo.ColumnText(2), QStringLiteral("sí"));
    EXPECT_EQ(echo.ColumnBlob(3), QByteArray("\x01\x02", 2));
    EXPECT_EQ(echo.ColumnKind(4), TColumnKind::Null);
  }

  db.AddFunction(QStringLiteral("eco"), 1, [](const QVariantList&) -> QVariant {
    throw EDatabaseError(QStringLiteral("No se encuentra el archivo"));
  });
  try {
    Column(QStringLiteral("SELECT eco(1)"));
    FAIL() << "the function's error was lost";
  } catch (const EDatabaseError& e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("No se encuentra el archivo"))) << e.what();
  }
  // Functions belong to the connection.
  db.Close();
  db.Open(path);
  EXPECT_THROW(Column(QStringLiteral("SELECT eco(1)")), EDatabaseError);
}

TEST_F(CatalogueTest, AttachedFilesAreDetached) {
  TDataBaseZUL other;
  other.Create(dir.File(QStringLiteral("otra.mdb")));
  other.Close();
  EXPECT_EQ(db.DetachAttached(), 0);
  db.ExecuteNativeSQL(QStringLiteral("ATTACH DATABASE '%1' AS \"otra \"\"base\"\"\"")
                          .arg(dir.File(QStringLiteral("otra.mdb"))));
  EXPECT_EQ(db.DetachAttached(), 1);
  EXPECT_EQ(
      Column(QStringLiteral("SELECT name FROM pragma_database_list WHERE name NOT IN ('main', 'temp')")),
      QStringList());
}

TEST_F(CatalogueTest, TransactionsTheTokensDoNotKnowAndTheExclusiveLock) {
  EXPECT_FALSE(db.EngineInTransaction());
  db.ExecuteNativeSQL(QStringLiteral("BEGIN"));
  EXPECT_TRUE(db.EngineInTransaction());
  EXPECT_FALSE(db.InTransaction());
  db.ExecuteNativeSQL(QStringLiteral("ROLLBACK"));
  EXPECT_FALSE(db.EngineInTransaction());

  db.LockExclusively();
  TDataBaseZUL other;
  other.SetBusyTimeout(0);
  EXPECT_THROW(other.Open(path, TOpenMode::ReadOnly), EDatabaseInUse);
  db.Close();
  other.Open(path, TOpenMode::ReadOnly);
  EXPECT_TRUE(other.IsReadOnly());
}

}  // namespace
