// The import readers against hostile files: sheets too wide or too long, rows and
// cells repeated without end, fields and nesting beyond the bounds, files that are
// no regular file, and .mdb and .xls files whose reading helper dies, hangs or
// answers nonsense: each a Spanish refusal, and this process unharmed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <QDir>
#include <QFile>

#include "platform/core/Exceptions.h"
#include "services/import/ChildReader.h"
#include "services/import/ImportSource.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempDir.h"

namespace {

QString Fixture(const QString& name) { return TestDataDir() + QStringLiteral("/import/") + name; }

// Parts of a zip file: name and bytes.
using Parts = QList<QPair<QByteArray, QByteArray>>;

void WriteZip(const QString& path, const Parts& parts) {
  int error = 0;
  zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(archive, nullptr);
  for (const auto& [name, bytes] : parts) {
    zip_source_t* source =
        zip_source_buffer(archive, bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0);
    ASSERT_GE(zip_file_add(archive, name.constData(), source, ZIP_FL_OVERWRITE), 0);
  }
  ASSERT_EQ(zip_close(archive), 0);
}

// A workbook of one sheet: its rows (the inside of <sheetData>) and shared strings.
Parts Xlsx(const QByteArray& rows, const QByteArray& strings = {}) {
  Parts parts = {
      {"xl/workbook.xml", R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
                          R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
                          R"(<sheets><sheet name="Hoja1" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
      {"xl/_rels/workbook.xml.rels",
       R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
       R"(<Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>)"},
      {"xl/worksheets/sheet1.xml",
       R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)" + rows +
           "</sheetData></worksheet>"}};
  if (!strings.isEmpty())
    parts.append(
        {"xl/sharedStrings.xml",
         R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)" + strings + "</sst>"});
  return parts;
}

// A spreadsheet of one table: its rows (the inside of <table:table>), after a prologue.
Parts Ods(const QByteArray& rows, const QByteArray& prologue = {}) {
  return {
      {"content.xml",
       prologue +
           R"(<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" )"
           R"(xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" )"
           R"(xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"><office:body><office:spreadsheet>)"
           R"(<table:table table:name="Hoja1">)" +
           rows + "</table:table></office:spreadsheet></office:body></office:document-content>"}};
}

QByteArray Repeated(const QByteArray& piece, int times) {
  QByteArray bytes;
  for (int i = 0; i < times; ++i) bytes += QByteArray(piece).replace("#", QByteArray::number(i + 1));
  return bytes;
}

QString ErrorReading(const QString& file) {
  try {
    const std::unique_ptr<TImportSource> source = OpenImportSource(file);
    for (const QString& table : source->Tables()) source->Read(table);
  } catch (const Exception& e) {
    return e.Message();
  }
  return {};
}

class ImportBoundsTest : public ::testing::Test {
protected:
  void SetUp() override { TChildReader::SetProgramForTests(BinDir() + QStringLiteral("/lumaread")); }
  void TearDown() override { TChildReader::SetProgramForTests(QString()); }

  // A helper that runs `script` in the shell instead of reading.
  void FakeHelper(const QByteArray& script, int timeoutMs = 0) {
    const QString path = dir.File(QStringLiteral("falso%1").arg(++helpers));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n" + script + "\n");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    TChildReader::SetProgramForTests(path, timeoutMs);
  }

  TempDir dir;
  int helpers = 0;
};

TEST_F(ImportBoundsTest, SheetsAndTextBeyondTheBoundsAreRefusedWithTheReason) {
  const QByteArray cell = R"(<c t="inlineStr"><is><t>x</t></is></c>)";
  struct Case {
    const char* file;
    Parts parts;       // a zip file when not empty
    QByteArray bytes;  // the file otherwise
    const char* error;
  };
  const Case cases[] = {
      {"columna-xfd.xlsx",
       Xlsx(R"(<row r="1"><c r="A1"><v>1</v></c></row>)" +
            Repeated(R"(<row r="#"><c r="XFD#"><v>1</v></c></row>)", 200000)),
       {},
       "más de 1000 columnas"},
      {"celdas.xlsx",
       Xlsx("<row>" + Repeated(cell, 1000) + "</row>" + Repeated("<row>" + cell + "</row>", 5001)),
       {},
       "más de 5.000.000 celdas"},
      {"campo.xlsx",
       Xlsx(R"(<row><c t="s"><v>0</v></c></row>)", "<si><t>" + QByteArray(40000, 'a') + "</t></si>"),
       {},
       "un campo de más de 32.767 caracteres"},
      {"anidado.xlsx",
       Xlsx(R"(<row><c t="inlineStr"><is>)" + Repeated("<r>", 300) + "</is></c></row>"),
       {},
       "elementos anidados a más de 256 niveles"},
      {"fila-repetida.ods",
       Ods(R"(<table:table-row table:number-rows-repeated="1000000">)"
           R"(<table:table-cell table:number-columns-repeated="1000" office:value-type="string">)"
           R"(<text:p>x</text:p></table:table-cell></table:table-row>)"),
       {},
       "más de 5.000.000 celdas"},
      {"columnas-repetidas.ods",
       Ods(R"(<table:table-row><table:table-cell table:number-columns-repeated="16000" )"
           R"(office:value-type="float" office:value="1"/></table:table-row>)"),
       {},
       "más de 1000 columnas"},
      {"texto-repetido.ods",
       Ods(R"(<table:table-row table:number-rows-repeated="1000"><table:table-cell )"
           R"(table:number-columns-repeated="100"><text:p>)" +
           Repeated(R"(<text:s text:c="1000"/>)", 30) + "</text:p></table:table-cell></table:table-row>"),
       {},
       "más de 67.108.864 caracteres de texto"},
      {"anidado.ods",
       Ods(R"(<table:table-row><table:table-cell><text:p>)" + Repeated("<text:span>", 300) +
           "</text:p></table:table-cell></table:table-row>"),
       {},
       "elementos anidados a más de 256 niveles"},
      {"entidades.ods",
       Ods(R"(<table:table-row><table:table-cell><text:p>&a;&a;</text:p></table:table-cell></table:table-row>)",
           R"(<?xml version="1.0"?><!DOCTYPE office:document-content [<!ENTITY a "aaaaaaaaaaaaaaaa">]>)"),
       {},
       "no es un archivo de hoja de cálculo (.ods) válido"},
      {"columnas.csv", {}, Repeated("C#;", 1001) + "\n1\n", "más de 1000 columnas"},
      {"celdas.csv", {}, Repeated("C#;", 999) + "C1000\n" + Repeated("x\n", 5001), "más de 5.000.000 celdas"},
      {"campo.csv",
       {},
       "Nombre\n\"" + QByteArray(40000, 'a') + "\"\n",
       "un campo de más de 32.767 caracteres"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const QString path = dir.File(QString::fromLatin1(c.file));
    if (c.parts.isEmpty()) {
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(c.bytes);
    } else {
      WriteZip(path, c.parts);
    }
    const QString error = ErrorReading(path);
    EXPECT_TRUE(error.contains(QString::fromUtf8(c.error))) << error.toStdString();
  }
}

// A text file past its bound is refused by its size, before a byte of it is read.
TEST_F(ImportBoundsTest, AHugeTextFileIsRefusedBeforeItIsRead) {
  const QString path = dir.File(QStringLiteral("enorme.csv"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_TRUE(file.resize(qint64{300} << 20));  // sparse: no disk taken
  file.close();
  EXPECT_TRUE(ErrorReading(path).contains(QStringLiteral("más de 256 MB")))
      << ErrorReading(path).toStdString();
}

// A pipe would keep the import waiting for ever; a folder or a device is no file either.
TEST_F(ImportBoundsTest, WhatIsNotARegularFileIsRefused) {
  for (const char* name : {"tuberia.csv", "tuberia.xlsx", "tuberia.mdb"}) {
    const QString path = dir.File(QString::fromLatin1(name));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
  }
  ASSERT_TRUE(QDir(dir.Path()).mkdir(QStringLiteral("carpeta.ods")));
  for (const QString& path :
       {dir.File(QStringLiteral("tuberia.csv")), dir.File(QStringLiteral("tuberia.xlsx")),
        dir.File(QStringLiteral("tuberia.mdb")), dir.File(QStringLiteral("carpeta.ods"))}) {
    SCOPED_TRACE(path.toStdString());
    EXPECT_TRUE(ErrorReading(path).contains(QStringLiteral("no es un archivo normal")))
        << ErrorReading(path).toStdString();
  }
}

// Whatever becomes of the helper, the import gets a Spanish reason and goes on.
TEST_F(ImportBoundsTest, AHelperThatDiesHangsOrAnswersNonsenseIsASpanishError) {
  struct Case {
    const char* name;
    QByteArray script;
    const char* error;
  };
  const Case cases[] = {
      {"killed by a fault", "kill -SEGV $$", "se detuvo por un acceso a memoria no válido"},
      {"aborted", "kill -ABRT $$", "se detuvo por una comprobación interna fallida"},
      {"hung", "exec sleep 30", "la lectura no terminó en 1 segundos"},
      {"a frame cut short", R"(printf 'T\1\0')", "el lector terminó sin acabar la lectura"},
      {"no end", "exit 0", "el lector terminó sin acabar la lectura"},
      {"a length past the bound", R"(printf 'T\377\377\377\377')", "respuesta no válida"},
      {"a frame after the end", R"(printf 'E\0\0\0\0T\0\0\0\0')", "respuesta no válida"},
      {"its error", R"(printf '!\4\0\0\0malo')", "No se pudo leer el archivo de Access (.mdb): malo"},
      // The limit the child runs under, in KiB, given back as its error.
      {"its memory limit", R"(v=$(ulimit -v); printf "!\\$(printf %o ${#v})\0\0\0%s" "$v")", "1048576"},
      {"not there", "", "falta el programa auxiliar"},
  };
  const QString mdb = Fixture(QStringLiteral("testV1997.mdb"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.script.isEmpty()) {
      TChildReader::SetProgramForTests(dir.File(QStringLiteral("no-existe")));
    } else {
      FakeHelper(c.script, 1000);
    }
    const QString error = ErrorReading(mdb);
    EXPECT_TRUE(error.contains(QString::fromUtf8(c.error))) << error.toStdString();
  }
}

// A damaged Access file drives mdbtools into allocating without end (without a
// limit, until the machine's memory is gone): the helper dies at its memory limit
// or is stopped at its time limit (shortened here), and the import says so.
TEST_F(ImportBoundsTest, ADamagedAccessFileThatBringsItsReaderDownIsASpanishError) {
  TChildReader::SetProgramForTests(BinDir() + QStringLiteral("/lumaread"), 5000);
  QFile fixture(Fixture(QStringLiteral("testV1997.mdb")));
  ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
  QByteArray bytes = fixture.readAll();
  bytes[100099] = '\xe0';  // one byte, met while the tables are listed
  const QString path = dir.File(QStringLiteral("danado.mdb"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
  file.close();
  const QString error = ErrorReading(path);
  EXPECT_TRUE(
      error.startsWith(
          QStringLiteral("No se pudo leer el archivo de Access (.mdb): el lector se detuvo por ")) ||
      error.startsWith(QStringLiteral("No se pudo leer el archivo de Access (.mdb): la lectura no terminó")))
      << error.toStdString();
}

}  // namespace
