/*
 * Exercises TDataBaseZUL against the fixture's database, whose T01Alumnos table the tests fill
 * through SQL. Each test opens what it needs from db: statements run with ExecuteSQL, results read
 * through TSQLDataSet, TForwardQuery or TPreparedStatement, and transactions counted by
 * TransactionDepth. The checks cover refused openings, read-only connections, changed-row counts,
 * how texts and typed fields read back, navigation, Spanish error messages, multi-table updates,
 * objects attached to a database object, and keys that are not reused.
 */
#include <QFile>

#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Variants.h"
#include "platform/zul/TForwardQuery.h"
#include "platform/zul/TPreparedStatement.h"
#include "platform/zul/TSQLDataSet.h"
#include "tests/platform/zul/ZulFixture.h"

namespace {

using DataBaseTest = ZulFixture;

// A missing file and a 4 KB file of 'x' bytes must both fail with their own Spanish message, and
// the object stays closed after both.
TEST_F(DataBaseTest, OpenRefusesMissingFilesAndFilesThatAreNotDatabases) {
  TDataBaseZUL other;
  try {
    other.Open(dir.File(QStringLiteral("nada.mdb")));
    FAIL() << "opened a missing file";
  } catch (const EDatabaseError& e) {
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("No existe la base de datos"))) << e.what();
  }
  QFile junk(dir.File(QStringLiteral("junk.mdb")));
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write(QByteArray(4096, 'x'));
  junk.close();
  try {
    other.Open(junk.fileName());
    FAIL() << "opened a file that is not a database";
  } catch (const EDatabaseError& e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("no es una base de datos válida"))) << e.what();
  }
  EXPECT_FALSE(other.IsOpen());
}

TEST_F(DataBaseTest, ReadOnlyOpeningReadsButNeverWrites) {
  db.ExecuteSQL(QStringLiteral("INSERT INTO T01Alumnos (NombreT01) VALUES ('Ana')"));
  db.Close();
  TDataBaseZUL ro;
  ro.Open(path, TOpenMode::ReadOnly);
  EXPECT_TRUE(ro.IsReadOnly());
  auto q = ro.GetTSQLDataSet(QStringLiteral("SELECT NombreT01 FROM T01Alumnos"));
  q->Open();
  // Field names are matched regardless of case: "nombret01" finds NombreT01.
  EXPECT_EQ(q->FieldByName(QStringLiteral("nombret01")).AsString(), QStringLiteral("Ana"));
  try {
    ro.ExecuteSQL(QStringLiteral("DELETE FROM T01Alumnos"));
    FAIL() << "wrote through a read-only connection";
  } catch (const EDatabaseError& e) {
    // The refusal is expected as an EDatabaseError whose message mentions read-only ("solo
    // lectura").
    EXPECT_TRUE(e.Message().contains(QStringLiteral("solo lectura"))) << e.what();
  }
}

// The UPDATE changes both rows (2), the DELETE only the row inserted with ActivoT01 TRUE (1), and
// a SELECT changes none (0).
TEST_F(DataBaseTest, ExecuteSqlCountsChangedRows) {
  EXPECT_EQ(db.ExecuteSQL(QStringLiteral("INSERT INTO T01Alumnos (NombreT01, ActivoT01) VALUES ('a', TRUE)")),
            1);
  EXPECT_EQ(db.ExecuteSQL(QStringLiteral("INSERT INTO T01Alumnos (NombreT01) VALUES ('b')")), 1);
  EXPECT_EQ(db.ExecuteSQL(QStringLiteral("UPDATE T01Alumnos SET CodigoT01 = 7")), 2);
  EXPECT_EQ(db.ExecuteSQL(QStringLiteral("DELETE FROM T01Alumnos WHERE ActivoT01")), 1);
  EXPECT_EQ(db.ExecuteSQL(QStringLiteral("SELECT * FROM T01Alumnos")), 0);
}

// Repeated, empty and NULL texts in successive rows must each read back as inserted: the expected
// list keeps "[]" for an empty text apart from NULL, and no repeated value leaks into a
// neighbouring row.
TEST_F(DataBaseTest, TextsRepeatedRowAfterRowReadAsTheyStand) {
  for (const char* name : {"'Ana'", "'Ana'", "''", "NULL", "''", "'Ana'", "'Anb'"})
    db.ExecuteSQL(QStringLiteral("INSERT INTO T01Alumnos (NombreT01) VALUES (%1)").arg(QLatin1String(name)));
  auto rows = db.GetTSQLDataSet(QStringLiteral("SELECT NombreT01 FROM T01Alumnos ORDER BY IDAlumnoT01"));
  rows->Open();
  QStringList seen;
  for (rows->First(); !rows->Eof(); rows->Next()) {
    const QVariant value = rows->Fields(0).Value();
    seen << (Var::IsNullOrEmpty(value) ? QStringLiteral("NULL")
                                       : QLatin1Char('[') + value.toString() + QLatin1Char(']'));
  }
  EXPECT_EQ(seen, (QStringList{QStringLiteral("[Ana]"), QStringLiteral("[Ana]"), QStringLiteral("[]"),
                               QStringLiteral("NULL"), QStringLiteral("[]"), QStringLiteral("[Ana]"),
                               QStringLiteral("[Anb]")}));
}

// Texts bound to one statement share a buffer; each must still be stored as
// toUtf8() gives it, a broken surrogate included, after a rebinding too.
TEST_F(DataBaseTest, BoundTextsAreStoredAsTheirUtf8) {
  // A lone high surrogate between 'a' and 'b'; whatever bytes toUtf8() makes of that string are
  // what must be stored.
  const char16_t broken[] = {u'a', 0xD800, u'b'};
  // Two batches of four values for the two-row insert: the first has a null QString, an empty one
  // and a character outside the basic plane; the second the broken surrogate and a 300-character
  // text, much longer than what the first batch bound.
  const QList<QVariantList> batches = {
      {QStringLiteral("Íñigo"), QString(), QStringLiteral(""), QStringLiteral("\U0001F600 x")},
      {QString(reinterpret_cast<const QChar*>(broken), 3), QString(300, u'\u00f1'), QStringLiteral("z"),
       QStringLiteral("Ana")}};
  TPreparedStatement insert(db, SqliteStatement{QStringLiteral("INSERT INTO T01Alumnos (NombreT01, "
                                                               "ComentariosT01) VALUES (?, ?), (?, ?)"),
                                                batches.front()});
  insert.Run();
  insert.Rebind(batches.back());
  insert.Run();
  TPreparedStatement rows(db, SqliteStatement{QStringLiteral("SELECT NombreT01, ComentariosT01 FROM "
                                                             "T01Alumnos ORDER BY IDAlumnoT01"),
                                              {}});
  QList<QByteArray> stored, expected;
  while (rows.Step()) {
    for (int column = 0; column < 2; ++column) {
      // Every column is expected as Text, so the null QString of the first batch is stored as an
      // empty text rather than NULL.
      EXPECT_EQ(rows.ColumnKind(column), TColumnKind::Text);
      stored << rows.ColumnUtf8(column).toByteArray();
    }
  }
  // The expected bytes follow the order of the reads: batch by batch, and within each row the name
  // before the comment.
  for (const QVariantList& batch : batches) {
    for (const QVariant& text : batch) expected << text.toString().toUtf8();
  }
  EXPECT_EQ(stored, expected);
}

TEST_F(DataBaseTest, AForwardQueryReadsEachRowOnceTypedAsAFieldAndBeforeAnyWrite) {
  for (const char* row : {"'a', TRUE, 1.5", "'b', FALSE, 2", "'c', TRUE, 3"}) {
    db.ExecuteSQL(QStringLiteral("INSERT INTO T01Alumnos (NombreT01, ActivoT01, SaldoT01) VALUES (%1)")
                      .arg(QLatin1String(row)));
  }
  // In the table's order, read as it goes (no sorting reads it all first).
  TForwardQuery rows(db, QStringLiteral("SELECT NombreT01, ActivoT01, SaldoT01 FROM T01Alumnos"));
  // A column the query does not select throws; names are matched regardless of case.
  EXPECT_THROW(rows.FieldIndex(QStringLiteral("CodigoT01")), EDatabaseError);
  const int name = rows.FieldIndex(QStringLiteral("nombret01"));
  const int active = rows.FieldIndex(QStringLiteral("ActivoT01"));
  const int balance = rows.FieldIndex(QStringLiteral("SaldoT01"));
  ASSERT_TRUE(rows.Next());
  EXPECT_EQ(rows.Value(name), QVariant(QStringLiteral("a")));
  EXPECT_EQ(rows.Value(active), QVariant(true));
  // SaldoT01 comes back as a Currency, not a double, because the value takes the type of its
  // schema column.
  EXPECT_EQ(rows.Value(balance).metaType(), QMetaType::fromType<Currency>());
  EXPECT_EQ(Var::ToCurrency(rows.Value(balance)), Currency::FromDouble(1.5));
  // A write now: the rows still to come were read before it.
  db.ExecuteSQL(QStringLiteral("UPDATE T01Alumnos SET NombreT01 = 'z'"));
  QStringList rest;
  while (rows.Next()) rest << rows.Value(name).toString();
  // The names are the original ones, not 'z'; after the last row Next keeps returning false.
  EXPECT_EQ(rest, (QStringList{QStringLiteral("b"), QStringLiteral("c")}));
  EXPECT_FALSE(rows.Next());
}

TEST_F(DataBaseTest, FieldsCarryTheTypesOfTheSchema) {
  db.ExecuteSQL(
      QStringLiteral("INSERT INTO T01Alumnos (IDCentroT01, NombreT01, ActivoT01, FechaNacT01, SaldoT01) "
                     "VALUES (3, 'Núñez', TRUE, 46023.5, 12.345)"));
  db.ExecuteSQL(QStringLiteral("INSERT INTO T01Alumnos (NombreT01) VALUES ('Sin datos')"));
  // Grouping by the key makes COUNT(*) 1 for each row; N has no schema column behind it yet reads
  // as an integer.
  auto q = db.GetTSQLDataSet(QStringLiteral(
      "SELECT IDAlumnoT01, NombreT01, ActivoT01, FechaNacT01, SaldoT01, IDCentroT01, COUNT(*) AS N "
      "FROM T01Alumnos GROUP BY IDAlumnoT01 ORDER BY IDAlumnoT01"));
  q->Open();
  ASSERT_EQ(q->RecordCount(), 2);
  EXPECT_EQ(q->FieldByName(QStringLiteral("IDAlumnoT01")).AsInteger(), 1);
  EXPECT_EQ(q->FieldByName(QStringLiteral("NombreT01")).DataType(), TFieldType::ftWideString);
  // Size is the declared length of the text column, expected 50.
  EXPECT_EQ(q->FieldByName(QStringLiteral("NombreT01")).Size(), 50);
  EXPECT_EQ(q->FieldByName(QStringLiteral("ActivoT01")).Value().typeId(), QMetaType::Bool);
  EXPECT_TRUE(q->FieldByName(QStringLiteral("ActivoT01")).AsBoolean());
  EXPECT_EQ(q->FieldByName(QStringLiteral("FechaNacT01")).Value().typeId(), QMetaType::QDateTime);
  // The date is stored as a day number whose fraction is the time of day; AsDateTime gives back
  // the same 46023.5.
  EXPECT_EQ(q->FieldByName(QStringLiteral("FechaNacT01")).AsDateTime(), 46023.5);
  EXPECT_EQ(Var::Kind(q->FieldByName(QStringLiteral("SaldoT01")).Value()), VariantKind::Currency);
  // 12.345 read as a currency is raw 123450, that is the amount times 10000.
  EXPECT_EQ(q->FieldByName(QStringLiteral("SaldoT01")).AsCurrency(), Currency::FromRaw(123450));
  EXPECT_EQ(q->FieldByName(QStringLiteral("N")).AsInteger(), 1);
  EXPECT_EQ(q->FieldByName(QStringLiteral("NombreT01")).Origin(), QStringLiteral("T01Alumnos"));
  q->Next();
  EXPECT_FALSE(q->Eof());
  // The second row set only the name: date and centre are null, the boolean reads its default
  // false and the amount a zero Currency.
  EXPECT_TRUE(q->FieldByName(QStringLiteral("FechaNacT01")).IsNull());
  EXPECT_TRUE(q->FieldByName(QStringLiteral("IDCentroT01")).IsNull());
  EXPECT_FALSE(q->FieldByName(QStringLiteral("ActivoT01")).AsBoolean());  // the default
  EXPECT_EQ(q->FieldByName(QStringLiteral("SaldoT01")).AsCurrency(), Currency());
  q->Next();
  EXPECT_TRUE(q->Eof());
  // FindField returns null for an unknown name, whereas FieldByName throws.
  EXPECT_EQ(q->FindField(QStringLiteral("NoExiste")), nullptr);
  EXPECT_THROW(q->FieldByName(QStringLiteral("NoExiste")), EDatabaseError);
}

TEST_F(DataBaseTest, WalkingLocatingAndRefreshing) {
  const int token = db.BeginTrans();
  for (const char* name : {"Ana", "Ñandú", "Óscar"}) {
    db.ExecuteSQL(QStringLiteral("INSERT INTO T01Alumnos (NombreT01) VALUES (%1)")
                      .arg(db.ConvertToSqlString(TFieldType::ftString, QString::fromUtf8(name))));
  }
  db.CommitTrans(token);
  auto q = db.GetTDataSet(QStringLiteral("T01Alumnos"));
  // RecNo is 0 before opening; once open, records count from 1.
  EXPECT_EQ(q->RecNo(), 0);
  q->Open();
  EXPECT_EQ(q->RecordCount(), 3);
  // "ñandú" matches "Ñandú", so the comparison ignores case for accented letters too, and lands on
  // the second record.
  EXPECT_TRUE(q->Locate(QStringLiteral("NombreT01"), QStringLiteral("ñandú")));
  EXPECT_EQ(q->RecNo(), 2);
  // A failed Locate leaves the current record where it was.
  EXPECT_FALSE(q->Locate(QStringLiteral("NombreT01"), QStringLiteral("Pedro")));
  EXPECT_EQ(q->RecNo(), 2);
  db.ExecuteSQL(QStringLiteral("INSERT INTO T01Alumnos (NombreT01) VALUES ('Pedro')"));
  // Refresh re-reads the table, picking up Pedro, and keeps the current record at 2.
  q->Refresh();
  EXPECT_EQ(q->RecordCount(), 4);
  EXPECT_EQ(q->RecNo(), 2);
  q->Last();
  EXPECT_EQ(q->FieldByName(QStringLiteral("NombreT01")).AsString(), QStringLiteral("Pedro"));
  // From the fourth record, three Prior calls reach the first without setting Bof; only a fourth
  // move before the first sets it, and RecNo stays 1.
  q->Prior();
  q->Prior();
  q->Prior();
  EXPECT_FALSE(q->Bof());
  q->Prior();
  EXPECT_TRUE(q->Bof());
  EXPECT_EQ(q->RecNo(), 1);
}

TEST_F(DataBaseTest, ErrorsAreSpanishAndLeaveTheConnectionUsable) {
  try {
    db.ExecuteSQL(QStringLiteral("SELECT NoExiste FROM T01Alumnos"));
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Error en la instrucción SQL"))) << e.what();
  }
  auto q = db.GetTSQLDataSet(QStringLiteral("SELECT * FROM TablaQueNoExiste"));
  // A dataset whose Open fails stays inactive; the insert below shows the connection still works
  // after both errors.
  EXPECT_THROW(q->Open(), EDatabaseError);
  EXPECT_FALSE(q->Active());
  EXPECT_EQ(db.ExecuteSQL(QStringLiteral("INSERT INTO T01Alumnos (NombreT01) VALUES ('ok')")), 1);
}

TEST_F(DataBaseTest, AnUpdateOfSeveralTablesIsAllOrNothing) {
  TestTable("T20Centros").Key("IDCentroT20").Text("NombreCentroT20", 50).Boolean("ActivoT20").Create(db);
  db.ExecuteSQL(QStringLiteral("INSERT INTO T20Centros (IDCentroT20, NombreCentroT20) VALUES (1, 'Centro')"));
  db.ExecuteSQL(QStringLiteral("INSERT INTO T01Alumnos (IDCentroT01, NombreT01) VALUES (1, 'Ana')"));
  // An update over a join, concatenating with &, that changes a column of each table at once.
  const QString update = QStringLiteral(
      "UPDATE T01Alumnos INNER JOIN T20Centros ON T01Alumnos.IDCentroT01 = T20Centros.IDCentroT20 "
      "SET NombreT01 = NombreCentroT20 & '-' & NombreT01, ActivoT20 = %1");
  // The centre's flag may not be null: the student's name must not change either.
  EXPECT_THROW(db.ExecuteSQL(update.arg(QStringLiteral("NULL"))), EDatabaseError);
  auto q = db.GetTSQLDataSet(QStringLiteral("SELECT NombreT01, ActivoT20 FROM T01Alumnos, T20Centros"));
  q->Open();
  EXPECT_EQ(q->Fields(0).AsString(), QStringLiteral("Ana"));
  // The failed statement leaves no transaction open behind it.
  EXPECT_EQ(db.TransactionDepth(), 0);
  // The count is 1 for the one joined pair, though a column in each of the two tables changes.
  EXPECT_EQ(db.ExecuteSQL(update.arg(QStringLiteral("TRUE"))), 1);
  q->Refresh();
  EXPECT_EQ(q->Fields(0).AsString(), QStringLiteral("Centro-Ana"));
  EXPECT_TRUE(q->Fields(1).AsBoolean());
}

// What a higher layer attaches to a database object: one object per type and per
// database object, made from it on first use, kept across a reconnection, and
// destroyed with the database object while its connection is still open.
struct Counted {
  explicit Counted(TDataBaseZUL& owner) : db(owner) { ++made; }
  ~Counted() {
    ++gone;
    // Records whether the owner's connection was still open at destruction; the test expects it
    // was.
    openWhenGone = db.IsOpen();
  }
  TDataBaseZUL& db;
  int value = 0;
  // Counters shared by every instance; the test resets made and gone before it starts.
  static inline int made = 0;
  static inline int gone = 0;
  static inline bool openWhenGone = false;
};
// A second attachment type, showing that one object is kept per type on the same database object.
struct Other {
  explicit Other(TDataBaseZUL&) {}
  int value = 0;
};

TEST_F(DataBaseTest, AttachmentsBelongToTheirDatabaseObject) {
  Counted::made = Counted::gone = 0;
  {
    TDataBaseZUL second;
    second.Open(path);
    Counted& first = db.Attached<Counted>();
    first.value = 1;
    second.Attached<Counted>().value = 2;
    db.Attached<Other>().value = 3;
    // Asking again returns the same object, made from and pointing back to the database object it
    // belongs to.
    EXPECT_EQ(&db.Attached<Counted>(), &first);
    EXPECT_EQ(&first.db, &db);
    EXPECT_EQ(db.Attached<Counted>().value, 1);
    EXPECT_EQ(second.Attached<Counted>().value, 2);
    EXPECT_EQ(db.Attached<Other>().value, 3);
    // Two made: one for db and one for second; Other is not counted.
    EXPECT_EQ(Counted::made, 2);
    db.Close();
    db.Open(path);
    // Closing and reopening keeps the attachment and its value.
    EXPECT_EQ(db.Attached<Counted>().value, 1);
  }
  // Only second's attachment dies at the end of the block; db, the fixture's object, lives on with
  // its own.
  EXPECT_EQ(Counted::gone, 1);  // the second's, with it
  EXPECT_TRUE(Counted::openWhenGone);
}

// After key 2 is deleted the next insert gets 3: had 2 been reused, the remaining keys would be 1
// and 2 and MAX would read 2.
TEST_F(DataBaseTest, KeysAreNeverReused) {
  db.ExecuteSQL(QStringLiteral("INSERT INTO T01Alumnos (NombreT01) VALUES ('a')"));
  db.ExecuteSQL(QStringLiteral("INSERT INTO T01Alumnos (NombreT01) VALUES ('b')"));
  db.ExecuteSQL(QStringLiteral("DELETE FROM T01Alumnos WHERE IDAlumnoT01 = 2"));
  db.ExecuteSQL(QStringLiteral("INSERT INTO T01Alumnos (NombreT01) VALUES ('c')"));
  auto q = db.GetTSQLDataSet(QStringLiteral("SELECT MAX(IDAlumnoT01) AS Ultim FROM T01Alumnos"));
  q->Open();
  EXPECT_EQ(q->FieldByName(QStringLiteral("Ultim")).AsInteger(), 3);
}

}  // namespace
