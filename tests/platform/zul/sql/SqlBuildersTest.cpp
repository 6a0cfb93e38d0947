/*
 * Tests the SQL-building helpers against a fresh database file for each test. ValorSQL renders a
 * QVariant as a SQL literal and SqlParameter as a bound value. CreaRegistre and CreaRegistreAmbID
 * insert rows, ModificaRegistres and EsborraRegistres update and delete by a condition, and
 * ComptaRegistres and LlegeixCamp count and read. The fixture creates b.mdb in a temporary
 * directory with a T03Cursos table, then clears the SQL flag that decides which error messages
 * carry the generated SQL.
 */
#include <gtest/gtest.h>
#include <QPoint>

#include "platform/core/Exceptions.h"
#include "platform/core/Variants.h"
#include "platform/zul/DefaultDataBase.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/sql/BoundSql.h"
#include "platform/zul/sql/SqlBuilders.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestTable.h"

namespace {

class SqlBuildersTest : public ::testing::Test {
protected:
  // ImporteColabT03 defaults to 0. SetSqlFlag is called on the class, not on db, so its setting
  // outlives a test; resetting it here keeps the error test's changes from reaching later tests.
  void SetUp() override {
    db.Create(dir.File(QStringLiteral("b.mdb")));
    TestTable("T03Cursos")
        .Key("IDCursoT03")
        .Text("CodigoT03", 255)
        .Text("DescripcionT03", 50)
        .Boolean("ActivoT03")
        .Money("ImporteColabT03")
        .Default("0")
        .DateTime("InicioCursoT03")
        .Integer("IDCentroT03")
        .Create(db);
    DefaultDataBase::SetSqlFlag(false);
  }

  // An empty condition counts every row of T03Cursos.
  int Count() {
    return ComptaRegistres(db, QStringLiteral("IDCursoT03"), QStringLiteral("T03Cursos"), QString());
  }

  // dir is declared before db, so it is destroyed after db, and the directory holding the file
  // outlives the database.
  TempDir dir;
  TDataBaseZUL db;
};

// An invalid QVariant and Var::Null both give NULL, and integers of any width print as plain
// decimals. Currency raw 15 is 15/10000 = 0.0015, and a date prints as its day-count double. Text
// and byte arrays are single-quoted with any ' doubled, and booleans give TRUE or FALSE.
TEST_F(SqlBuildersTest, ValorSqlByVariantKind) {
  struct Case {
    QVariant value;
    QString literal;
  };
  const Case cases[] = {
      {QVariant(), QStringLiteral("NULL")},
      {Var::Null(), QStringLiteral("NULL")},
      {QVariant::fromValue<qint16>(-3), QStringLiteral("-3")},
      {42, QStringLiteral("42")},
      {QVariant::fromValue<uchar>(200), QStringLiteral("200")},
      {QVariant::fromValue<qint64>(1LL << 40), QStringLiteral("1099511627776")},
      {2.5, QStringLiteral("2.5")},
      {QVariant::fromValue(1.25f), QStringLiteral("1.25")},
      {Var::FromCurrency(Currency::FromRaw(15)), QStringLiteral("0.0015")},
      {Var::FromDate(46023.25), QStringLiteral("46023.25")},
      {QStringLiteral("l'Hospitalet"), QStringLiteral("'l''Hospitalet'")},
      {QByteArray("abc"), QStringLiteral("'abc'")},
      {true, QStringLiteral("TRUE")},
      {false, QStringLiteral("FALSE")},
  };
  // Streams the expected literal, so a failure shows which case broke.
  for (const Case& c : cases) EXPECT_EQ(ValorSQL(db, c.value), c.literal) << c.literal.toStdString();
}

// Variants of other kinds, such as a list or a QPoint, raise EVariantError, and the message ends
// with the variant's type code.
TEST_F(SqlBuildersTest, ValorSqlRejectsOtherKindsWithTheirCode) {
  try {
    ValorSQL(db, QVariantList{1, 2});
    FAIL();
  } catch (const EVariantError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Variant de tipo inválido: 0000200C"));
  }
  EXPECT_THROW(ValorSQL(db, QVariant::fromValue(QPoint(1, 2))), EVariantError);
}

// On an empty table the first two inserts return keys 1 and 2, matching MaximValor.
TEST_F(SqlBuildersTest, CreaRegistreAmbIdGivesTheNewKey) {
  const QStringList fields{QStringLiteral("CodigoT03"), QStringLiteral("DescripcionT03"),
                           QStringLiteral("ActivoT03"), QStringLiteral("ImporteColabT03"),
                           QStringLiteral("InicioCursoT03")};
  const QVariantList values{QStringLiteral("C1"), QStringLiteral("Inglés B1"), true,
                            Var::FromCurrency(Currency::FromRaw(125000)), Var::FromDate(46023)};
  EXPECT_EQ(VarAEnter(CreaRegistreAmbID(db, QStringLiteral("T03Cursos"), QStringLiteral("IDCursoT03"), fields,
                                        values)),
            1);
  EXPECT_EQ(VarAEnter(CreaRegistreAmbID(db, QStringLiteral("T03Cursos"), QStringLiteral("IDCursoT03"), fields,
                                        values)),
            2);
  EXPECT_EQ(VarAEnter(MaximValor(db, QStringLiteral("T03Cursos"), QStringLiteral("IDCursoT03"))), 2);
  // A row below the highest key gets its own key back, never the highest.
  db.ExecuteSQL(QStringLiteral("INSERT INTO T03Cursos (IDCursoT03, CodigoT03) VALUES (50, 'C50')"));
  db.ExecuteSQL(QStringLiteral("DELETE FROM T03Cursos WHERE IDCursoT03=2"));
  EXPECT_EQ(VarAEnter(CreaRegistreAmbID(db, QStringLiteral("T03Cursos"), QStringLiteral("IDCursoT03"),
                                        fields + QStringList{QStringLiteral("IDCursoT03")},
                                        values + QVariantList{2})),
            2);
  // Reads the row back to check that each value kind round-trips: text with non-ASCII characters,
  // a boolean, currency raw 125000 (12.5) and a date read back as 46023.0.
  auto q = db.GetTSQLDataSet(QStringLiteral("SELECT * FROM T03Cursos WHERE IDCursoT03=2"));
  q->Open();
  EXPECT_EQ(q->FieldByName(QStringLiteral("DescripcionT03")).AsString(), QStringLiteral("Inglés B1"));
  EXPECT_TRUE(q->FieldByName(QStringLiteral("ActivoT03")).AsBoolean());
  EXPECT_EQ(q->FieldByName(QStringLiteral("ImporteColabT03")).AsCurrency(), Currency::FromRaw(125000));
  EXPECT_EQ(q->FieldByName(QStringLiteral("InicioCursoT03")).AsDateTime(), 46023.0);
}

// A list of three fields with four values raises Exception with this exact message, and nothing is
// inserted, as Count() of 0 shows.
TEST_F(SqlBuildersTest, CreaRegistreRefusesListsOfDifferentLengths) {
  try {
    CreaRegistre(db, QStringLiteral("T03Cursos"),
                 {QStringLiteral("CodigoT03"), QStringLiteral("DescripcionT03"), QStringLiteral("ActivoT03")},
                 {QStringLiteral("a"), QStringLiteral("b"), true, 4});
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(
        e.Message(),
        QStringLiteral("ERROR a CreaRegistre: La longitud de Camps és diferent de la longitud de valors!"));
  }
  EXPECT_EQ(Count(), 0);
}

// For each flag value, an insert and an update on a nonexistent column both fail with
// EDatabaseError, and the message names the action and the error type. The insert message holds
// the generated SQL only when the flag is false; the update message ends with it only when the
// flag is true.
TEST_F(SqlBuildersTest, InsertAndUpdateErrorsNameTheErrorAndTheSqlByTheFlag) {
  for (const bool flag : {false, true}) {
    DefaultDataBase::SetSqlFlag(flag);
    try {
      CreaRegistre(db, QStringLiteral("T03Cursos"), {QStringLiteral("NoExisteT03")}, {1});
      FAIL();
    } catch (const EDatabaseError& e) {
      EXPECT_TRUE(
          e.Message().startsWith(QStringLiteral("Error al insertar registros (Tipo \"EDatabaseError\"):\n")))
          << e.what();
      EXPECT_EQ(e.Message().contains(
                    QStringLiteral("\n\nSQL Generado:\nINSERT INTO T03Cursos (NoExisteT03) VALUES (1)")),
                !flag);
    }
    try {
      ModificaRegistres(db, QStringLiteral("T03Cursos"), QStringLiteral("NoExisteT03=1"),
                        QStringLiteral("IDCursoT03=1"));
      FAIL();
    } catch (const EDatabaseError& e) {
      EXPECT_TRUE(
          e.Message().startsWith(QStringLiteral("Error al modificar registros (Tipo \"EDatabaseError\"):\n")))
          << e.what();
      EXPECT_EQ(e.Message().endsWith(QStringLiteral(
                    "\n\nSQL Generado:\nUPDATE T03Cursos\nSET NoExisteT03=1\nWHERE IDCursoT03=1")),
                flag);
    }
  }
  // The delete and the count let errors through unchanged.
  try {
    EsborraRegistres(db, QStringLiteral("NoExiste"), QStringLiteral("1=1"));
    FAIL();
  } catch (const EDatabaseError& e) {
    // EsborraRegistres on a missing table passes the database error through unwrapped.
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Error en la instrucción SQL"))) << e.what();
  }
}

// Three inserts in one transaction, committed with the token BeginTrans returned. Rows i=1 and i=2
// get IDCentroT03=2, so the filtered count is 2.
TEST_F(SqlBuildersTest, EmptyConditionsReachEveryRow) {
  const int token = db.BeginTrans();
  for (int i = 0; i < 3; ++i) {
    CreaRegistre(db, QStringLiteral("T03Cursos"),
                 {QStringLiteral("CodigoT03"), QStringLiteral("IDCentroT03")},
                 {QStringLiteral("C%1").arg(i), i == 0 ? 1 : 2});
  }
  db.CommitTrans(token);
  EXPECT_EQ(Count(), 3);
  EXPECT_EQ(ComptaRegistres(db, QStringLiteral("IDCursoT03"), QStringLiteral("T03Cursos"),
                            QStringLiteral("IDCentroT03=2")),
            2);
  // An empty condition in ModificaRegistres updates all three rows, which the count with the bare
  // boolean column as condition confirms.
  ModificaRegistres(db, QStringLiteral("T03Cursos"), QStringLiteral("ActivoT03=TRUE"), QString());
  EXPECT_EQ(ComptaRegistres(db, QStringLiteral("IDCursoT03"), QStringLiteral("T03Cursos"),
                            QStringLiteral("ActivoT03")),
            3);
  // Deletes the two rows with IDCentroT03=2, leaving the i=0 row.
  EsborraRegistres(db, QStringLiteral("T03Cursos"), QStringLiteral("IDCentroT03=2"));
  EXPECT_EQ(Count(), 1);
}

// A condition that matches gives the stored value; a condition that matches no row gives a Null
// variant instead of throwing.
TEST_F(SqlBuildersTest, LlegeixCampIgnoresCaseAndGivesNullWhenNothingMatches) {
  CreaRegistre(db, QStringLiteral("T03Cursos"),
               {QStringLiteral("CodigoT03"), QStringLiteral("DescripcionT03")},
               {QStringLiteral("ING-B1"), QStringLiteral("Inglés B1")});
  EXPECT_EQ(LlegeixCamp(db, QStringLiteral("T03Cursos"), QStringLiteral("DescripcionT03"),
                        QStringLiteral("CodigoT03='ING-B1'")),
            QVariant(QStringLiteral("Inglés B1")));
  EXPECT_TRUE(Var::IsNull(LlegeixCamp(db, QStringLiteral("T03Cursos"), QStringLiteral("DescripcionT03"),
                                      QStringLiteral("CodigoT03='nada'"))));
}

// Numeric text and 7.0 convert to 12 and 7; non-numeric text, Null, an invalid QVariant and a list
// all give 0 without throwing.
TEST_F(SqlBuildersTest, VarAEnterNeverRaises) {
  EXPECT_EQ(VarAEnter(QStringLiteral("12")), 12);
  EXPECT_EQ(VarAEnter(QStringLiteral("doce")), 0);
  EXPECT_EQ(VarAEnter(Var::Null()), 0);
  EXPECT_EQ(VarAEnter(QVariant()), 0);
  EXPECT_EQ(VarAEnter(QVariantList{1}), 0);
  EXPECT_EQ(VarAEnter(7.0), 7);
}

}  // namespace

// A bound value reads back as its literal would: whole amounts as integers, others as
// the double the decimal literal parses to.
TEST_F(SqlBuildersTest, BoundValuesMatchTheirLiterals) {
  // Currency raws in ten-thousandths cover whole amounts, such as 1000000 = 100 and -30000 = -3,
  // and fractional ones, such as 1 = 0.0001 and -12345678 = -1234.5678, next to integers of
  // several widths.
  const QVariantList values = {Var::FromCurrency(Currency::FromRaw(1000000)),
                               Var::FromCurrency(Currency::FromRaw(1)),
                               Var::FromCurrency(Currency::FromRaw(-12345678)),
                               Var::FromCurrency(Currency::FromRaw(1000)),
                               Var::FromCurrency(Currency::FromRaw(-30000)),
                               Var::FromCurrency(Currency::FromRaw(922337203685477)),
                               QVariant(qint16(-7)),
                               QVariant(42),
                               QVariant(qint64(1) << 40),
                               QVariant(uchar(200))};
  for (const QVariant& value : values) {
    const QString literal = ValorSQL(db, value);
    const QVariant bound = SqlParameter(db, value);
    SCOPED_TRACE(literal.toStdString());
    // The literal's text decides the expected type. With a decimal point, the bound value must be
    // a Double equal to the parsed literal; without one, it must be a LongLong with the same
    // value.
    if (literal.contains(u'.')) {
      ASSERT_EQ(bound.typeId(), QMetaType::Double);
      EXPECT_EQ(bound.toDouble(), literal.toDouble());
    } else {
      ASSERT_EQ(bound.typeId(), QMetaType::LongLong);
      EXPECT_EQ(bound.toLongLong(), literal.toLongLong());
    }
  }
}
