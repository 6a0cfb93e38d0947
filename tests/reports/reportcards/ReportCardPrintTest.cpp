// The report functions of report cards, each with good and bad indexes, and the
// built-in report card read back from its PDF.
#include <gtest/gtest.h>

#include "platform/zul/TRecursosZUL.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportPrinter.h"
#include "reports/ReportText.h"
#include "reports/reportcards/ReportCardFunctions.h"
#include "tests/domain/SchoolFixture.h"
#include "tests/reports/InvoiceSample.h"

namespace {

// The report card functions are registered in the constructor and removed in the destructor, so
// each test sees them for its own duration only.
class ReportCardPrintTest : public SchoolFixture {
protected:
  ReportCardPrintTest() { ReportCardFunctions::Register(); }
  ~ReportCardPrintTest() override { ReportCardFunctions::Unregister(); }
};

TEST_F(ReportCardPrintTest, FunctionsDecodeDefinitionsAndGradesAndGiveNothingForBadIndexes) {
  // Def holds two braced groups: first the subconcepts, then the possible values. Plana is a
  // CRLF-separated list without braces. Nota holds the grades per subconcept, separated by "|".
  const QVariantMap row{{QStringLiteral("Def"), QStringLiteral("{Lectura|Escritura}{A|B|C}")},
                        {QStringLiteral("Plana"), QStringLiteral("Bien\r\nMal")},
                        {QStringLiteral("Nota"), QStringLiteral("Bien||Mal")},
                        {QStringLiteral("Corta"), QStringLiteral("A")}};
  // Only the master row is given. The report and the detail row are null, so every name resolves
  // against row.
  const TReportScope scope{nullptr, &row, nullptr};
  struct Case {
    const char* text;
    const char* expected;
  };
  // "Bien||Mal" splits into "Bien", "" and "Mal", so index 2 is "Mal", index 1 is empty and index
  // 3 is past the end. Subconcept indexes count from 0. Indexes that are too high or negative give
  // "". For Plana, with no braces, there are 0 subconcepts and the two lines count as possible
  // values.
  const Case cases[] = {
      {"[@NOTA_SUB_CANTIDAD:Def]", "2"},
      {"[@NOTA_SUB_CANTIDAD:Plana]", "0"},
      {"[@NOTA_SUB_CANTIDAD:'{a|b|c}{x}']", "3"},
      {"[@NOTA_SUB_NOMBRE:Def,1]", "Escritura"},
      {"[@NOTA_SUB_NOMBRE:<Def>, 0]", "Lectura"},
      {"[@NOTA_SUB_NOMBRE:Def,5]", ""},
      {"[@NOTA_SUB_NOMBRE:Def,-1]", ""},
      {"[@NOTA_SUB_NOMBRE:Def,<Uno>+1]", "Lectura"},  // an expression counts as 0
      {"[@NOTA_VALORES_CANTIDAD:Def]", "3"},
      {"[@NOTA_VALORES_CANTIDAD:Plana]", "2"},
      {"[@NOTA_VALORPOSIBLE:Def,2]", "C"},
      {"[@NOTA_VALORPOSIBLE:Def,3]", ""},
      {"[@NOTA_VALOR_SUBCONCEPTO:Nota,2]", "Mal"},
      {"[@NOTA_VALOR_SUBCONCEPTO:Nota,1]", ""},
      {"[@NOTA_VALOR_SUBCONCEPTO:Nota,3]", ""},
      {"[@NOTA:Def,Nota]", "Lectura = Bien\r\nEscritura = "},
      {"[@NOTA:Def,Corta]", "Lectura = A\r\nEscritura = "},
      {"[@NOTA:Plana,Nota]", "Bien||Mal"},  // no subconcepts: the grade as it stands
      {"[@NOTA:Def,NoExiste]", "Lectura = \r\nEscritura = "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ExpandReportText(QString::fromUtf8(c.text), scope), QString::fromUtf8(c.expected));
  }
}

TEST_F(ReportCardPrintTest, TheFunctionsAreDescribedInTheEnginesOrder) {
  QStringList names;
  // Each description must begin with the function's name followed by "(", as a call signature.
  for (const auto& f : ReportCardFunctions::Descriptions()) {
    names << f.name;
    EXPECT_TRUE(f.description.startsWith(f.name + QLatin1Char('('))) << f.description.toStdString();
  }
  EXPECT_EQ(names, (QStringList{QStringLiteral("NOTA_SUB_CANTIDAD"), QStringLiteral("NOTA_SUB_NOMBRE"),
                                QStringLiteral("NOTA_VALORES_CANTIDAD"), QStringLiteral("NOTA_VALORPOSIBLE"),
                                QStringLiteral("NOTA_VALOR_SUBCONCEPTO"), QStringLiteral("NOTA")}));
}

// One card is set up with two concepts and two enrolled students whose grades differ. A third
// student is graded on a second card, which the filter below leaves out.
TEST_F(ReportCardPrintTest, TheBuiltInCardPrintsAPagePerEnrolmentWithEveryConceptAndTheComments) {
  SetSampleCompany();
  const int centre = Centre();
  db.ExecuteSQL(QStringLiteral("UPDATE T20Centros SET NombreCentroT20='Sede Ruzafa'"));
  const int course = Course(centre);
  db.ExecuteSQL(QStringLiteral("UPDATE T03Cursos SET DescripcionT03='Primero de Primaria'"));
  const int group = Group(centre, course);
  db.ExecuteSQL(QStringLiteral("UPDATE T05Grupos SET NombreT05='Grupo Mañanas'"));
  const int card = ReportCard(course);
  // Concept 2 has an empty subconcept group, "{}", so its grade "Apto" is printed as it stands
  // instead of as a "Name = value" list.
  db.ExecuteSQL(QStringLiteral(
      "UPDATE T24BoletinesNotas SET DescrBoletinNotasT24='Primer trimestre', NombreConc1T24='Lengua', "
      "ValoresConc1T24='{Lectura|Escritura|Expresión oral}{Bien|Regular|Mal}', NombreConc2T24='Música', "
      "ValoresConc2T24='{}{Apto|No apto}'"));
  const QString names[] = {QStringLiteral("Alba Gil"), QStringLiteral("Bruno Sanz")};
  for (int i = 0; i < 2; ++i) {
    const int student = Student(centre);
    db.ExecuteSQL(QStringLiteral("UPDATE T01Alumnos SET NombreCompletoT01='%1' WHERE IDAlumnoT01=%2")
                      .arg(names[i])
                      .arg(student));
    const int enrolment = Enrolment(centre, group, student);
    db.ExecuteSQL(QStringLiteral("UPDATE T02Matriculas SET ComentariosT02='%1' WHERE IDMatriculaT02=%2")
                      .arg(i == 0 ? QStringLiteral("Muy participativa") : QString())
                      .arg(enrolment));
    const int grade = Grade(card, enrolment);
    // For the first student, "Bien||Regular" maps Lectura to Bien, Escritura to nothing and
    // Expresión oral to Regular. The second student's "Mal" fills only Lectura.
    db.ExecuteSQL(QStringLiteral("UPDATE T25NotasBoletin SET ValorConc1T25='%1', ValorConc2T25='Apto' WHERE "
                                 "IDNotasBoletinT25=%2")
                      .arg(i == 0 ? QStringLiteral("Bien||Regular") : QStringLiteral("Mal"))
                      .arg(grade));
  }
  Grade(ReportCard(course), Enrolment(centre, group, Student(centre)));  // another card: not printed

  const QString pdf = dir.File(QStringLiteral("boletin.pdf"));
  TRecursosZUL resources;
  // The where clause keeps only grades of this card, and the expected 2 matches its two
  // enrolments.
  EXPECT_EQ(PrintReportToPdf(db, resources, kBuiltInReportCardReport,
                             QStringLiteral("IDBoletinNotasT25=%1").arg(card), pdf),
            2);
  // The PDF text is split into pages on form feeds. ASSERT_GE stops the test before the first two
  // pages are indexed if fewer came out.
  const QStringList pages = PdfText(pdf).split(QLatin1Char('\f'));
  ASSERT_GE(pages.size(), 2);
  const auto expectAll = [](const QString& page, std::initializer_list<const char*> wanted) {
    for (const char* w : wanted)
      EXPECT_TRUE(page.contains(QString::fromUtf8(w))) << w << "\n" << qPrintable(page);
  };
  // "Página 1 de 1" on the first page shows that page numbers count per enrolment, not over the
  // whole report.
  expectAll(pages[0], {"Colegio Añil", "BOLETÍN DE NOTAS", "Primer trimestre", "Sede Ruzafa",
                       "Primero de Primaria", "Grupo Mañanas", "Alba Gil", "Lengua", "Lectura = Bien",
                       "Escritura =", "Expresión oral = Regular", "Música", "Apto", "Observaciones",
                       "Muy participativa", "Página 1 de 1"});
  expectAll(pages[1], {"Bruno Sanz", "Lectura = Mal", "Expresión oral ="});
  // The second student's comment is empty, so the Observaciones heading must not appear on that
  // page.
  EXPECT_FALSE(pages[1].contains(QStringLiteral("Observaciones")));
}

}  // namespace
