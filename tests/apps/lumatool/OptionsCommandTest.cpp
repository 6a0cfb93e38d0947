// lumatool options: every option of a company file with its value (declared with its
// default when missing), one shown, one set in its own type, and what it refuses.
#include <gtest/gtest.h>

#include "schema/MasterDatabase.h"
#include "tests/apps/lumatool/ToolRunner.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempDir.h"

namespace {

// Each test gets a new master company file in its own TempDir. Options places the options command
// and that file before the remaining arguments: none lists every option, one name shows it, and a
// name with a value sets it.
class OptionsCommandTest : public ::testing::Test {
protected:
  void SetUp() override {
    file = dir.File(QStringLiteral("empresa.mdb"));
    WriteMasterFile(file);
  }
  ToolResult Options(const QStringList& rest) {
    return RunLumatool(QStringList{QStringLiteral("options"), file} + rest);
  }

  TempDir dir;
  QString file;
};

TEST_F(OptionsCommandTest, ListsEveryOptionWithItsValueInDeclarationOrder) {
  const ToolResult r = Options({});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  // A fresh master file lists exactly 23 options. The fixed indexes 0, 1, 4 and 18 and the last
  // line pin the declaration order and the text shown for each kind of value, NULL included.
  ASSERT_EQ(lines.size(), 23);
  EXPECT_EQ(lines.front(), QStringLiteral("NuevoCodigoAlumno\t1"));
  EXPECT_EQ(lines.at(1), QStringLiteral("DefaultFormatoFactura\tNULL"));
  EXPECT_EQ(lines.at(4), QStringLiteral("NumerarFacturas\tTrue"));
  EXPECT_EQ(lines.at(18), QStringLiteral("GR_D_Linea1Pie\t") + QString(80, QLatin1Char('=')));
  EXPECT_EQ(lines.last(), QStringLiteral("N19_VersionCuaderno\t19143"));
}

TEST_F(OptionsCommandTest, SetsAnOptionInItsType) {
  struct Case {
    const char* name;
    const char* value;
    const char* shown;
  };
  // Names match without regard to case but print in their declared spelling. S, 0 and true are
  // read as logical values. Setting prints the option as a plain read would, and the loop checks
  // that with a read right after.
  const Case cases[] = {
      {"PermitirCrearFactManualmente", "S", "PermitirCrearFactManualmente\tTrue"},
      {"permitircrearfactmanualmente", "0", "PermitirCrearFactManualmente\tFalse"},
      {"AgruparPorAlumno", "true", "AgruparPorAlumno\tTrue"},
      {"NuevoCodigoAlumno", "250", "NuevoCodigoAlumno\t250"},
      {"GR_D_ConceptoSepa", "[{fra_numero_factura}] {concepto}",
       "GR_D_ConceptoSepa\t[{fra_numero_factura}] {concepto}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ToolResult set = Options({QString::fromLatin1(c.name), QString::fromLatin1(c.value)});
    EXPECT_EQ(set.status, 0) << set.err.toStdString();
    EXPECT_EQ(set.out, QString::fromLatin1(c.shown) + QLatin1Char('\n'));
    EXPECT_EQ(Options({QString::fromLatin1(c.name)}).out, set.out);
  }
}

TEST_F(OptionsCommandTest, RefusesUnknownNamesAndValuesOfAnotherType) {
  const struct {
    QStringList rest;
    const char* error;
  } cases[] = {
      {{QStringLiteral("NoExiste")}, "No existe ninguna opción llamada «NoExiste»"},
      {{QStringLiteral("NuevoCodigoAlumno"), QStringLiteral("doce")}, "«doce» no es un número entero válido"},
      {{QStringLiteral("NumerarFacturas"), QStringLiteral("quizá")}, "«quizá» no es un valor lógico válido"},
  };
  for (const auto& c : cases) {
    const ToolResult r = Options(c.rest);
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.error))) << r.err.toStdString();
  }
  // After the refused attempts the integer option still reads 1, so a rejected value writes
  // nothing.
  EXPECT_EQ(Options({QStringLiteral("NuevoCodigoAlumno")}).out, QStringLiteral("NuevoCodigoAlumno\t1\n"));
  // Without a file the command line is malformed, so 2 rather than 1.
  EXPECT_EQ(RunLumatool({QStringLiteral("options")}).status, 2);
}

}  // namespace
