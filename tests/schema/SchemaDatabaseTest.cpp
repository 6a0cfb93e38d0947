/*
 * Tests a company database that CreateSchema builds in a fresh temporary file. The checks cover
 * the columns against the fixture, keys that are never reused, and NOT NULL booleans. They also
 * cover the defaults of a new row, names and texts compared without case but with accents, and the
 * version row. Other tests check that schema creation is all-or-nothing, that query plans read the
 * students in index order, and that EnsureSchemaIndexes adds missing indexes and the T30Remesas
 * table only on writable connections. The SchemaDatabase fixture gives each test its own folder
 * and TDataBaseZUL, and raw checks go through the SQLite handle and the SchemaFixture helpers.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>

#include "platform/core/Exceptions.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TSQLDataSet.h"
#include "schema/MasterDatabase.h"
#include "schema/SchemaDefinition.h"
#include "tests/schema/SchemaFixture.h"
#include "tests/support/NativeHandle.h"
#include "tests/support/TempDir.h"

namespace {

class SchemaDatabase : public ::testing::Test {
protected:
  void SetUp() override {
    // The schema is created on top of a brand-new file, so each test starts from an empty company
    // database.
    db.Create(dir.File(QStringLiteral("empresa.mdb")));
    CreateSchema(db);
  }
  sqlite3* Handle() const { return NativeHandle(db); }

  // dir is declared before db, so db is destroyed first and the database closes before its
  // temporary folder goes away.
  TempDir dir;
  TDataBaseZUL db;
};

}  // namespace

TEST_F(SchemaDatabase, HoldsExactlyTheListedColumns) { ExpectFixtureSchema(Handle()); }

// Keys are never reused, booleans are never null, and a new row gets each
// field's default: checked on one fresh row of every table.
TEST_F(SchemaDatabase, KeysBooleansAndDefaultsOfEveryTable) {
  // The loop walks every table the definition lists, so any table added there is checked too.
  for (const TableDef& table : SchemaDefinition::Tables()) {
    SCOPED_TRACE(table.name.toStdString());
    for (const ColumnInfo& column : TableColumns(Handle(), table.name)) {
      const FieldDef* field = table.FindField(column.name);
      ASSERT_NE(field, nullptr) << column.name.toStdString();
      // A column is a primary key exactly when its field kind is Key.
      EXPECT_EQ(column.primaryKey, field->kind == FieldKind::Key);
      // NOT NULL is declared exactly on Boolean fields, never on any other kind.
      EXPECT_EQ(column.notNull, field->kind == FieldKind::Boolean) << column.name.toStdString();
    }
    // Tables without a key field, such as the TZUL version tables, get only the column checks
    // above.
    if (table.keyField.isEmpty()) continue;
    // The trace: two inserts take keys 1 and 2, key 2 is deleted, and the third insert must take
    // 3. AUTOINCREMENT never hands out a used key again, whereas plain max+1 numbering would reuse
    // 2.
    const QString insert = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table.name);
    ASSERT_TRUE(TryExec(Handle(), insert));
    ASSERT_TRUE(TryExec(Handle(), insert));
    ASSERT_TRUE(
        TryExec(Handle(), QStringLiteral("DELETE FROM %1 WHERE %2=2").arg(table.name, table.keyField)));
    ASSERT_TRUE(TryExec(Handle(), insert));
    EXPECT_EQ(
        Scalar(Handle(), QStringLiteral("SELECT max(%1) FROM %2").arg(table.keyField, table.name)).toInt(),
        3);
    for (const FieldDef& field : table.fields) {
      if (field.kind != FieldKind::Boolean) continue;
      // Only the activation flags start true: a new record is active.
      const int expected = field.name.startsWith(QStringLiteral("Activ")) ? 1 : 0;
      // The expected value is a qint64 variant because Scalar returns SQLite integers as qint64.
      EXPECT_EQ(
          Scalar(Handle(),
                 QStringLiteral("SELECT %1 FROM %2 WHERE %3=3").arg(field.name, table.name, table.keyField)),
          QVariant(qint64(expected)))
          << field.name.toStdString();
      // Setting a boolean to NULL on every row must be rejected by the NOT NULL constraint.
      EXPECT_FALSE(TryExec(Handle(), QStringLiteral("UPDATE %1 SET %2=NULL").arg(table.name, field.name)))
          << field.name.toStdString();
    }
  }
}

TEST_F(SchemaDatabase, DefaultsOfANewRow) {
  struct Case {
    const char* table;
    const char* field;
    QVariant value;  // null variant: the field is null
  };
  // Each case names one field and the value it must have after a DEFAULT VALUES insert.
  const Case cases[] = {
      {"T14ConceptosMatricula", "UnidadesT14", 1},
      {"T16FacturasCue", "UnidadesT16", 1},
      {"T28LiquidacionesCue", "UnidadesT28", 1},
      {"T14ConceptosMatricula", "TPCDtoT14", 0},
      {"T14ConceptosMatricula", "TPCIvaT14", QVariant()},
      {"T14ConceptosMatricula", "CobrarEneroT14", 0},
      {"T14ConceptosMatricula", "ActivoT14", 1},
      {"T14ConceptosMatricula", "IDPlantillaCobroT14", QVariant()},
      {"T15FacturasCab", "TPCIva1T15", QVariant()},
      {"T15FacturasCab", "BaseImponible1T15", 0},
      {"T15FacturasCab", "NumeroT15", QVariant()},
      {"T15FacturasCab", "CobradaT15", 0},
      {"T15FacturasCab", "IDAlumnoT15", QVariant()},
      {"T17FormasCobro", "AcreedorPaisT17", QString::fromUtf8("España")},
      {"T17FormasCobro", "UsaNorma19T17", 0},
      {"T18Series", "NSiguienteFacturaT18", 1},
      {"T18Series", "ActivaT18", 1},
      {"T01Alumnos", "CodigoT01", QVariant()},
      {"T01Alumnos", "ActivoT01", 1},
      {"T01Alumnos", "NombreT01", QVariant()},
      {"T02Matriculas", "ActivaT02", 1},
      {"T02Matriculas", "DatosCobroEnMatriculaT02", 0},
      {"T03Cursos", "ActivoT03", 1},
      {"T04Profesores", "ActivoT04", 1},
      {"T05Grupos", "ActivoT05", 1},
      {"T20Centros", "ActivoT20", 1},
      {"T16FacturasCue", "NOrdenT16", 0},
      {"T99ParametrosAplicacion", "ValorIntegerT99", QVariant()},
      {"T99ParametrosAplicacion", "ValorBooleanT99", 0},
  };
  for (const Case& c : cases) {
    const QString table = QString::fromUtf8(c.table);
    // Every case inserts its own row, so a table listed several times gains one row per case.
    ASSERT_TRUE(TryExec(Handle(), QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)));
    // The highest rowid is the row just inserted by this case.
    const QVariant value = Scalar(Handle(), QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid DESC LIMIT 1")
                                                .arg(QString::fromUtf8(c.field), table));
    SCOPED_TRACE(c.field);
    if (c.value.isNull()) {
      EXPECT_TRUE(value.isNull());
    } else if (c.value.typeId() == QMetaType::QString) {
      EXPECT_EQ(value.toString(), c.value.toString());
    } else {
      EXPECT_FALSE(value.isNull());
      // Numbers are compared as doubles, so an integer 1 and a CURRENCY REAL 1.0 both match 1.
      EXPECT_EQ(value.toDouble(), c.value.toDouble());
    }
  }
}

// Jet compares names and texts without regard to case; the rules spell the same
// column differently (NifTitularCuentaT02 / NIFTitularCuentaT02).
TEST_F(SchemaDatabase, NamesAndTextsIgnoreCase) {
  // The row is written with the spelling NifTitularCuentaT02 and read below as NIFTitularCuentaT02
  // and as lowercase.
  db.ExecuteSQL(QStringLiteral("INSERT INTO T02Matriculas (NifTitularCuentaT02) VALUES ('12345678Z')"));
  db.ExecuteSQL(QStringLiteral("INSERT INTO T01Alumnos (NombreT01, CodigoT01) VALUES ('ÁNGEL PÉREZ', 7)"));
  std::unique_ptr<TSQLDataSet> ds =
      db.GetTSQLDataSet(QStringLiteral("SELECT NIFTitularCuentaT02 FROM T02Matriculas"));
  ds->Open();
  ASSERT_EQ(ds->RecordCount(), 1);
  // Field lookup in the dataset must also ignore case.
  EXPECT_EQ(ds->FieldByName(QStringLiteral("niftitularcuentat02")).AsString(), QStringLiteral("12345678Z"));
  // The lowercase accented name finds the uppercase accented one, so case is folded.
  EXPECT_EQ(
      Scalar(Handle(), QString::fromUtf8("SELECT CodigoT01 FROM T01Alumnos WHERE NombreT01='ángel pérez'"))
          .toInt(),
      7);
  // Without the accents no row matches: accents still count in comparisons.
  EXPECT_EQ(
      Scalar(Handle(), QString::fromUtf8("SELECT count(*) FROM T01Alumnos WHERE NombreT01='angel perez'"))
          .toInt(),
      0);
}

TEST_F(SchemaDatabase, VersionInfoHoldsOneRowForThisProgram) {
  WriteVersionInfo(db);
  // After two writes the table still holds one row, whose values are the full edition's.
  WriteVersionInfo(db);  // rewriting keeps one row
  EXPECT_EQ(Scalar(Handle(), QStringLiteral("SELECT count(*) FROM TZULVersionInfo")).toInt(), 1);
  EXPECT_EQ(Scalar(Handle(), QStringLiteral("SELECT NombreAplicacion FROM TZULVersionInfo")).toString(),
            QStringLiteral("ZUL Lumaresca EXT"));
  EXPECT_EQ(Scalar(Handle(), QStringLiteral("SELECT NumeroVersion FROM TZULVersionInfo")).toInt(), 4);
  EXPECT_EQ(Scalar(Handle(), QStringLiteral("SELECT MasterFileName FROM TZULVersionInfo")).toString(),
            QStringLiteral("ZULLumaExtV4"));
  EXPECT_EQ(DatabaseVersion::Full().MasterFileName(), QStringLiteral("ZULLumaExtV4.MMDB"));
}

// The schema is created whole or not at all.
TEST(SchemaCreation, FailureLeavesNoTable) {
  TempDir dir;
  TDataBaseZUL db;
  db.Create(dir.File(QStringLiteral("parcial.mdb")));
  // A T20Centros with another column already exists, so the full schema cannot be built over it.
  db.ExecuteNativeSQL(QStringLiteral("CREATE TABLE T20Centros (X INTEGER)"));
  EXPECT_THROW(CreateSchema(db), EDatabaseError);
  // The throw must leave no transaction open.
  EXPECT_FALSE(db.InTransaction());
  // Only the table created before the failure remains; none of the schema's tables stayed behind.
  EXPECT_EQ(UserTables(NativeHandle(db)), QStringList{QStringLiteral("T20Centros")});
}

namespace {

// The plan SQLite chooses for a query, its lines joined.
QString QueryPlan(sqlite3* db, const QString& jetSql) {
  // The Jet SQL is translated first, so the plan shown is the plan of the SQL that actually runs.
  const QByteArray sql =
      (QStringLiteral("EXPLAIN QUERY PLAN ") + TDataBaseZUL::TranslateSQL(jetSql)).toUtf8();
  sqlite3_stmt* stmt = nullptr;
  // EXPECT rather than ASSERT: if preparing fails, stmt stays null and the loop's null check skips
  // stepping.
  EXPECT_EQ(sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  QStringList lines;
  while (stmt && sqlite3_step(stmt) == SQLITE_ROW)
    lines << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3)));
  sqlite3_finalize(stmt);
  return lines.join(QLatin1Char('\n'));
}

}  // namespace

// The students' list and lookups are read in their order from an index, not sorted
// whole: the first rows of 100,000 students come at once.
TEST_F(SchemaDatabase, TheStudentsListAndLookupOrdersUseAnIndex) {
  const struct {
    const char* sql;
    const char* index;
  } cases[] = {
      {"SELECT * FROM T01Alumnos ORDER BY ApellidosT01, NombreT01", "ix_T01Alumnos_ApellidosT01_NombreT01"},
      {"SELECT IDAlumnoT01, NombreCompletoT01 FROM T01Alumnos ORDER BY NombreCompletoT01",
       "ix_T01Alumnos_NombreCompletoT01"},
  };
  for (const auto& c : cases) {
    const QString plan = QueryPlan(Handle(), QString::fromUtf8(c.sql));
    EXPECT_TRUE(plan.contains(QString::fromUtf8(c.index))) << c.sql << "\n" << qPrintable(plan);
    // SQLite shows "TEMP B-TREE" when it sorts rows itself. Its absence means the ORDER BY is
    // served straight from the index.
    EXPECT_FALSE(plan.contains(QStringLiteral("TEMP B-TREE"))) << c.sql << "\n" << qPrintable(plan);
  }
}

// A file made before an index was declared gets it when connected, without a new
// version; a read-only connection is left as it is, and a failure is no error.
TEST_F(SchemaDatabase, ConnectingAddsTheMissingIndexes) {
  const QString name = QStringLiteral("ix_T01Alumnos_ApellidosT01_NombreT01");
  const QString count =
      QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = '%1'");
  // The version row is written so the test can later show that adding an index leaves the version
  // unchanged.
  WriteVersionInfo(db);
  db.ExecuteNativeSQL(
      QStringLiteral("INSERT INTO T01Alumnos (ApellidosT01, NombreT01) VALUES ('Pérez', 'Ana')"));
  // Dropping the index makes the file look like one made before this index was declared.
  db.ExecuteNativeSQL(QStringLiteral("DROP INDEX ") + name);
  const QString file = db.FileName();
  db.Close();

  db.Open(file, TOpenMode::ReadOnly);
  // A read-only connection tries nothing and reports 0.
  EXPECT_EQ(EnsureSchemaIndexes(db), 0) << "read-only: nothing tried";
  EXPECT_EQ(Scalar(Handle(), count.arg(name)).toInt(), 0);
  db.Close();

  db.Open(file);
  // The expected count is all DDL statements minus the tables, which is the number of index
  // statements. Every index statement counts, not only the one that was missing. This relies on
  // DdlStatements listing all tables before any index.
  EXPECT_EQ(EnsureSchemaIndexes(db),
            static_cast<int>(SchemaDefinition::DdlStatements().size() - SchemaDefinition::Tables().size()));
  EXPECT_EQ(Scalar(Handle(), count.arg(name)).toInt(), 1);
  // Adding the index keeps the student row that was already there.
  EXPECT_EQ(Scalar(Handle(), QStringLiteral("SELECT NombreT01 FROM T01Alumnos")).toString(),
            QStringLiteral("Ana"));
  EXPECT_EQ(Scalar(Handle(), QStringLiteral("SELECT NumeroVersion FROM TZULVersionInfo")).toInt(),
            DatabaseVersion::kCurrent)
      << "an index is no new version";

  // A table that lost a column: its index cannot be made; the others still are.
  db.ExecuteNativeSQL(QStringLiteral("DROP INDEX ix_T01Alumnos_NombreCompletoT01"));
  db.ExecuteNativeSQL(QStringLiteral("DROP INDEX ix_T01Alumnos_CodigoT01"));
  // The column that ix_T01Alumnos_NombreCompletoT01 needs is removed, so only that index fails,
  // while ix_T01Alumnos_CodigoT01 can still be made.
  db.ExecuteNativeSQL(QStringLiteral("ALTER TABLE T01Alumnos DROP COLUMN NombreCompletoT01"));
  // A failed index is no error for the caller.
  EXPECT_NO_THROW(EnsureSchemaIndexes(db));
  // The failure must not leave a transaction open.
  EXPECT_FALSE(db.InTransaction());
  // The index whose column still exists was rebuilt despite its neighbour's failure.
  EXPECT_EQ(Scalar(Handle(), count.arg(QStringLiteral("ix_T01Alumnos_CodigoT01"))).toInt(), 1);
}

// The remittance table came after the versions: a file without it gets it, empty,
// when connected for writing, and its data stay as they are.
TEST_F(SchemaDatabase, ConnectingAddsTheRemittanceTable) {
  const QString count =
      QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'T30Remesas'");
  WriteVersionInfo(db);
  // Dropping T30Remesas makes the file look like one made before the remittance table existed.
  db.ExecuteNativeSQL(QStringLiteral("DROP TABLE T30Remesas"));
  // A row in another table shows that existing data survive the upgrade.
  db.ExecuteNativeSQL(QStringLiteral("INSERT INTO T15FacturasCab (NombreT15) VALUES ('Ana')"));
  ASSERT_EQ(Scalar(Handle(), count).toInt(), 0);
  // The fixture's connection is writable, so the missing table is created here.
  EnsureSchemaIndexes(db);
  EXPECT_EQ(Scalar(Handle(), count).toInt(), 1);
  EXPECT_EQ(Scalar(Handle(), QStringLiteral("SELECT count(*) FROM T30Remesas")).toInt(), 0);
  EXPECT_EQ(Scalar(Handle(), QStringLiteral("SELECT NombreT15 FROM T15FacturasCab")).toString(),
            QStringLiteral("Ana"));
  EXPECT_EQ(Scalar(Handle(), QStringLiteral("SELECT NumeroVersion FROM TZULVersionInfo")).toInt(),
            DatabaseVersion::kCurrent);
  EnsureSchemaIndexes(db);
  // A second call on a file that already has the table must not add or change it.
  EXPECT_EQ(Scalar(Handle(), count).toInt(), 1) << "a second connection changes nothing";
}
