// The user manual's PDF: the one the build writes beside the programs, read back with
// pdftotext and pdfinfo, and lumamanual itself on small chapters of the test's own.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>

#include "tests/support/TempDir.h"

namespace {

// status holds lumamanual's exit code and err its standard error.
struct ManualRun {
  int status = -1;
  QString err;
};

// Waits up to a minute and keeps standard output only; a program that cannot start gives an empty
// string.
QString Output(const QString& program, const QStringList& args) {
  QProcess process;
  process.start(program, args);
  process.waitForFinished(60000);
  return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of each page, in order.
QStringList Pages(const QString& pdf) {
  // With "-" pdftotext writes to standard output and ends every page with a form feed, so the
  // split leaves an empty last entry, which is removed below.
  QStringList pages =
      Output(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).split(QLatin1Char('\f'));
  if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
  return pages;
}

int PageCount(const QString& pdf) {
  const QRegularExpression pages(QStringLiteral(R"(Pages:\s+(\d+))"));
  // Reads the "Pages: N" line of pdfinfo; no match gives 0.
  return pages.match(Output(QStringLiteral("pdfinfo"), {pdf})).captured(1).toInt();
}

// Words and line ends alike: a sentence may be wrapped anywhere.
QString Flat(const QString& text) { return text.simplified(); }

// The page the contents list gives each entry ("Title ....... 12").
QMap<QString, int> ContentsEntries(const QStringList& pages) {
  QMap<QString, int> entries;
  // A title, at least three dots, then a page number; the lazy title and the \s* around it keep
  // spaces out of the key, and a title listed twice keeps its later page.
  const QRegularExpression entry(QStringLiteral(R"(^\s*(.+?)\s*\.{3,}\s*(\d+)\s*$)"));
  for (const QString& page : pages) {
    for (const QString& line : page.split(QLatin1Char('\n'))) {
      const QRegularExpressionMatch m = entry.match(line);
      if (m.hasMatch()) entries.insert(m.captured(1), m.captured(2).toInt());
    }
  }
  return entries;
}

ManualRun RunManual(const QStringList& args, const QStringList& environment = {}) {
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const QString& pair : environment)
    env.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
  process.setProcessEnvironment(env);
  process.start(BinDir() + QStringLiteral("/lumamanual"), args);
  // Waits up to two minutes for the program.
  process.waitForFinished(120000);
  return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
}

void Write(const QString& path, const QString& text) {
  QFile file(path);
  // An ASSERT here returns from this helper only; the calling test carries on.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(text.toUtf8());
}

// The first line of a page of the body: its chapter's title when a chapter starts there.
QString FirstLine(const QString& page) { return page.trimmed().section(QLatin1Char('\n'), 0, 0).trimmed(); }

}  // namespace

TEST(ManualPdf, TheBuiltManualHoldsEveryChapterWhereTheContentsListSays) {
  const QString pdf = BinDir() + QStringLiteral("/ZULLumaresca2014.pdf");
  ASSERT_TRUE(QFile::exists(pdf));
  const QStringList pages = Pages(pdf);
  // pdfinfo's page count must equal the form-feed split, which makes the per-page indexes below
  // trustworthy.
  ASSERT_EQ(PageCount(pdf), pages.size());
  EXPECT_GE(pages.size(), 20);
  EXPECT_LE(pages.size(), 80);
  EXPECT_TRUE(pages.first().contains(QStringLiteral("Manual de usuario")));

  const QMap<QString, int> contents = ContentsEntries(pages);
  const char* chapters[] = {"Inicio",
                            "Bases de datos de empresa",
                            "Centros y fichas",
                            "Conceptos y facturación mensual",
                            "Cobros",
                            "Devoluciones y remesas SEPA",
                            "Boletines de notas y asistencia",
                            "Copias de seguridad",
                            "Importación",
                            "Opciones"};
  int previous = 0;
  for (const char* chapter : chapters) {
    const QString title = QString::fromUtf8(chapter);
    SCOPED_TRACE(title.toStdString());
    ASSERT_TRUE(contents.contains(title));
    const int page = contents.value(title);
    // Entries must rise strictly in the order of the chapters array.
    EXPECT_GT(page, previous);
    ASSERT_LE(page, pages.size());
    // The contents list counts pages from 1 while at() counts from 0, so a chapter's title must be
    // the first line of page - 1.
    EXPECT_EQ(FirstLine(pages.at(page - 1)), title);
    // The page's footer must give its own number and the total.
    EXPECT_TRUE(pages.at(page - 1).contains(QStringLiteral("Página %1 de %2").arg(page).arg(pages.size())));
    previous = page;
  }
  // No line is printed twice, at the foot of a page and again at the head of the next.
  for (int p = 3; p + 1 < pages.size(); ++p) {
    QStringList lines = pages.at(p).trimmed().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    lines.removeIf([](const QString& line) {
      return line.contains(QStringLiteral("Manual de usuario")) || line.startsWith(QStringLiteral("Página"));
    });
    if (lines.isEmpty()) continue;  // a page that holds a picture alone
    EXPECT_FALSE(pages.at(p + 1).split(QLatin1Char('\n')).contains(lines.last()))
        << p + 1 << ": " << lines.last().toStdString();
  }
  // Pages are joined and flattened so a sentence broken across lines or pages still matches.
  const QString text = Flat(pages.join(QLatin1Char(' ')));
  EXPECT_TRUE(text.contains(QStringLiteral(
      "Una base de datos recuperada nunca sustituye a la que existe: se guarda como un archivo nuevo")));
  EXPECT_TRUE(text.contains(QStringLiteral("Manual de la aplicación, que abre este manual")));
}

// Two chapters must give four pages: the title page, the contents, then one page for each chapter.
TEST(ManualPdf, ChaptersOfTheirOwnGiveTitleContentsAndOnePagePerChapter) {
  TempDir dir;
  QDir().mkpath(dir.File(QStringLiteral("img")));
  // A real image on disk for the picture reference; a missing one makes the run fail, as the last
  // test shows.
  QImage picture(40, 20, QImage::Format_RGB32);
  picture.fill(Qt::darkCyan);
  ASSERT_TRUE(picture.save(dir.File(QStringLiteral("img/ventana.png"))));
  Write(dir.File(QStringLiteral("01-uno.md")),
        QStringLiteral("# Primero\n\nUn párrafo **breve**, *en cursiva* y `de código`.\n\n## "
                       "Apartado\n\n![Ventana](img/ventana.png)\n"));
  Write(dir.File(QStringLiteral("02-dos.md")), QStringLiteral("# Segundo\n\n- uno\n- dos\n"));
  const QString pdf = dir.File(QStringLiteral("manual.pdf"));

  const ManualRun run =
      RunManual({QStringLiteral("--title"), QStringLiteral("Programa de prueba"), pdf,
                 dir.File(QStringLiteral("01-uno.md")), dir.File(QStringLiteral("02-dos.md"))});
  ASSERT_EQ(run.status, 0) << run.err.toStdString();
  const QStringList pages = Pages(pdf);
  ASSERT_EQ(pages.size(), 4);
  EXPECT_TRUE(pages.at(0).contains(QStringLiteral("Programa de prueba")));
  const QMap<QString, int> contents = ContentsEntries(pages);
  // A section heading is listed with the page of the chapter it falls in.
  EXPECT_EQ(contents.value(QStringLiteral("Primero")), 3);
  EXPECT_EQ(contents.value(QStringLiteral("Apartado")), 3);
  EXPECT_EQ(contents.value(QStringLiteral("Segundo")), 4);
  EXPECT_EQ(FirstLine(pages.at(3)), QStringLiteral("Segundo"));
  EXPECT_TRUE(pages.at(3).contains(QStringLiteral("Página 4 de 4")));
  // The second chapter's page holds none of the first's text, so each chapter starts a new page.
  EXPECT_FALSE(pages.at(3).contains(QStringLiteral("párrafo")));

  // A build given SOURCE_DATE_EPOCH writes the same bytes every time.
  const QString again = dir.File(QStringLiteral("otra-vez.pdf"));
  // Both runs get the same SOURCE_DATE_EPOCH, and the PDF's CreationDate must come from it, not
  // from the clock.
  const QStringList epoch = {QStringLiteral("SOURCE_DATE_EPOCH=1767225600")};
  // This run overwrites the PDF written above, from the first chapter only.
  ASSERT_EQ(RunManual({pdf, dir.File(QStringLiteral("01-uno.md"))}, epoch).status, 0);
  ASSERT_EQ(RunManual({again, dir.File(QStringLiteral("01-uno.md"))}, epoch).status, 0);
  QFile first(pdf), second(again);
  ASSERT_TRUE(first.open(QIODevice::ReadOnly) && second.open(QIODevice::ReadOnly));
  const QByteArray bytes = first.readAll();
  EXPECT_EQ(bytes, second.readAll());
  EXPECT_TRUE(bytes.contains("/CreationDate (D:20260101000000"));
}

TEST(ManualPdf, NoHeadingOrSingleLineIsLeftAloneAtAPageBreak) {
  // Sections after 1, 2, 3... lines of text: their headings and paragraphs come to
  // every place of a page.
  QString chapter = QStringLiteral("# Secciones\n\n");
  // The s % 7 filler lines, from 0 to 6 per section, shift each heading to a different place on
  // the page.
  const int sections = 40;
  for (int s = 1; s <= sections; ++s) {
    chapter += QStringLiteral("## Sección %1\n\nPrimera línea de la sección %1.\n\n").arg(s);
    // Two lines: split between pages, either would stand alone.
    chapter += QStringLiteral("Empieza el párrafo %1%2 y aquí termina el párrafo %1.\n\n")
                   .arg(s)
                   .arg(QStringLiteral(" con palabras que lo alargan hasta la línea siguiente").repeated(2));
    for (int line = 0; line < s % 7; ++line) chapter += QStringLiteral("Relleno.\n\n");
  }
  TempDir dir;
  Write(dir.File(QStringLiteral("01-secciones.md")), chapter);
  const QString pdf = dir.File(QStringLiteral("manual.pdf"));
  ASSERT_EQ(RunManual({pdf, dir.File(QStringLiteral("01-secciones.md"))}).status, 0);
  const QStringList pages = Pages(pdf);
  ASSERT_GT(pages.size(), 4);
  // The body starts at the first page whose first line is the chapter title, which skips the
  // contents page where "Secciones" also appears.
  int body = 0;
  while (body < pages.size() && FirstLine(pages.at(body)) != QStringLiteral("Secciones")) ++body;
  for (int s = 1; s <= sections; ++s) {
    SCOPED_TRACE(s);
    // The heading is matched with its newline and the paragraph start with a trailing space, so
    // section 1 does not match section 10.
    const QString heading = QStringLiteral("Sección %1\n").arg(s);
    const QString text = QStringLiteral("Primera línea de la sección %1.").arg(s);
    int headingPage = -1, textPage = -1;
    for (int p = body; p < pages.size(); ++p) {
      // The last page holding the text wins, so text found on two pages is caught by the equality
      // checks below.
      if (pages.at(p).contains(heading)) headingPage = p;
      if (pages.at(p).contains(text)) textPage = p;
    }
    int startPage = -1, endPage = -1;
    for (int p = body; p < pages.size(); ++p) {
      if (Flat(pages.at(p)).contains(QStringLiteral("Empieza el párrafo %1 ").arg(s))) startPage = p;
      if (Flat(pages.at(p)).contains(QStringLiteral("termina el párrafo %1.").arg(s))) endPage = p;
    }
    EXPECT_NE(headingPage, -1);
    // A heading must share its page with its first line, and each two-line paragraph must start
    // and end on one page.
    EXPECT_EQ(headingPage, textPage);
    EXPECT_NE(startPage, -1);
    EXPECT_EQ(startPage, endPage);
  }
}

// Every failing case must exit with its status, name the culprit in standard error, and leave no
// PDF behind.
TEST(ManualPdf, WhatCannotBeReadOrWrittenIsRefusedByNameAndLeavesNoFile) {
  TempDir dir;
  Write(dir.File(QStringLiteral("bien.md")), QStringLiteral("# Bien\n\nTexto.\n"));
  Write(dir.File(QStringLiteral("sin-imagen.md")), QStringLiteral("# Mal\n\n![Falta](img/no-existe.png)\n"));
  const QString pdf = dir.File(QStringLiteral("manual.pdf"));
  const struct {
    const char* name;
    QStringList args;
    int status;
    QString message;
  } cases[] = {
      {"missing chapter",
       {pdf, dir.File(QStringLiteral("bien.md")), dir.File(QStringLiteral("falta.md"))},
       1,
       QStringLiteral("No se encuentra el archivo: ") + dir.File(QStringLiteral("falta.md"))},
      {"missing picture",
       {pdf, dir.File(QStringLiteral("sin-imagen.md"))},
       1,
       QStringLiteral("No se encuentra la imagen: ") +
           QDir(dir.Path()).absoluteFilePath(QStringLiteral("img/no-existe.png"))},
      {"output folder missing",
       {dir.File(QStringLiteral("no/existe/manual.pdf")), dir.File(QStringLiteral("bien.md"))},
       1,
       QStringLiteral("No se puede escribir el archivo: ") +
           dir.File(QStringLiteral("no/existe/manual.pdf"))},
      {"no chapter", {pdf}, 2, QStringLiteral("Uso: lumamanual")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ManualRun run = RunManual(c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
    // All cases share one output path, so a PDF left by any case fails this check.
    EXPECT_FALSE(QFile::exists(pdf));
  }
}
