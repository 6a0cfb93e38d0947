// The import readers on real files: the two Access databases, the spreadsheets the
// fixtures script writes, delimited text in both encodings; and the files that are
// not what their extension says.
#include <gtest/gtest.h>

#include <QDate>
#include <QFile>

#include "platform/core/Exceptions.h"
#include "services/import/ChildReader.h"
#include "services/import/DelimitedText.h"
#include "services/import/ImportSource.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempDir.h"

namespace {

QString Fixture(const QString& name) { return TestDataDir() + QStringLiteral("/import/") + name; }

// A value with its type: "n:1", "t:Ana", "d:2001-02-03", "s:2009-11-05 23:41:28", "b:1", "-".
QString Shown(const QVariant& value) {
  // Only the QVariant's stored type picks the prefix. A null QVariant prints "-". Int, LongLong
  // and Double all collapse into "n:" with 15 significant digits, so 28001 stored as an int or as
  // a double both print "n:28001", and 444.555 stays "n:444.555". Every type not listed, strings
  // included, falls to "t:" through toString(), which keeps the text "3" (as "t:3") apart from the
  // number 3 (as "n:3").
  switch (value.typeId()) {
    case QMetaType::UnknownType:
      return QStringLiteral("-");
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong:
      return QStringLiteral("n:") + QString::number(value.toDouble(), 'g', 15);
    case QMetaType::QDate:
      return QStringLiteral("d:") + value.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
      // A date-time is printed without the 'T' separator and without any zone suffix, so only the
      // wall-clock fields are compared.
      return QStringLiteral("s:") + value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::Bool:
      // QString::number of a bool gives "1" or "0", hence "b:1".
      return QStringLiteral("b:") + QString::number(value.toBool());
    default:
      return QStringLiteral("t:") + value.toString();
  }
}

QStringList Shown(const TImportTable& table) {
  QStringList lines{table.columns.join(u'|')};
  for (const QVariantList& row : table.rows) {
    QStringList values;
    for (const QVariant& value : row) values << Shown(value);
    lines << values.join(u'|');
  }
  return lines;
}

// Tables().value(0) gives an empty QString when the source lists no tables, and that empty name is
// what Read then receives.
TImportTable ReadFirst(const QString& file) {
  const std::unique_ptr<TImportSource> source = OpenImportSource(file);
  return source->Read(source->Tables().value(0));
}

// Only Exception is caught; any other exception type ends the test as an error. A successful read
// returns an empty string, which fails every contains() check against a non-empty reason.
QString ErrorOf(const QString& file) {
  try {
    ReadFirst(file);
  } catch (const Exception& e) {
    return e.Message();
  }
  return {};
}

// The QFile is closed by its destructor at the end of this function, so the bytes are on disk
// before the caller opens the path. A failed ASSERT here returns from this helper only, not from
// the test.
void Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// The .xls and .mdb files are read by the helper of the build's bin/ folder.
class ImportReadersTest : public ::testing::Test {
protected:
  // The helper path is set before every test, and TearDown replaces it with an empty one after.
  void SetUp() override { TChildReader::SetProgramForTests(BinDir() + QStringLiteral("/lumaread")); }
  void TearDown() override { TChildReader::SetProgramForTests(QString()); }
};

TEST_F(ImportReadersTest, SpreadsheetsGiveTheSheetsAndTypedCells) {
  // Row 2 keeps "05/06/2010" as text rather than a date. Row 3 holds the code as text, and its
  // IBAN is three spaces that stay as text, not as an empty cell.
  const QStringList expected = {
      QStringLiteral("Codigo|NOMBRE|Apellidos|FechaNacimiento|CP|IBAN"),
      QStringLiteral("n:1|t:Ana|t:Pérez Gil|d:2001-02-03|n:28001|t:ES9121000418450200051332"),
      QStringLiteral("n:2|t:Luis|t:Sanz|t:05/06/2010|n:8001|-"),
      QStringLiteral("t:3|t:Eva|t:Ruiz|-|-|t:   ")};
  // All three formats must agree on the sheet order, the cell types and the empty cells.
  for (const char* name : {"alumnos.xls", "alumnos.xlsx", "alumnos.ods"}) {
    SCOPED_TRACE(name);
    const std::unique_ptr<TImportSource> source = OpenImportSource(Fixture(QString::fromLatin1(name)));
    EXPECT_EQ(source->Tables(), QStringList({QStringLiteral("Alumnos"), QStringLiteral("Notas")}));
    // Only the header and the first three rows are compared; the .ods fixture has two more rows,
    // which OdsRepeatedRowsAndCells checks.
    EXPECT_EQ(Shown(source->Read(QStringLiteral("Alumnos"))).mid(0, 4), expected);
    // A sheet with only a header row yields a single line.
    EXPECT_EQ(Shown(source->Read(QStringLiteral("Notas"))), QStringList{QStringLiteral("Nota")});
  }
}

// As Excel writes a workbook: shared strings (runs joined, phonetic text left out),
// a built-in date format with a time, booleans, a gap; the unnamed column is F3.
TEST_F(ImportReadersTest, XlsxAsExcelWritesIt) {
  const std::unique_ptr<TImportSource> source = OpenImportSource(Fixture(QStringLiteral("excel.xlsx")));
  EXPECT_EQ(source->Tables(), QStringList{QStringLiteral("Hoja 1")});
  EXPECT_EQ(Shown(source->Read(QStringLiteral("Hoja 1"))),
            QStringList({QStringLiteral("Codigo|Apellidos|F3|Activo|Alta"),
                         QStringLiteral("n:12|t:Pérez|-|b:1|s:2001-02-02 12:00:00")}));
}

// Repeated rows and cells are expanded, the empty rows between left out, and the
// million empty rows at the end never built.
TEST_F(ImportReadersTest, OdsRepeatedRowsAndCells) {
  // Six lines are the header plus five rows. The two last rows come from one repeated row, so they
  // must be equal, and no line is built for the trailing empty rows.
  const QStringList rows = Shown(ReadFirst(Fixture(QStringLiteral("alumnos.ods"))));
  ASSERT_EQ(rows.size(), 6);
  EXPECT_EQ(rows.at(4), QStringLiteral("-|t:Mar|t:Gil|-|-|t:ES00"));
  EXPECT_EQ(rows.at(5), rows.at(4));
}

TEST_F(ImportReadersTest, AccessDatabasesOfJet3AndJet4) {
  const std::unique_ptr<TImportSource> jet3 = OpenImportSource(Fixture(QStringLiteral("testV1997.mdb")));
  EXPECT_EQ(jet3->Tables(), QStringList({QStringLiteral("Table1"), QStringLiteral("Table2"),
                                         QStringLiteral("Table3"), QStringLiteral("Table4")}));
  const QStringList table1 = Shown(jet3->Read(QStringLiteral("Table1")));
  // Three lines are the header and two data rows; index 2 is the second data row.
  ASSERT_EQ(table1.size(), 3);
  EXPECT_EQ(table1.at(0), QStringLiteral("A|B|C|D|E|F|G|H|I"));
  EXPECT_EQ(table1.at(2),
            QStringLiteral("t:abcdefg|t:hijklmnop|n:2|n:222|n:333333333|n:444.555|d:1974-09-21|n:3.5|b:1"));
  // Only the column count of this wide table is checked.
  EXPECT_EQ(jet3->Read(QStringLiteral("Table2")).columns.size(), 89);

  const std::unique_ptr<TImportSource> jet4 =
      OpenImportSource(Fixture(QStringLiteral("fixedTextTestV2000.mdb")));
  EXPECT_EQ(jet4->Tables(), QStringList{QStringLiteral("users")});
  const TImportTable users = jet4->Read(QStringLiteral("users"));
  ASSERT_EQ(users.rows.size(), 2);
  EXPECT_EQ(Shown(users.rows.at(1).at(1)), QStringLiteral("t:admin"));
  // The "s:" prefix requires a QDateTime here, not a QDate, so the time part must survive the
  // read.
  EXPECT_EQ(Shown(users.rows.at(0).at(9)), QStringLiteral("s:2009-11-05 23:41:28"));
}

// DelimitedText::Parse works on raw bytes with no file. Every cell comes out as text ("t:1", never
// "n:1") and every empty field as null ("-"). The separator is not given; the results below
// require semicolon, comma and tab each to be recognised.
TEST_F(ImportReadersTest, DelimitedText) {
  struct Case {
    const char* name;
    QByteArray bytes;
    QStringList rows;
  };
  // The first three cases differ only in separator, byte-order mark, line ending and encoding, and
  // must give this same table.
  const QStringList plain = {QStringLiteral("Codigo|Apellidos"), QStringLiteral("t:1|t:Pérez")};
  // The quoted case also requires a doubled quote to become one quote, a CRLF inside quotes to be
  // kept verbatim, a blank line to be skipped, and "2;;" to give two nulls. In "commas with a
  // semicolon inside quotes", the comma must win although the quoted field holds more semicolons
  // than the line holds commas.
  const Case cases[] = {
      {"semicolon, UTF-8", "Codigo;Apellidos\n1;P\xc3\xa9rez\n", plain},
      {"comma, BOM, CRLF",
       "\xef\xbb\xbf"
       "Codigo,Apellidos\r\n1,P\xc3\xa9rez\r\n",
       plain},
      {"tab, Windows-1252", "Codigo\tApellidos\n1\tP\xe9rez\n", plain},
      {"quoted separators, quotes and a line break",
       "Codigo;Apellidos;Nota\n\"1\";\"Gil; \"\"el\"\" Ruiz\";\"a,b\r\nc\"\n\n2;;\n",
       {QStringLiteral("Codigo|Apellidos|Nota"), QStringLiteral("t:1|t:Gil; \"el\" Ruiz|t:a,b\r\nc"),
        QStringLiteral("t:2|-|-")}},
      {"commas with a semicolon inside quotes",
       "Codigo,Apellidos\n1,\"a;b;c\"\n",
       {QStringLiteral("Codigo|Apellidos"), QStringLiteral("t:1|t:a;b;c")}},
      {"a field of several runs, UTF-8",
       "Codigo;Apellidos\n1;\"Pe\xc3\xb1"
       "a \"\"la\"\" \"Ruiz\n",
       {QStringLiteral("Codigo|Apellidos"), QStringLiteral("t:1|t:Peña \"la\" Ruiz")}},
      {"a field of several runs, Windows-1252",
       "Codigo;Apellidos\n1;\"Pe\xf1"
       "a \"\"la\"\" \"Ruiz\n",
       {QStringLiteral("Codigo|Apellidos"), QStringLiteral("t:1|t:Peña \"la\" Ruiz")}},
      {"more fields than columns, blank lines first",
       "\n\r\nCodigo;Apellidos\n1;Gil;sobra\n",
       {QStringLiteral("Codigo|Apellidos"), QStringLiteral("t:1|t:Gil")}},
      {"short row, no final line break",
       "Codigo;Apellidos;Nombre\n1;Pérez",
       {QStringLiteral("Codigo|Apellidos|Nombre"), QStringLiteral("t:1|t:Pérez|-")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Shown(DelimitedText::Parse(c.bytes)), c.rows);
  }
}

// Iterating a QString yields UTF-16 code units, so a character outside the BMP is written as its
// surrogate pair. Each unit is split into high and low bytes, in the order set by `little`: 'A'
// (0x0041) becomes 41 00 little-endian and 00 41 big-endian. With `mark`, U+FEFF is written first,
// in the same order.
QByteArray Utf16(const QString& text, bool little, bool mark) {
  QByteArray bytes;
  for (const QChar c : (mark ? QStringLiteral("\uFEFF") : QString()) + text) {
    const char high = static_cast<char>(c.unicode() >> 8), low = static_cast<char>(c.unicode() & 0xFF);
    bytes.append(little ? low : high).append(little ? high : low);
  }
  return bytes;
}

// The encoding is decided line by line: a stray Windows-1252 line in a UTF-8 file
// is read as Windows-1252 and named in a warning, the rest stays UTF-8; a file with
// no UTF-8 at all is Windows-1252 without a word. UTF-16 is known with or without
// its mark, in either byte order.
TEST_F(ImportReadersTest, DelimitedTextEncodings) {
  // The emoji forces a surrogate pair, and CRLF line ends are used, so every UTF-16 variant
  // exercises both.
  const QString text = QStringLiteral("Codigo;Nombre\r\n1;Íñigo Núñez 😀\r\n");
  const QStringList wide = {QStringLiteral("Codigo|Nombre"), QStringLiteral("t:1|t:Íñigo Núñez 😀")};
  struct Case {
    const char* name;
    QByteArray bytes;
    QStringList rows;
    QStringList warnings;
  };
  QByteArray manyStray = "Nombre\n";
  for (int i = 0; i < 12; ++i)
    manyStray +=
        "Jos\xe9\nMar\xc3\xad"
        "a\n";
  const Case cases[] = {
      {"UTF-8 with one Windows-1252 line",
       "Codigo;Nombre\n1;Mar\xc3\xad"
       "a\n2;Jos\xe9\n3;\xc3\x91"
       "u\n",
       {QStringLiteral("Codigo|Nombre"), QStringLiteral("t:1|t:María"), QStringLiteral("t:2|t:José"),
        QStringLiteral("t:3|t:Ñu")},
       {QStringLiteral(
           "La línea 3 no está en UTF-8 como el resto del archivo: se ha leído como Windows-1252; "
           "revise sus acentos")}},
      {"UTF-8 mark and a Windows-1252 line inside quotes",
       "\xef\xbb\xbfNombre\n\"Pe\xf1"
       "a\nRu\xc3\xadz\"\n",
       {QStringLiteral("Nombre"), QStringLiteral("t:Peña\nRuíz")},
       {QStringLiteral(
           "La línea 2 no está en UTF-8 como el resto del archivo: se ha leído como Windows-1252; "
           "revise sus acentos")}},
      {"many stray lines", manyStray, {}, {}},
      {"Windows-1252 throughout",
       "Nombre\nJos\xe9\nPe\xf1"
       "a\n",
       {QStringLiteral("Nombre"), QStringLiteral("t:José"), QStringLiteral("t:Peña")},
       {}},
      {"UTF-16 LE with mark", Utf16(text, true, true), wide, {}},
      {"UTF-16 BE with mark", Utf16(text, false, true), wide, {}},
      {"UTF-16 LE without mark", Utf16(text, true, false), wide, {}},
      {"UTF-16 BE without mark", Utf16(text, false, false), wide, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TImportTable table = DelimitedText::Parse(c.bytes);
    // c.name is a const char*, so it is compared through std::string to compare text, not
    // pointers. This case leaves its expected rows and warnings empty and is checked here instead,
    // and `continue` skips the generic comparison.
    if (c.name == std::string("many stray lines")) {
      ASSERT_EQ(table.rows.size(), 24);
      EXPECT_EQ(Shown(table.rows.at(0).at(0)), QStringLiteral("t:José"));
      EXPECT_EQ(Shown(table.rows.at(1).at(0)), QStringLiteral("t:María"));
      EXPECT_EQ(table.warnings, QStringList{QStringLiteral(
                                    "Las líneas 2, 4, 6, 8, 10, 12, 14, 16, 18, 20… (12 en total) no están "
                                    "en UTF-8 como el resto del archivo: se han leído como Windows-1252; "
                                    "revise sus acentos")});
      continue;
    }
    EXPECT_EQ(Shown(table), c.rows);
    EXPECT_EQ(table.warnings, c.warnings);
  }
  // Broken UTF-16: an odd number of bytes, half a pair, a NUL character.
  for (const QByteArray& broken :
       {Utf16(text, true, true) + 'x',
        Utf16(QStringLiteral("N\n"), true, true) + QByteArray("\x00\xd8\x41\x00", 4),
        Utf16(QStringLiteral("N\n"), true, true) + QByteArray(2, '\0')}) {
    // If Parse returns at all, the case fails. Only Exception is caught, so any other exception
    // type ends the test as an error.
    try {
      DelimitedText::Parse(broken);
      ADD_FAILURE() << "read";
    } catch (const Exception& e) {
      EXPECT_TRUE(e.Message().contains(QStringLiteral("no es un archivo de texto válido")))
          << e.Message().toStdString();
    }
  }
}

TEST_F(ImportReadersTest, FilesThatAreNotWhatTheySayGiveSpanishErrors) {
  TempDir dir;
  QFile xlsx(Fixture(QStringLiteral("alumnos.xlsx")));
  ASSERT_TRUE(xlsx.open(QIODevice::ReadOnly));
  // The whole valid workbook is reused: cut in half, saved under other extensions, and read as
  // text.
  const QByteArray workbook = xlsx.readAll();
  struct Case {
    const char* file;
    QByteArray bytes;
    const char* error;
  };
  // The extension picks the reader. libro.ods is a valid .xlsx under an .ods name and must still
  // be refused, and binario.csv feeds the zip bytes to the text reader.
  const Case cases[] = {
      {"texto.xlsx", "Codigo;Nombre\n1;Ana\n", "no es un archivo de Excel (.xlsx) válido"},
      {"cortado.xlsx", workbook.left(workbook.size() / 2), "no es un archivo de Excel (.xlsx) válido"},
      {"texto.ods", "Codigo;Nombre\n", "no es un archivo de hoja de cálculo (.ods) válido"},
      {"libro.ods", workbook, "no es un archivo de hoja de cálculo (.ods) válido"},
      {"texto.xls", "Codigo;Nombre\n", "no es un archivo de Excel 97 (.xls) válido"},
      {"texto.mdb", QByteArray(4096, 'x'), "no es un archivo de Access (.mdb) válido"},
      {"binario.csv", workbook, "no es un archivo de texto válido"},
      {"abierto.csv", "Codigo;Nombre\n1;\"Ana\n", "termina dentro de un campo entre comillas"},
      {"alumnos.cvs", "Codigo\n1\n", "Extensión de archivo desconocida"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const QString path = dir.File(QString::fromLatin1(c.file));
    Write(path, c.bytes);
    // ErrorOf is called a second time only to print the message when the check fails.
    EXPECT_TRUE(ErrorOf(path).contains(QString::fromUtf8(c.error))) << ErrorOf(path).toStdString();
  }
  // falta.xls is never written, so opening it reports the missing file before any reader runs.
  EXPECT_TRUE(ErrorOf(dir.File(QStringLiteral("falta.xls"))).startsWith(QStringLiteral("No se encuentra")));
}

}  // namespace
