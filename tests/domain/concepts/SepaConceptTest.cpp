// The remittance piece of an invoice line laid out by its template.
#include <gtest/gtest.h>

#include "domain/concepts/SepaConcept.h"
#include "tests/support/QtPrinters.h"

namespace {

using SepaConcept::FormateaConceptoSEPA;

// "v1".."v20", the value of each placeholder named after its position.
QStringList NumberedValues() {
  QStringList values;
  for (int i = 1; i <= 20; ++i) values << QStringLiteral("v%1").arg(i);
  return values;
}

// Placeholder i takes values[i]. Writing it twice checks that every occurrence is replaced, and
// the upper-case pass checks that letter case is ignored.
TEST(SepaConceptTest, EveryPlaceholderTakesItsValueInAnyLetterCase) {
  const QStringList& placeholders = SepaConcept::Placeholders();
  // The 20 placeholders line up one to one with the 20 values that NumberedValues gives.
  ASSERT_EQ(placeholders.size(), 20);
  EXPECT_EQ(placeholders.first(), QStringLiteral("{fra_numero_factura}"));
  EXPECT_EQ(placeholders.last(), QStringLiteral("{importe_total}"));
  for (qsizetype i = 0; i < placeholders.size(); ++i) {
    const QString value = QStringLiteral("v%1").arg(i + 1);
    for (const QString& written : {placeholders[i], placeholders[i].toUpper()}) {
      const auto result = FormateaConceptoSEPA(
          true, QStringLiteral("<") + written + QStringLiteral(">") + written, NumberedValues());
      EXPECT_EQ(result.text, QStringLiteral("<") + value + QStringLiteral(">") + value)
          << qPrintable(written);
      EXPECT_EQ(result.error, QString()) << qPrintable(written);
    }
  }
}

// Text inside [ ] is kept, without the brackets, only when firstLine is true. Otherwise it is
// dropped.
TEST(SepaConceptTest, BracketedPartsOnlyInTheFirstLinesPiece) {
  struct Case {
    bool firstLine;
    const char* templateText;
    const char* expected;
  };
  // {concepto} is the 14th placeholder, so it takes v14, and {fra_numero_factura} takes v1.
  const Case cases[] = {
      {true, "{fra_numero_factura}[ {concepto}]", "v1 v14"},
      {false, "{fra_numero_factura}[ {concepto}]", "v1"},
      {true, "[Fra {fra_numero_factura}: ]{concepto} ", "Fra v1: v14 "},
      {false, "[Fra {fra_numero_factura}: ]{concepto} ", "v14 "},
      {false, "a]b[c", "ab"},  // a "]" closes nothing; what follows "[" is dropped
      {true, "[x", "x"},
  };
  for (const Case& c : cases) {
    const auto result =
        FormateaConceptoSEPA(c.firstLine, QString::fromUtf8(c.templateText), NumberedValues());
    EXPECT_EQ(result.text, QString::fromUtf8(c.expected)) << c.templateText << " " << c.firstLine;
    EXPECT_EQ(result.error, QString()) << c.templateText;
  }
}

// Positions count from 1 in the expanded text. In "v14 {precio}" the "{" is the 5th character and
// the "}" the 12th. Each finding adds its own sentence, ending in a space.
TEST(SepaConceptTest, LeftOverBracesAreReportedAtTheirPositionInTheExpandedText) {
  struct Case {
    const char* templateText;
    const char* text;
    const char* error;
  };
  // Only the first "{" and the first "}" are reported, "{" first. In "{ {x} {", the braces at 3
  // and 7 go unreported. Unknown names such as {x} or {Concepto} are left as written.
  const Case cases[] = {
      {"{concepto} {precio}", "v14 {precio}",
       "Encontrado un carácter \"{\" en la posición 5. Encontrado un carácter \"}\" en la posición 12. "},
      {"{fra_anyo} }", "v5 }", "Encontrado un carácter \"}\" en la posición 4. "},
      {"{ {x} {", "{ {x} {",
       "Encontrado un carácter \"{\" en la posición 1. "
       "Encontrado un carácter \"}\" en la posición 5. "},
      {"{Concepto", "{Concepto", "Encontrado un carácter \"{\" en la posición 1. "},
      {"a}", "a}", "Encontrado un carácter \"}\" en la posición 2. "},
  };
  for (const Case& c : cases) {
    const auto result = FormateaConceptoSEPA(true, QString::fromUtf8(c.templateText), NumberedValues());
    EXPECT_EQ(result.text, QString::fromUtf8(c.text)) << c.templateText;
    EXPECT_EQ(result.error, QString::fromUtf8(c.error)) << c.templateText;
  }
}

// Placeholders are replaced one at a time in list order. {concepto}'s value brings in
// {IMPORTE_TOTAL}, which comes later in the list and becomes v20, and {fra_anyo}, which comes
// earlier and stays. In "v20/{fra_anyo}" the braces sit at 5 and 14.
TEST(SepaConceptTest, AValuePutInIsExpandedByTheLaterPlaceholdersOnly) {
  QStringList values = NumberedValues();
  values[13] = QStringLiteral("{IMPORTE_TOTAL}/{fra_anyo}");  // {concepto}'s value
  const auto result = FormateaConceptoSEPA(true, QStringLiteral("{concepto}"), values);
  EXPECT_EQ(result.text, QStringLiteral("v20/{fra_anyo}"));
  EXPECT_EQ(result.error, QStringLiteral("Encontrado un carácter \"{\" en la posición 5. "
                                         "Encontrado un carácter \"}\" en la posición 14. "));
}

// With only one value given, {concepto}, the 14th placeholder, finds no value and becomes empty.
TEST(SepaConceptTest, MissingValuesAreEmpty) {
  EXPECT_EQ(FormateaConceptoSEPA(true, QStringLiteral("a{concepto}b"), {QStringLiteral("57")}).text,
            QStringLiteral("ab"));
}

}  // namespace
