// lumatool centre: the current centre of a company file shown, chosen by its code
// as the centre label keeps it, and the command lines and files it refuses.
#include <gtest/gtest.h>

#include <QFile>

#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TSQLDataSet.h"
#include "schema/MasterDatabase.h"
#include "shell/parameters/TParametrosApp.h"
#include "tests/apps/lumatool/ToolRunner.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempDir.h"

namespace {

// Parameter name under which the current centre is stored in T99ParametrosAplicacion; OtherRows
// leaves this row out and Stored looks it up.
const QString kId = QStringLiteral("PRMIDCentroActual");

class CentreCommandTest : public ::testing::Test {
protected:
  // Runs before each test on a fresh master copy in its own temporary directory. The two centres
  // get their IDs from the database, and SERIE_FACTURAS gives T99 a row besides the centre's, so
  // OtherRows has a parameter whose survival the tests check.
  void SetUp() override {
    file = dir.File(QStringLiteral("empresa.mdb"));
    WriteMasterFile(file);
    TDataBaseZUL db;
    db.Open(file);
    db.ExecuteSQL(
        QStringLiteral("INSERT INTO T20Centros (CodigoCentroT20, NombreCentroT20) VALUES "
                       "('N1', 'Academia Norte'), ('S1', 'Academia Sur')"));
    TParametrosApp& params = ParametrosApp(db);
    params.SetValue(QStringLiteral("SERIE_FACTURAS"), QStringLiteral("A"));
  }

  // Everything but the current centre's parameter, as lumatool sql prints it.
  QString OtherRows() {
    // Both queries order by ID so the printed text is the same from one call to the next, and the
    // before and after snapshots compare as plain strings.
    const ToolResult centres = RunLumatool(
        {QStringLiteral("sql"), file, QStringLiteral("SELECT * FROM T20Centros ORDER BY IDCentroT20")});
    const ToolResult params = RunLumatool(
        {QStringLiteral("sql"), file,
         QStringLiteral("SELECT * FROM T99ParametrosAplicacion WHERE NombreParametroT99<>'%1' ORDER BY "
                        "IDParamAplicT99")
             .arg(kId)});
    // Equal snapshots mean the command changed no centre and no parameter but the current
    // centre's.
    return centres.out + params.out;
  }

  // The stored choice: the key and the value field it is kept in.
  QString Stored() {
    TDataBaseZUL db;
    // Opened read-only so that checking the choice leaves the file as the command under test left
    // it.
    db.Open(file, TOpenMode::ReadOnly);
    // The inner join drops a parameter whose ValorIntegerT99 points at no centre. A choice of a
    // deleted centre therefore reads as empty, just like no choice. A present choice of N1 reads
    // as "N1 ValorIntegerT99", which is the code followed by the name of the field that holds the
    // value.
    auto row = db.GetTSQLDataSet(
        QStringLiteral("SELECT C.CodigoCentroT20, P.NombreCampoValorT99 FROM T99ParametrosAplicacion P "
                       "INNER JOIN T20Centros C ON C.IDCentroT20=P.ValorIntegerT99 "
                       "WHERE P.NombreParametroT99='%1'")
            .arg(kId));
    row->Open();
    if (row->IsEmpty()) return QString();
    return row->Fields(0).AsString() + QLatin1Char(' ') + row->Fields(1).AsString();
  }

  // The fixture owns the temporary directory, so the file lives exactly as long as one test.
  TempDir dir;
  QString file;
};

// One file through a session of commands: each case sees what the previous left.
TEST_F(CentreCommandTest, TheCurrentCentreIsShownAndChosenByItsCode) {
  // Taken before the session so that the last check covers every case together.
  const QString before = OtherRows();
  // tail is what follows the file on the command line; out and err are compared after trimming;
  // stored is what Stored() must read after the command.
  const struct {
    QStringList tail;
    int status;
    const char* out;
    const char* err;
    const char* stored;
  } cases[] = {
      {{}, 1, "", "La base de datos no tiene ningún centro actual", ""},
      {{QStringLiteral("N1")}, 0, "(N1) - Academia Norte", "", "N1 ValorIntegerT99"},
      {{QStringLiteral("S1")}, 0, "(S1) - Academia Sur", "", "S1 ValorIntegerT99"},
      {{}, 0, "(S1) - Academia Sur", "", "S1 ValorIntegerT99"},
      {{QStringLiteral("N1")}, 0, "(N1) - Academia Norte", "", "N1 ValorIntegerT99"},
      // Codes compare as everywhere in the program's database, without regard to case.
      {{QStringLiteral("s1")}, 0, "(S1) - Academia Sur", "", "S1 ValorIntegerT99"},
      {{QStringLiteral("X9")}, 1, "", "No existe ningún centro con el código «X9»", "S1 ValorIntegerT99"},
      {{}, 0, "(S1) - Academia Sur", "", "S1 ValorIntegerT99"},
  };
  // Cases run in order on one file. For example, the fourth case has no code and shows S1 because
  // the third case chose it. The refused X9 keeps S1, which the case after it shows.
  for (const auto& c : cases) {
    // The trace names the code given, and is empty for the cases that only show the centre.
    SCOPED_TRACE(c.tail.join(QLatin1Char(' ')).toStdString());
    const ToolResult r = RunLumatool(QStringList{QStringLiteral("centre"), file} + c.tail);
    EXPECT_EQ(r.status, c.status) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), QString::fromUtf8(c.out));
    EXPECT_EQ(r.err.trimmed(), QString::fromUtf8(c.err));
    EXPECT_EQ(Stored(), QString::fromUtf8(c.stored));
  }
  EXPECT_EQ(OtherRows(), before);
}

// A choice whose centre was deleted behind the program's back is no choice.
TEST_F(CentreCommandTest, AChoiceOfADeletedCentreIsNoCurrentCentre) {
  // ASSERT, because the rest means nothing unless N1 really became the choice.
  ASSERT_EQ(RunLumatool({QStringLiteral("centre"), file, QStringLiteral("N1")}).status, 0);
  // The deletion goes through the sql command and its status is not checked; the next command
  // shows whether the row is gone.
  RunLumatool(
      {QStringLiteral("sql"), file, QStringLiteral("DELETE FROM T20Centros WHERE CodigoCentroT20='N1'")});
  const ToolResult r = RunLumatool({QStringLiteral("centre"), file});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.trimmed(), QStringLiteral("La base de datos no tiene ningún centro actual"));
  EXPECT_TRUE(r.out.isEmpty());
}

TEST_F(CentreCommandTest, WrongCommandLinesAndOtherFilesAreRefused) {
  // A valid database that lacks the company tables, so opening it works but the command must
  // refuse it.
  const QString notCompany = dir.File(QStringLiteral("otra.mdb"));
  {
    // The braces end other's lifetime before lumatool works on the file.
    TDataBaseZUL other;
    other.Create(notCompany);
    other.ExecuteNativeSQL(QStringLiteral("CREATE TABLE Notas (Texto VARCHAR(20))"));
  }
  const QString before = OtherRows();
  const struct {
    QStringList args;
    int status;
    const char* message;
  } cases[] = {
      {{QStringLiteral("centre")}, 2, "Indique el archivo y, para cambiarlo, el código del centro"},
      {{QStringLiteral("centre"), QString()}, 2, "Indique el archivo"},
      {{QStringLiteral("centre"), file, QStringLiteral("N1"), QStringLiteral("S1")}, 2, "Indique el archivo"},
      {{QStringLiteral("centre"), notCompany, QStringLiteral("N1")},
       1,
       "no es una base de datos de una empresa"},
      {{QStringLiteral("centre"), dir.File(QStringLiteral("falta.mdb"))}, 1, "falta.mdb"},
  };
  // Each command line runs on its own; none of them may change the company file.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
    const ToolResult r = RunLumatool(c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
    // The usage text appears exactly when the status is 2. Command-line errors print it, but
    // refused files (status 1) do not.
    EXPECT_EQ(r.err.contains(QStringLiteral("lumatool centre ARCHIVO [CODIGO]")), c.status == 2);
    EXPECT_TRUE(r.out.isEmpty());
  }
  // Even the line with two codes, N1 and S1, stored no choice.
  EXPECT_EQ(Stored(), QString()) << "nothing chosen";
  EXPECT_EQ(OtherRows(), before);
  // The refused missing file is not created by the attempt.
  EXPECT_FALSE(QFile::exists(dir.File(QStringLiteral("falta.mdb")))) << "no file created";
}

}  // namespace
