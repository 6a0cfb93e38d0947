// lumatool demo: the demo school written into a new file, and the command lines it refuses.
#include <gtest/gtest.h>

#include <QFile>

#include "tests/apps/lumatool/ToolRunner.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempDir.h"

namespace {

TEST(DemoCommand, WritesTheDemoSchoolIntoANewFile) {
  TempDir dir;
  const QString file = dir.File(QStringLiteral("demo.mdb"));
  const ToolResult made =
      RunLumatool({QStringLiteral("demo"), file, QStringLiteral("--students"), QStringLiteral("8")});
  ASSERT_EQ(made.status, 0) << made.err.toStdString();
  EXPECT_TRUE(made.out.startsWith(file + QStringLiteral("\nCentros: 2\n")));
  EXPECT_TRUE(made.out.contains(QStringLiteral("\nAlumnos: 8\n")));
  EXPECT_TRUE(made.out.contains(QStringLiteral("\nRemesas: 1\nDevueltas: 1\n")));
  // A company file as the program opens it: its current centre is the first one.
  const ToolResult centre = RunLumatool({QStringLiteral("centre"), file});
  EXPECT_EQ(centre.out, QStringLiteral("(NORTE) - Centro Norte\n"));

  // Never over an existing file, which stays as it was.
  const ToolResult again = RunLumatool({QStringLiteral("demo"), file});
  EXPECT_EQ(again.status, 1);
  EXPECT_TRUE(QFile::exists(file));
}

TEST(DemoCommand, RefusedCommandLines) {
  TempDir dir;
  const QString file = dir.File(QStringLiteral("demo.mdb"));
  for (const QStringList& args :
       {QStringList{QStringLiteral("demo")},
        QStringList{QStringLiteral("demo"), file, QStringLiteral("--students"), QStringLiteral("1")},
        QStringList{QStringLiteral("demo"), file, QStringLiteral("--students"), QStringLiteral("muchos")},
        QStringList{QStringLiteral("demo"), file, QStringLiteral("otro.mdb")}}) {
    const ToolResult result = RunLumatool(args);
    EXPECT_EQ(result.status, 2) << args.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(result.err.contains(QStringLiteral("lumatool demo ARCHIVO [--students N]")));
  }
  EXPECT_FALSE(QFile::exists(file));
}

}  // namespace
