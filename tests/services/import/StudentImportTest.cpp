// Importing students: the default mapping, the codes (automatic, mapped, fixed), the
// fields each row gets, the rows refused with their reasons, and the one transaction
// that keeps nothing unless the person accepts.
#include <gtest/gtest.h>

#include <QDate>

#include "platform/core/Exceptions.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TPreparedStatement.h"
#include "platform/zul/TSQLDataSet.h"
#include "schema/MasterDatabase.h"
#include "services/import/StudentImport.h"
#include "shell/parameters/TParametrosApp.h"
#include "shell/progress/Progress.h"
#include "tests/support/IntegrityCheck.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempDir.h"

namespace {

// SetUp stores 5 under this parameter. The tests show that imports do not start numbering from it:
// they overwrite it with the highest code plus one.
const QString kNextCode = QStringLiteral("NuevoCodigoAlumno");

class StudentImportTest : public ::testing::Test {
protected:
  // Each test gets a fresh master file with two centres, N and S, and two payment methods: EF
  // without Norma19 and DB with it.
  void SetUp() override {
    WriteMasterFile(dir.File(QStringLiteral("empresa.mdb")));
    db.Open(dir.File(QStringLiteral("empresa.mdb")));
    db.ExecuteSQL(
        QStringLiteral("INSERT INTO T20Centros (CodigoCentroT20, NombreCentroT20) VALUES ('N', 'Norte')"));
    db.ExecuteSQL(
        QStringLiteral("INSERT INTO T20Centros (CodigoCentroT20, NombreCentroT20) VALUES ('S', 'Sur')"));
    db.ExecuteSQL(
        QStringLiteral("INSERT INTO T17FormasCobro (CodFormaCobroT17, UsaNorma19T17) VALUES ('EF', False)"));
    db.ExecuteSQL(
        QStringLiteral("INSERT INTO T17FormasCobro (CodFormaCobroT17, UsaNorma19T17) VALUES ('DB', True)"));
    ParametrosApp(db).SetValue(kNextCode, 5);
  }
  void TearDown() override { FreeProgress(); }

  // Only the centre and the code are set. The other columns stay null, which Students() prints as
  // empty fields, as in "57||2|||".
  void AddStudent(int centre, int code) {
    db.ExecuteSQL(QStringLiteral("INSERT INTO T01Alumnos (IDCentroT01, CodigoT01) VALUES (%1, %2)")
                      .arg(centre)
                      .arg(code));
  }

  // code|full name|centre|payment method|sex|birth date, by code.
  QStringList Students() {
    // The first five columns go through toString(). The birth date is cut to its ISO date, and a
    // null date prints as an empty string.
    QStringList rows;
    auto data = db.GetTSQLDataSet(QStringLiteral(
        "SELECT CodigoT01, NombreCompletoT01, IDCentroT01, IDFormaCobroT01, SexoT01, FechaNacT01 "
        "FROM T01Alumnos ORDER BY CodigoT01"));
    data->Open();
    for (; !data->Eof(); data->Next()) {
      QStringList values;
      for (int i = 0; i < 5; ++i) values << data->Fields(i).Value().toString();
      values << data->Fields(5).Value().toDateTime().date().toString(Qt::ISODate);
      rows << values.join(u'|');
    }
    return rows;
  }

  // An empty `rows` list means every row of the table, so a test wanting no rows at all calls
  // ImportStudents directly. The answer is scripted before the call because ImportStudents asks
  // for confirmation. The final argument 1 is the value the imported rows show as their centre.
  TImportResult Import(const TImportTable& table, const QList<TCampoDestino>& mapping, QList<int> rows = {},
                       TDialogButton answer = dbYes) {
    if (rows.isEmpty())
      for (int i = 0; i < table.rows.size(); ++i) rows << i;
    dialogs->Answer(answer);
    return StudentImport::ImportStudents(db, table, mapping, rows, 1);
  }

  // No answer is scripted here. It is used only where ImportStudents must throw before asking, as
  // the empty `questions` check below confirms.
  QString ErrorOf(const TImportTable& table, const QList<TCampoDestino>& mapping, const QList<int>& rows) {
    try {
      StudentImport::ImportStudents(db, table, mapping, rows, 1);
    } catch (const Exception& e) {
      return e.Message();
    }
    return {};
  }

  TempDir dir;
  TDataBaseZUL db;
  ScriptedDialogs::Scope dialogs;
};

// An unknown field name throws, so a misspelt name fails the test instead of editing nothing.
TCampoDestino& Entry(QList<TCampoDestino>& mapping, const char* field) {
  for (TCampoDestino& entry : mapping)
    if (entry.campo == QLatin1String(field)) return entry;
  throw Exception(QStringLiteral("sin campo"));
}

TEST_F(StudentImportTest, DefaultMappingMatchesColumnsWithoutRegardToCase) {
  const QList<TCampoDestino> mapping =
      StudentImport::MapeoPorDefecto({QStringLiteral("Otra"), QStringLiteral("APELLIDOS"),
                                      QStringLiteral("codigo"), QStringLiteral("Nombre")});
  // The mapping has one entry per target field, 24 in all. Flagged entries appear in mapping
  // order, not column order, so Codigo comes first although it is the third column. "Otra" matches
  // no field.
  ASSERT_EQ(mapping.size(), 24);
  QStringList flagged;
  for (const TCampoDestino& entry : mapping)
    if (entry.importa) flagged << entry.campo + u'=' + entry.columna;
  EXPECT_EQ(flagged, QStringList({QStringLiteral("CodigoT01=codigo"), QStringLiteral("NombreT01=Nombre"),
                                  QStringLiteral("ApellidosT01=APELLIDOS")}));
  EXPECT_EQ(mapping.front().tipo, 1);
  EXPECT_EQ(mapping.back().campo, QStringLiteral("ComentariosT01"));
}

// Without a mapped code the students are numbered after the highest code of any
// centre; the full name, payment method, fixed value and dates follow the row.
TEST_F(StudentImportTest, AutomaticCodesAndTheFieldsOfEachRow) {
  // The existing code 57 sits in centre 2, yet new rows in centre 1 continue from it: 58, 59 and
  // 60. The parameter then becomes 61, not 5 + 3.
  AddStudent(2, 57);
  const TImportTable table{{QStringLiteral("Apellidos"), QStringLiteral("Nombre"), QStringLiteral("IBAN"),
                            QStringLiteral("FechaNacimiento")},
                           {{QStringLiteral("Pérez"), QVariant(), QStringLiteral("   "), QDate(2001, 2, 3)},
                            {QStringLiteral("Gil"), QStringLiteral("Ana"), QStringLiteral("ES91 2100"),
                             QStringLiteral("05/06/2010")},
                            {QVariant(), QStringLiteral("Eva"), QVariant(), QVariant()}}};
  QList<TCampoDestino> mapping = StudentImport::MapeoPorDefecto(table.columns);
  Entry(mapping, "SexoT01").valorFijo = QStringLiteral("M");
  Entry(mapping, "SexoT01").importa = true;
  const TImportResult result = Import(table, mapping);
  EXPECT_TRUE(result.aceptada);
  EXPECT_EQ(result.importados, 3);
  // The full name is "surname, name", even when one part is empty ("Pérez, " and ", Eva"). The
  // payment method is 2 only for the row with a non-blank IBAN; the blank "   " and the null IBAN
  // both give 1. The text date "05/06/2010" is read day-first as 2010-06-05, and the fixed "M"
  // goes to every row.
  EXPECT_EQ(Students(),
            QStringList({QStringLiteral("57||2|||"), QStringLiteral("58|Pérez, |1|1|M|2001-02-03"),
                         QStringLiteral("59|Gil, Ana|1|2|M|2010-06-05"), QStringLiteral("60|, Eva|1|1|M|")}));
  EXPECT_EQ(ParametrosApp(db).GetInteger(kNextCode, 0), 61);
  ASSERT_EQ(dialogs->questions.size(), 1u);
  EXPECT_EQ(dialogs->questions.front().text,
            QStringLiteral("Se van a importar 3 registros\n\n¿Aceptar el proceso?"));
  EXPECT_TRUE(dialogs->questions.front().title.isEmpty());
}

// After a "no", the parameter still reads 5, so its update is undone along with the rows.
TEST_F(StudentImportTest, AnsweringNoKeepsNothing) {
  const TImportTable table{{QStringLiteral("Nombre")}, {{QStringLiteral("Ana")}}};
  const TImportResult result = Import(table, StudentImport::MapeoPorDefecto(table.columns), {}, dbNo);
  EXPECT_FALSE(result.aceptada);
  EXPECT_TRUE(Students().isEmpty());
  EXPECT_EQ(ParametrosApp(db).GetInteger(kNextCode, 0), 5);
}

// A mapped code is a whole number bound as a value; any other row is refused with its
// number and reason, and the rest imported once accepted.
TEST_F(StudentImportTest, RowsThatCannotBeImportedAreListed) {
  // Code 7 already exists in centre 2, so row 6 is refused across centres. Rows 7 and 8 both carry
  // 12: the first is imported and the second refused. Row 9, "3,0", is accepted as 3. Row 10 has a
  // valid numeric code 20.0 but an impossible date, and the whole row is refused. Row numbers
  // count from 1, and the parameter becomes 12 + 1 = 13.
  AddStudent(2, 7);
  const QStringList codes = {QStringLiteral("1 OR 1=1"),
                             QStringLiteral("1; DROP TABLE T01Alumnos"),
                             QStringLiteral("O'Brien"),
                             QStringLiteral("2,5"),
                             QString(),
                             QStringLiteral("7"),
                             QStringLiteral("12"),
                             QStringLiteral("12"),
                             QStringLiteral("3,0")};
  TImportTable table{{QStringLiteral("Codigo"), QStringLiteral("FechaNacimiento")}, {}};
  for (const QString& code : codes)
    table.rows << QVariantList{code.isNull() ? QVariant() : QVariant(code), QVariant()};
  table.rows << QVariantList{20.0, QStringLiteral("31/02/2001")};
  const TImportResult result = Import(table, StudentImport::MapeoPorDefecto(table.columns));
  QStringList refused;
  for (const TRefusedRow& row : result.rechazadas) refused << QString::number(row.fila) + u' ' + row.motivo;
  EXPECT_EQ(
      refused,
      QStringList(
          {QStringLiteral("1 El código «1 OR 1=1» no es un número entero válido"),
           QStringLiteral("2 El código «1; DROP TABLE T01Alumnos» no es un número entero válido"),
           QStringLiteral("3 El código «O'Brien» no es un número entero válido"),
           QStringLiteral("4 El código «2,5» no es un número entero válido"),
           QStringLiteral("5 Se ha intentado crear un alumno sin código. Verifique los datos de origen."),
           QStringLiteral("6 Ya existe otro alumno con el código 7"),
           QStringLiteral("8 Ya existe otro alumno con el código 12"),
           QStringLiteral("10 La fecha «31/02/2001» de Fecha Nacimiento no es válida")}));
  EXPECT_EQ(Students(), QStringList({QStringLiteral("3|, |1|1||"), QStringLiteral("7||2|||"),
                                     QStringLiteral("12|, |1|1||")}));
  EXPECT_EQ(ParametrosApp(db).GetInteger(kNextCode, 0), 13);
  ASSERT_EQ(dialogs->questions.size(), 1u);
  EXPECT_TRUE(dialogs->questions.front().text.startsWith(QStringLiteral(
      "Se van a importar 2 registros\n\nNo se pueden importar 8 registros:\nFila 1: El código")));
}

TEST_F(StudentImportTest, MappingsThatCannotWorkWriteNothing) {
  const TImportTable table{{QStringLiteral("Nombre")}, {{QStringLiteral("Ana")}, {QStringLiteral("Eva")}}};
  QList<TCampoDestino> none = StudentImport::MapeoPorDefecto(table.columns);
  Entry(none, "NombreT01").importa = false;
  QList<TCampoDestino> fixedCode = StudentImport::MapeoPorDefecto(table.columns);
  Entry(fixedCode, "CodigoT01").valorFijo = QStringLiteral("9");
  Entry(fixedCode, "CodigoT01").importa = true;
  // The three failing mappings are: no field flagged, one fixed code for two rows, and a column
  // the source lacks.
  EXPECT_EQ(ErrorOf(table, none, {0}), QStringLiteral("No se ha importado ningún campo"));
  EXPECT_TRUE(
      ErrorOf(table, fixedCode, {0, 1}).startsWith(QStringLiteral("No se puede asignar un código fijo")));
  QList<TCampoDestino> missing = StudentImport::MapeoPorDefecto(table.columns);
  Entry(missing, "CodigoT01").columna = QStringLiteral("Codigo");
  Entry(missing, "CodigoT01").importa = true;
  EXPECT_EQ(ErrorOf(table, missing, {0}), QStringLiteral("El origen no tiene la columna «Codigo»"));
  EXPECT_TRUE(dialogs->questions.empty());
  EXPECT_TRUE(Students().isEmpty());
  // One row takes the fixed code.
  EXPECT_EQ(Import(table, fixedCode, {1}).importados, 1);
  EXPECT_EQ(Students(), QStringList{QStringLiteral("9|, Eva|1|1||")});
}

// An empty selection still asks, reports 0 records, and leaves the parameter at 5.
TEST_F(StudentImportTest, NoSelectedRowStillAsks) {
  const TImportTable table{{QStringLiteral("Nombre")}, {{QStringLiteral("Ana")}}};
  dialogs->Answer(dbYes);
  const TImportResult result =
      StudentImport::ImportStudents(db, table, StudentImport::MapeoPorDefecto(table.columns), {}, 1);
  EXPECT_EQ(result.importados, 0);
  ASSERT_EQ(dialogs->questions.size(), 1u);
  EXPECT_TRUE(dialogs->questions.front().text.startsWith(QStringLiteral("Se van a importar 0 registros")));
  EXPECT_EQ(ParametrosApp(db).GetInteger(kNextCode, 0), 5);
}

TEST_F(StudentImportTest, LongTextIsCutToTheField) {
  const TImportTable table{{QStringLiteral("Nombre"), QStringLiteral("Comentarios")},
                           {{QString(300, u'a'), QString(300, u'c')}}};
  Import(table, StudentImport::MapeoPorDefecto(table.columns));
  auto row = db.GetTSQLDataSet(QStringLiteral("SELECT NombreT01, ComentariosT01 FROM T01Alumnos"));
  row->Open();
  // NombreT01 is cut to 255 characters, while the 300 characters of ComentariosT01 are kept whole.
  EXPECT_EQ(row->Fields(0).Value().toString().size(), 255);
  EXPECT_EQ(row->Fields(1).Value().toString().size(), 300);
}

// Many rows are written several to a statement: every one lands, in the source's
// order, with its own values, whatever the last statement holds.
TEST_F(StudentImportTest, ManyRowsKeepTheirOrderAndValues) {
  TImportTable table{
      {QStringLiteral("Nombre"), QStringLiteral("Apellidos"), QStringLiteral("FechaNacimiento")}, {}};
  // Every fifth row has a null surname, giving ", N35". The day is i % 28 + 1, so i = 1 gives
  // 2001-01-02, i = 35 gives 2001-01-08 and i = 37 gives 2001-01-10. With no students present,
  // codes start at 1 although the parameter holds 5.
  for (int i = 1; i <= 37; ++i)
    table.rows << QVariantList{QStringLiteral("N%1").arg(i),
                               i % 5 ? QVariant(QStringLiteral("A%1").arg(i)) : QVariant(),
                               QStringLiteral("%1/01/2001").arg(i % 28 + 1)};
  EXPECT_EQ(Import(table, StudentImport::MapeoPorDefecto(table.columns)).importados, 37);
  const QStringList rows = Students();
  ASSERT_EQ(rows.size(), 37);
  EXPECT_EQ(rows.at(0), QStringLiteral("1|A1, N1|1|1||2001-01-02"));
  EXPECT_EQ(rows.at(34), QStringLiteral("35|, N35|1|1||2001-01-08"));
  EXPECT_EQ(rows.at(36), QStringLiteral("37|A37, N37|1|1||2001-01-10"));
  // The self-join counts pairs where the earlier-inserted student holds the larger code. Zero
  // means insertion order and code order agree.
  auto order = db.GetTSQLDataSet(QStringLiteral(
      "SELECT Count(*) FROM T01Alumnos AS A, T01Alumnos AS B WHERE A.IDAlumnoT01 < B.IDAlumnoT01 AND "
      "A.CodigoT01 > B.CodigoT01"));
  order->Open();
  EXPECT_EQ(order->Fields(0).Value().toInt(), 0);
}

// A first import of many rows builds the name indexes once at the end: they are all
// there afterwards, whole and in Spanish order, whether the person accepts or not.
TEST_F(StudentImportTest, ALargeImportLeavesTheIndexesWhole) {
  const QStringList indexes = db.ObjectNames(TSchemaObject::Index);
  TImportTable table{{QStringLiteral("Nombre"), QStringLiteral("Apellidos")}, {}};
  const char* const surnames[] = {"Núñez", "Nuñez", "Ordóñez", "nava", "Álvarez", "Zapata"};
  for (int i = 0; i < 1200; ++i)
    table.rows << QVariantList{QStringLiteral("Ana %1").arg(i), QString::fromUtf8(surnames[i % 6])};
  // The refused import runs first, so the accepted one starts from an empty table. The index names
  // must match the starting list after each run, and the student counts must be 0 and then 1200.
  for (const TDialogButton answer : {dbNo, dbYes}) {
    SCOPED_TRACE(answer == dbYes ? "accepted" : "refused");
    Import(table, StudentImport::MapeoPorDefecto(table.columns), {}, answer);
    EXPECT_EQ(db.ObjectNames(TSchemaObject::Index), indexes);
    auto check = db.GetTSQLDataSet(QStringLiteral("SELECT Count(*) FROM T01Alumnos"));
    check->Open();
    EXPECT_EQ(check->Fields(0).Value().toInt(), answer == dbYes ? 1200 : 0);
  }
  EXPECT_EQ(IntegrityCheck(db), QStringLiteral("ok"));
  // INDEXED BY makes the query read through the named index, so the expected order tests that
  // index's own ordering: case and accent differences are sorted as listed rather than by byte
  // value.
  TPreparedStatement order(
      db, SqliteStatement{QStringLiteral("SELECT DISTINCT ApellidosT01 FROM T01Alumnos INDEXED BY "
                                         "ix_T01Alumnos_ApellidosT01_NombreT01 ORDER BY ApellidosT01"),
                          {}});
  QStringList surnamesInOrder;
  while (order.Step()) surnamesInOrder << order.ColumnText(0);
  EXPECT_EQ(surnamesInOrder,
            (QStringList{QStringLiteral("Álvarez"), QStringLiteral("nava"), QStringLiteral("Nuñez"),
                         QStringLiteral("Núñez"), QStringLiteral("Ordóñez"), QStringLiteral("Zapata")}));
}

}  // namespace
