/*
 * Tests TIniFile, which reads and writes ini text keeping sections and keys in first-seen order
 * and matching names without regard to case. Loading tells repeated keys, repeated sections and
 * damaged lines as problems naming their line, keeps the first occurrence, and keeps the rest as
 * comments, so a save loses nothing and a reload tells nothing again. Windows-1252 files are read
 * as such and every save is UTF-8 with "\n" ends; failed loads and saves raise EIniFileError and
 * leave the object and the old file as they were. Each test works in its own TempDir.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/core/Exceptions.h"
#include "platform/core/IniFile.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempDir.h"

namespace {

class IniFileTest : public ::testing::Test {
protected:
  // The bytes are written unchanged, so byte-order marks, CRLF ends, NULs and cut UTF-8 reach the
  // parser as given; EXPECT_TRUE stands in for ASSERT_TRUE, which gtest only allows in functions
  // returning void.
  QString Write(const QByteArray& bytes, const QString& name = QStringLiteral("test.ini")) {
    const QString path = dir.File(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }
  static QByteArray Read(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
  }
  TempDir dir;
};

// Sections and keys keep the order they were first written in; the write to "zeta"/"B" matches
// "Zeta"/"b" without regard to case, replacing the value but keeping the first spelling, and
// sections are saved with a blank line between them.
TEST_F(IniFileTest, OrderSurvivesSaveAndLoad) {
  const QString path = dir.File(QStringLiteral("orden.ini"));
  {
    TIniFile ini(path);
    ini.WriteString(QStringLiteral("Zeta"), QStringLiteral("b"), QStringLiteral("2"));
    ini.WriteString(QStringLiteral("Zeta"), QStringLiteral("a"), QStringLiteral("1"));
    ini.WriteString(QStringLiteral("Alfa"), QStringLiteral("z"), QStringLiteral("26"));
    ini.WriteString(QStringLiteral("Media"), QStringLiteral("m"), QStringLiteral("Matrículas ñ"));
    ini.WriteString(QStringLiteral("Alfa"), QStringLiteral("c"), QStringLiteral("3"));
    ini.WriteString(QStringLiteral("zeta"), QStringLiteral("B"),
                    QStringLiteral("dos"));  // same key, other case
    ini.Save();
  }
  EXPECT_EQ(Read(path), QByteArray("[Zeta]\nb=dos\na=1\n\n[Alfa]\nz=26\nc=3\n\n[Media]\nm=Matrículas ñ\n"));
  const TIniFile ini(path);
  EXPECT_EQ(ini.Sections(),
            (QStringList{QStringLiteral("Zeta"), QStringLiteral("Alfa"), QStringLiteral("Media")}));
  EXPECT_EQ(ini.Keys(QStringLiteral("alfa")), (QStringList{QStringLiteral("z"), QStringLiteral("c")}));
  EXPECT_EQ(ini.ReadString(QStringLiteral("MEDIA"), QStringLiteral("M")), QStringLiteral("Matrículas ñ"));
  EXPECT_EQ(ini.ReadString(QStringLiteral("Zeta"), QStringLiteral("b")), QStringLiteral("dos"));
  // ToText gives the same text that Save wrote, as UTF-8.
  EXPECT_EQ(ini.ToText().toUtf8(), Read(path));
}

TEST_F(IniFileTest, ParsingRules) {
  // The file opens with a UTF-8 byte-order mark, which is dropped, and its first key stands before
  // any header, in the unnamed section.
  const QString path =
      Write(QByteArray("\xEF\xBB\xBF"
                       "suelta = 1\r\n"
                       "; comentario\n"
                       "# otro\n"
                       "\n"
                       "  [ Bases ]  ; al lado\n"
                       "Ruta = C:\\datos\\a=b.mdb  \n"
                       "vacia=\n"
                       "Ruta=repetida\n"
                       "[bases]\n"
                       "Segunda=2\n"));
  TIniFile ini(path);
  EXPECT_EQ(ini.Sections(), (QStringList{QString(), QStringLiteral("Bases")}));
  // The key before any header is read from the section named by an empty string.
  EXPECT_EQ(ini.ReadString(QString(), QStringLiteral("suelta")), QStringLiteral("1"));
  // Everything after the first '=' is the value; the first of repeated keys wins.
  EXPECT_EQ(ini.ReadString(QStringLiteral("Bases"), QStringLiteral("ruta")),
            QStringLiteral("C:\\datos\\a=b.mdb"));
  // The repeated "[bases]" is not a new section: its key "Segunda" joins "Bases", after the keys
  // already there.
  EXPECT_EQ(ini.Keys(QStringLiteral("Bases")),
            (QStringList{QStringLiteral("Ruta"), QStringLiteral("vacia"), QStringLiteral("Segunda")}));
  EXPECT_TRUE(ini.ValueExists(QStringLiteral("Bases"), QStringLiteral("VACIA")));
  // A key present with an empty value returns the empty string, not the default; only a missing
  // key gives the default.
  EXPECT_EQ(ini.ReadString(QStringLiteral("Bases"), QStringLiteral("vacia"), QStringLiteral("def")),
            QString());
  EXPECT_EQ(ini.ReadString(QStringLiteral("Bases"), QStringLiteral("falta"), QStringLiteral("def")),
            QStringLiteral("def"));
  // The problems checked next count the mark's line as the first: "[ Bases ]" is the fifth, its
  // first "Ruta" the sixth, the repeat the eighth and "[bases]" the ninth.
  EXPECT_FALSE(ini.ValueExists(QStringLiteral("Otra"), QStringLiteral("Ruta")));
  // The repeated key and the repeated section are told, naming the lines that count.
  EXPECT_EQ(ini.Problems(),
            (QStringList{
                QString::fromUtf8("línea 8: la clave «Ruta» de la sección «Bases» está repetida; vale la de "
                                  "la línea 6"),
                QString::fromUtf8("línea 9: la sección «bases» está repetida; sus claves se suman a las de "
                                  "la línea 5")}));
  // Keys outside any section stay at the top when saved; comments stay where they
  // were and the ignored repeat stays as a comment.
  ini.WriteString(QString(), QStringLiteral("nueva"), QStringLiteral("x"));
  // On saving, the header's spacing is normalised, the "[bases]" header is dropped as its key
  // moved up, the repeat is kept commented with ";", and CRLF ends become "\n".
  EXPECT_EQ(ini.ToText(), QStringLiteral("suelta=1\nnueva=x\n; comentario\n# otro\n\n[Bases] ; al lado\n"
                                         "Ruta=C:\\datos\\a=b.mdb\nvacia=\n;Ruta=repetida\nSegunda=2\n"));
}

// ReadInteger trims spaces, reads "$1F" as hex 31, and falls back to the default for text, an
// empty value and 99999999999, which does not fit an int; ReadBool knows 1, 0, true and false in
// any case and gives the default for anything else, such as "2" or "si".
TEST_F(IniFileTest, TypedValues) {
  TIniFile ini;
  ini.FromText(
      QStringLiteral("[N]\na=12\nb= -7 \nc=doce\nd=99999999999\ne=$1F\nf=\n"
                     "[B]\nt=1\nf=0\nT=TRUE\nF=false\nx=2\ny=si\n"));
  const QString n = QStringLiteral("N");
  EXPECT_EQ(ini.ReadInteger(n, QStringLiteral("a"), 5), 12);
  EXPECT_EQ(ini.ReadInteger(n, QStringLiteral("b"), 5), -7);
  EXPECT_EQ(ini.ReadInteger(n, QStringLiteral("c"), 5), 5);
  EXPECT_EQ(ini.ReadInteger(n, QStringLiteral("d"), 5), 5);
  EXPECT_EQ(ini.ReadInteger(n, QStringLiteral("e"), 5), 31);
  EXPECT_EQ(ini.ReadInteger(n, QStringLiteral("f"), 5), 5);
  EXPECT_EQ(ini.ReadInteger(n, QStringLiteral("nada"), 5), 5);
  const QString b = QStringLiteral("B");
  EXPECT_TRUE(ini.ReadBool(b, QStringLiteral("t"), false));
  EXPECT_FALSE(ini.ReadBool(b, QStringLiteral("f"), true));
  EXPECT_TRUE(ini.ReadBool(b, QStringLiteral("T"), false));
  EXPECT_FALSE(ini.ReadBool(b, QStringLiteral("F"), true));
  EXPECT_TRUE(ini.ReadBool(b, QStringLiteral("x"), true));
  EXPECT_FALSE(ini.ReadBool(b, QStringLiteral("x"), false));
  EXPECT_FALSE(ini.ReadBool(b, QStringLiteral("y"), false));
  // WriteBool stores true as "1".
  ini.WriteBool(b, QStringLiteral("w"), true);
  ini.WriteInteger(n, QStringLiteral("g"), -15);
  EXPECT_EQ(ini.ReadString(b, QStringLiteral("w")), QStringLiteral("1"));
  EXPECT_EQ(ini.ReadInteger(n, QStringLiteral("g")), -15);
}

// DeleteKey matches without regard to case and ignores a section that is not there; an erased
// section written again goes to the end.
TEST_F(IniFileTest, EraseDeleteAndClear) {
  TIniFile ini;
  ini.FromText(QStringLiteral("[A]\nx=1\ny=2\n[B]\nz=3\n"));
  ini.DeleteKey(QStringLiteral("a"), QStringLiteral("X"));
  ini.DeleteKey(QStringLiteral("nada"), QStringLiteral("x"));
  EXPECT_EQ(ini.Keys(QStringLiteral("A")), QStringList{QStringLiteral("y")});
  ini.EraseSection(QStringLiteral("b"));
  EXPECT_FALSE(ini.SectionExists(QStringLiteral("B")));
  EXPECT_EQ(ini.ToText(), QStringLiteral("[A]\ny=2\n"));
  ini.WriteString(QStringLiteral("B"), QStringLiteral("z"), QStringLiteral("4"));  // comes back at the end
  EXPECT_EQ(ini.Sections(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
  ini.Clear();
  EXPECT_TRUE(ini.Sections().isEmpty());
  EXPECT_TRUE(ini.ToText().isEmpty());
}

// A missing file loads as empty yet keeps its name, so Save creates it.
TEST_F(IniFileTest, MissingFileIsEmpty) {
  TIniFile ini(dir.File(QStringLiteral("no-existe.ini")));
  EXPECT_TRUE(ini.Sections().isEmpty());
  ini.WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v"));
  ini.Save();
  EXPECT_EQ(Read(ini.FileName()), QByteArray("[S]\nk=v\n"));
}

// Each failure raises: no file name, a parent folder that does not exist, a parent that is a file,
// and a target that is a folder.
TEST_F(IniFileTest, SaveFailuresRaise) {
  TIniFile ini;
  ini.WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v"));
  EXPECT_THROW(ini.Save(), EIniFileError);  // no file name
  EXPECT_THROW(ini.SaveAs(dir.File(QStringLiteral("falta/x.ini"))), EIniFileError);
  const QString file = Write("x", QStringLiteral("archivo"));
  EXPECT_THROW(ini.SaveAs(file + QStringLiteral("/x.ini")), EIniFileError);  // parent is a file
  EXPECT_THROW(ini.SaveAs(dir.Path()), EIniFileError);                       // target is a folder
}

TEST_F(IniFileTest, FailedSaveKeepsTheOldFile) {
  TIniFile ini;
  ini.WriteString(QStringLiteral("Nuevo"), QStringLiteral("b"), QStringLiteral("2"));
  const QString path = Write("[Viejo]\na=1\n");
  // The folder is made read-only; a user whose writes ignore permissions, such as root, cannot run
  // this check, hence the skip.
  QFile::setPermissions(dir.Path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  if (QFileInfo(dir.Path()).isWritable()) GTEST_SKIP() << "running with rights that ignore permissions";
  try {
    ini.SaveAs(path);
    ADD_FAILURE() << "saved into a read-only folder";
  } catch (const EIniFileError& e) {
    EXPECT_TRUE(e.Message().contains(path)) << e.what();
  }
  // Permissions are given back before reading, so the read and the folder's removal are not
  // blocked.
  QFile::setPermissions(dir.Path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  EXPECT_EQ(Read(path), QByteArray("[Viejo]\na=1\n"));  // the old file is intact
}

// The keys outside any section are saved before the first header, wherever they were
// read or written: the order of the sections is the one a saved file reads back with.
TEST_F(IniFileTest, TheKeysOutsideAnySectionComeFirst) {
  // "[]" and "[ ]" both name the unnamed section; its keys are saved before the first header, so
  // the reloaded file lists the sections in the same order, the unnamed one first.
  const char* const texts[] = {"[A]\nx=1\n[]\ny=2\n", "[A]\nx=1\n[ ]\ny=2\n[B]\nz=3\n"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    TIniFile ini;
    ini.LoadFromBytes(text);
    EXPECT_EQ(ini.Sections().value(0), QString());
    TIniFile saved;
    saved.LoadFromBytes(ini.ToBytes());
    EXPECT_EQ(saved.Sections(), ini.Sections());
    EXPECT_EQ(saved.ReadString(QString(), QStringLiteral("y")), QStringLiteral("2"));
  }
  // Without keys it is no section: a "[]" header is not written back.
  TIniFile empty;
  // A "[]" header with only a comment under it leaves no unnamed section.
  empty.LoadFromBytes("[A]\nx=1\n[]\n; nota\n");
  EXPECT_EQ(empty.Sections(), QStringList{QStringLiteral("A")});
  EXPECT_FALSE(empty.SectionExists(QString()));
  TIniFile ini;
  ini.WriteString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("1"));
  ini.WriteString(QString(), QStringLiteral("suelta"), QStringLiteral("2"));
  EXPECT_EQ(ini.Sections(), QStringList({QString(), QStringLiteral("A")}));
  // Written after a named section, the unnamed key still goes first, followed by a blank line.
  EXPECT_EQ(ini.ToText(), QStringLiteral("suelta=2\n\n[A]\nx=1\n"));
}

// A key that starts with a byte-order mark keeps it, also as the file's first line
// (where the file's own mark is read and dropped) and after a line break.
TEST_F(IniFileTest, AKeyThatStartsWithAByteOrderMarkReadsBack) {
  // U+FEFF as a key's first character: on the file's first line it sits where a file's own mark is
  // read and dropped, so the saved bytes must still read back with the key's mark.
  const QString mark(QChar(0xFEFF));
  TIniFile ini;
  ini.WriteString(QString(), mark + QStringLiteral("primera"), QStringLiteral("1"));
  ini.WriteString(QStringLiteral("S"), mark + QStringLiteral("otra"), QStringLiteral("2"));
  TIniFile saved;
  saved.LoadFromBytes(ini.ToBytes());
  EXPECT_EQ(saved.Keys(QString()), QStringList{mark + QStringLiteral("primera")});
  EXPECT_EQ(saved.Keys(QStringLiteral("S")), QStringList{mark + QStringLiteral("otra")});
}

TEST_F(IniFileTest, AFileTooLargeToBeOneIsRefusedUnread) {
  const QString path = dir.File(QStringLiteral("grande.ini"));
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A file one byte past 16 MiB; resize makes it without writing its content.
    ASSERT_TRUE(f.resize(16 * 1024 * 1024 + 1));
  }
  TIniFile ini;
  ini.WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v"));
  try {
    ini.Load(path);
    ADD_FAILURE() << "se esperaba un error";
  } catch (const EIniFileError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("No se puede leer el archivo de configuración «%1»: es demasiado "
                                          "grande (más de 16 MB)")
                               .arg(path));
  }
  // The failed load leaves the values already held untouched.
  EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("k")), QStringLiteral("v"));
}

TEST_F(IniFileTest, ValuesThatWouldNotReadBackAreRefused) {
  TIniFile ini;
  const QString s = QStringLiteral("S");
  // Each refused write is one that would not read back the same: a line break in the value, "=" in
  // the key, a key led by "[" or ";", "]" in a section name, or a NUL; none leaves a section
  // behind.
  EXPECT_THROW(ini.WriteString(s, QStringLiteral("k"), QStringLiteral("a\nb")), EIniFileError);
  EXPECT_THROW(ini.WriteString(s, QStringLiteral("k=1"), QStringLiteral("v")), EIniFileError);
  EXPECT_THROW(ini.WriteString(s, QStringLiteral("[k"), QStringLiteral("v")), EIniFileError);
  EXPECT_THROW(ini.WriteString(s, QStringLiteral(";k"), QStringLiteral("v")), EIniFileError);
  EXPECT_THROW(ini.WriteString(QStringLiteral("S]x"), QStringLiteral("k"), QStringLiteral("v")),
               EIniFileError);
  EXPECT_THROW(ini.WriteString(s, QStringLiteral("k"), QString(QChar(0))), EIniFileError);
  EXPECT_TRUE(ini.Sections().isEmpty());
}

TEST_F(IniFileTest, DamagedLinesArePassedOverToldOnceAndKeptAsComments) {
  struct Case {
    const char* name;
    QByteArray bytes;
    int line;
    const char* what;
    const char* savedAs;  // the damaged line in the saved file
  };
  // The NUL case passes its length, 14, because a QByteArray built from a char pointer stops at
  // the first NUL; an unclosed header turns the key under it into a comment too, yet as one
  // problem; text after a header keeps the header and comments out the text.
  const Case cases[] = {
      {"nul", QByteArray("[S]\nk=1\nj=a\0b\n", 14), 3, "contiene bytes nulos", ";j=ab"},
      {"open", QByteArray("[S]\nk=1\n[Sec\nj=2\n"), 3, "sin cerrar", ";[Sec\n;j=2"},
      {"garbage", QByteArray("[S]\nk=1\ngarbage\n"), 3, "línea no válida", ";garbage"},
      {"after", QByteArray("[S] basura\nk=1\n"), 1, "texto de más", "[S] ;basura"},
      {"cut", QByteArray("[S]\nk=1\nj=Matr\xC3"), 3, "mitad de una letra", ";j=Matr"},
      {"cutline", QByteArray("[S]\nk=1\nclav"), 3, "línea no válida", ";clav"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = Write(c.bytes, QString::fromUtf8(c.name) + QStringLiteral(".ini"));
    TIniFile ini(path);
    // The rest of the file is read; the damaged line is one problem naming its line.
    EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("k")), QStringLiteral("1"));
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("S"), QStringLiteral("j")));
    ASSERT_EQ(ini.Problems().size(), 1);
    EXPECT_TRUE(ini.Problems()[0].startsWith(QStringLiteral("línea %1: ").arg(c.line)))
        << ini.Problems()[0].toStdString();
    EXPECT_TRUE(ini.Problems()[0].contains(QString::fromUtf8(c.what))) << ini.Problems()[0].toStdString();
    // The report names the file between « and » and tells each problem once.
    const QString report = ini.ProblemsReport();
    EXPECT_TRUE(report.contains(QStringLiteral("«%1»").arg(path))) << report.toStdString();
    EXPECT_EQ(report.count(ini.Problems()[0]), 1);
    // Saved, the line stays as a comment: nothing is lost and it is not told again.
    ini.Save();
    EXPECT_TRUE(QString::fromUtf8(Read(path)).contains(QString::fromUtf8(c.savedAs))) << Read(path).data();
    const TIniFile again(path);
    EXPECT_TRUE(again.Problems().isEmpty()) << again.Problems().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(again.ToText(), ini.ToText());
  }
  EXPECT_TRUE(TIniFile(Write("[S]\nk=1\n", QStringLiteral("sana.ini"))).ProblemsReport().isEmpty());

  // A file that cannot be read at all raises and leaves the object as it was, so a
  // later Save cannot wipe it.
  TIniFile kept(Write("[S]\nk=1\n", QStringLiteral("good.ini")));
  try {
    // Loading a folder raises, and the file name and the values stay those of the earlier file.
    kept.Load(dir.Path());
    ADD_FAILURE() << "a folder loaded";
  } catch (const EIniFileError& e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("«%1»: es una carpeta").arg(dir.Path()))) << e.what();
  }
  EXPECT_EQ(kept.FileName(), dir.File(QStringLiteral("good.ini")));
  EXPECT_EQ(kept.ReadString(QStringLiteral("S"), QStringLiteral("k")), QStringLiteral("1"));

  // A file cut right after a complete pair is a valid prefix.
  const TIniFile ini(Write("[S]\nk=1\nj=Matr\xC3\xAD", QStringLiteral("prefix.ini")));
  EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("j")), QStringLiteral("Matrí"));
  EXPECT_TRUE(ini.Problems().isEmpty());
}

TEST_F(IniFileTest, WindowsFilesAreReadAsWindows1252AndSavedAsUtf8) {
  struct Case {
    QByteArray line;
    const char* value;
  };
  // The literals are split after each hex escape because an escape keeps taking hex digits, and
  // "a" and "c" are hex digits. The last two cases are byte sequences that are not valid UTF-8, so
  // they read as Windows-1252 letters.
  const Case cases[] = {
      {"Espa\xF1"
       "a",
       "España"},
      {"\x80 5, \x93"
       "cita\x94",
       "€ 5, “cita”"},
      {"Matr\xC3\xAD"
       "cula",
       "Matrícula"},       // a UTF-8 line among Windows ones stays UTF-8
      {"\xC0\xAF", "À¯"},  // bytes that are no UTF-8 form
      {"\xED\xA0\x80", "í\u00A0€"},
  };
  QByteArray bytes("[Empresa]\r\n");
  for (qsizetype i = 0; i < std::ssize(cases); ++i)
    bytes += "v" + QByteArray::number(i) + "=" + cases[i].line + "\r\n";
  // The last line ends in a byte that would open a two-byte UTF-8 letter; in a Windows-1252 file
  // it reads as "Ã", and no problem is told.
  bytes += "ultima=PE\xC3";  // cut at the end, but the file is Windows-1252: "PEÃ"
  const QString path = Write(bytes);
  TIniFile ini(path);
  for (qsizetype i = 0; i < std::ssize(cases); ++i) {
    EXPECT_EQ(ini.ReadString(QStringLiteral("Empresa"), QStringLiteral("v%1").arg(i)),
              QString::fromUtf8(cases[i].value));
  }
  EXPECT_EQ(ini.ReadString(QStringLiteral("Empresa"), QStringLiteral("ultima")), QString::fromUtf8("PEÃ"));
  EXPECT_TRUE(ini.Problems().isEmpty()) << ini.Problems().join(QLatin1Char('\n')).toStdString();
  ini.Save();
  const QByteArray saved = Read(path);
  // Saved, "ñ" is written as its two UTF-8 bytes and lines end with "\n" alone.
  EXPECT_TRUE(
      saved.contains("v0=Espa\xC3\xB1"
                     "a\n"))
      << saved.data();
  EXPECT_EQ(TIniFile(path).ToText(), ini.ToText());
}

// Comments belong to the key or header that follows them, which decides where each one goes when
// that key is deleted or its section erased.
TEST_F(IniFileTest, CommentsStayWhereTheyWereThroughARewrite) {
  TIniFile ini;
  ini.FromText(
      QStringLiteral("; Configuración\n"
                     "\n"
                     "# del programa\n"
                     "[INIT]   # inicio\n"
                     "; la empresa abierta\n"
                     "Empresa=BDEmpresa1\n"
                     "; ventana\n"
                     "MDI=1\n"
                     "Alto=10\n"
                     "; fin de INIT\n"
                     "\n"
                     "; bases\n"
                     "[BASES]\n"
                     "B1=Uno\n"
                     "; al final\n"));
  EXPECT_TRUE(ini.Problems().isEmpty());
  ini.WriteString(QStringLiteral("INIT"), QStringLiteral("Empresa"), QStringLiteral("BDEmpresa2"));
  // Deleting MDI passes "; ventana" to Alto, the next key; the new section goes at the end after a
  // blank line; the blank line under the first comment is not kept while the one before "; bases"
  // is.
  ini.DeleteKey(QStringLiteral("INIT"), QStringLiteral("MDI"));  // its comment goes to the next key
  ini.WriteString(QStringLiteral("Nueva"), QStringLiteral("k"), QStringLiteral("v"));
  EXPECT_EQ(ini.ToText(), QStringLiteral("; Configuración\n"
                                         "# del programa\n"
                                         "[INIT] # inicio\n"
                                         "; la empresa abierta\n"
                                         "Empresa=BDEmpresa2\n"
                                         "; ventana\n"
                                         "Alto=10\n"
                                         "; fin de INIT\n"
                                         "\n"
                                         "; bases\n"
                                         "[BASES]\n"
                                         "B1=Uno\n"
                                         "; al final\n"
                                         "\n"
                                         "[Nueva]\n"
                                         "k=v\n"));
  // An erased section goes with its comments.
  ini.EraseSection(QStringLiteral("bases"));
  ini.DeleteKey(QStringLiteral("INIT"), QStringLiteral("Alto"));  // the last key: comments close the section
  EXPECT_EQ(ini.ToText(),
            QStringLiteral("; Configuración\n# del programa\n[INIT] # inicio\n; la empresa abierta\n"
                           "Empresa=BDEmpresa2\n; ventana\n; fin de INIT\n\n[Nueva]\nk=v\n"));
}

TEST_F(IniFileTest, RepeatedKeysAndSectionsAreToldOnceAndTheFirstCounts) {
  TIniFile ini;
  // In "[A]", "X" repeats "x" on the third line; "[a]" on the seventh repeats "A" and merges into
  // it, where its "x" repeats the one on the second line and its "z" is added.
  ini.FromText(QStringLiteral("[A]\nx=1\nX=2\n\n[B]\ny=1\n[a]\nx=3\nz=4\n"), QStringLiteral("prog.ini"));
  EXPECT_EQ(ini.ReadString(QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("1"));
  EXPECT_EQ(ini.Keys(QStringLiteral("a")), (QStringList{QStringLiteral("x"), QStringLiteral("z")}));
  EXPECT_EQ(ini.Sections(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
  ASSERT_EQ(ini.Problems().size(), 3);
  EXPECT_TRUE(ini.Problems()[0].startsWith(QString::fromUtf8("línea 3: la clave «X»")));
  EXPECT_TRUE(ini.Problems()[1].startsWith(QString::fromUtf8("línea 7: la sección «a»")));
  EXPECT_TRUE(ini.Problems()[2].endsWith(QString::fromUtf8("vale la de la línea 2")));
  // The ignored repeats are kept as comments: read again, nothing more is told.
  const QString saved = ini.ToText();
  // The ignored repeats are saved as comments inside "A" and the merged "[a]" header is gone.
  EXPECT_EQ(saved, QStringLiteral("[A]\nx=1\n;x=3\nz=4\n;X=2\n\n[B]\ny=1\n"));
  TIniFile again;
  again.FromText(saved);
  EXPECT_TRUE(again.Problems().isEmpty());
}

TEST_F(IniFileTest, KeyPositionsFollowDeletesAndErases) {
  TIniFile ini;
  ini.FromText(QStringLiteral("[L]\nb1=1\nb2=2\nb3=3\n[X]\nk=1\n[Y]\nk=2\n"));
  // KeyCount matches the section name without regard to case; KeyAt gives an empty string past the
  // last key or for a missing section.
  EXPECT_EQ(ini.KeyCount(QStringLiteral("l")), 3);
  EXPECT_EQ(ini.KeyAt(QStringLiteral("L"), 2), QStringLiteral("b3"));
  EXPECT_EQ(ini.KeyAt(QStringLiteral("L"), 3), QString());
  EXPECT_EQ(ini.KeyAt(QStringLiteral("nada"), 0), QString());
  ini.DeleteKey(QStringLiteral("L"), QStringLiteral("B1"));
  // Positions close up after a delete: b3 moves from 2 to 1, and a new key takes the next position
  // after the last.
  EXPECT_EQ(ini.IndexOfKey(QStringLiteral("L"), QStringLiteral("B3")), 1);
  EXPECT_EQ(ini.IndexOfKey(QStringLiteral("L"), QStringLiteral("b1")), -1);
  EXPECT_EQ(ini.ReadString(QStringLiteral("L"), QStringLiteral("b3")), QStringLiteral("3"));
  ini.EraseSection(QStringLiteral("X"));
  EXPECT_EQ(ini.ReadString(QStringLiteral("Y"), QStringLiteral("k")), QStringLiteral("2"));
  ini.WriteString(QStringLiteral("L"), QStringLiteral("b4"), QStringLiteral("4"));
  EXPECT_EQ(ini.IndexOfKey(QStringLiteral("L"), QStringLiteral("b4")), 2);
  EXPECT_EQ(ini.KeyCount(QStringLiteral("L")), 3);
}

// Every prefix of the file, from empty to whole, is loaded; the cuts fall inside the two-byte "í"
// and "ñ" and the three-byte "€".
TEST_F(IniFileTest, EveryTruncationIsAPrefixOrAnError) {
  const QByteArray full("[Bases]\nPrimera=Matrículas ñ\nSegunda=€uros\n\n[Otra]\nk=v\n");
  for (qsizetype n = 0; n <= full.size(); ++n) {
    TIniFile ini;
    const QString path = Write(full.left(n), QStringLiteral("cut.ini"));
    try {
      // A load that raises is accepted; one that does not must yield only values that begin the
      // full file's values.
      ini.Load(path);
    } catch (const EIniFileError&) {
      continue;
    }
    // Whatever loaded is a prefix of the full file.
    const QString text = ini.ToText();
    const TIniFile whole(Write(full, QStringLiteral("whole.ini")));
    for (const QString& section : ini.Sections()) {
      for (const QString& key : ini.Keys(section)) {
        const QString value = ini.ReadString(section, key);
        EXPECT_TRUE(whole.ReadString(section, key).startsWith(value)) << n << ' ' << text.toStdString();
      }
    }
  }
}

}  // namespace
