// The concept-text editor's placeholders and their insertion, and the data-source
// class "TEXTO_CONCEPTO" through which the framework's forms reach it.
#include <gtest/gtest.h>

#include <memory>

#include "domain/concepts/ConceptTextEditor.h"
#include "domain/concepts/ConceptTextSource.h"
#include "tests/support/QtPrinters.h"

namespace {

using ConceptTextEditor::InsertField;

// Entries alternate. Index 2(n−1) is month n's entry and the next index is that month's year, for
// n from 1 to 12, which makes 24 in all.
TEST(ConceptTextEditorTest, TheMenuOffersTwelveMonthsAndTheirYears) {
  const QStringList& entries = ConceptTextEditor::MenuEntries();
  ASSERT_EQ(entries.size(), 24);
  EXPECT_EQ(entries[0], QStringLiteral("[MES1] Primer mes (en función del mes de los conceptos)"));
  EXPECT_EQ(entries[23], QStringLiteral("[AÑO12] Año del Duodécimo mes"));
  for (int i = 0; i < 12; ++i) {
    // Placeholder must return the bracketed name that each entry starts with.
    EXPECT_EQ(ConceptTextEditor::Placeholder(entries[2 * i]), QStringLiteral("[MES%1]").arg(i + 1));
    EXPECT_EQ(ConceptTextEditor::Placeholder(entries[2 * i + 1]), QStringLiteral("[AÑO%1]").arg(i + 1));
  }
}

TEST(ConceptTextEditorTest, InsertionAtTheCaretWithinEightyCharacters) {
  struct Case {
    QString text;
    int selStart, selLength;
    QString expected;
    int caret;
  };
  // 78 characters leave room for exactly two more before the 80-character limit.
  const QString text78 = QString(78, u'x');
  // In the last case 78 + 6 = 84 characters are cut back to 80 from the end. The tail loses 4 x's
  // (68 becomes 64), and the caret stays just after the field, at 10 + 6 = 16.
  const Case cases[] = {
      {QStringLiteral("Cuota "), 6, 0, QStringLiteral("Cuota [MES1]"), 12},
      {QStringLiteral("Cuota de "), 0, 0, QStringLiteral("[MES1]Cuota de "), 6},
      {QStringLiteral("Cuota XX fin"), 6, 2, QStringLiteral("Cuota [MES1] fin"), 12},  // the selection goes
      {QStringLiteral("Cuota X fin"), 6, 1, QStringLiteral("Cuota [MES1]X fin"), 12},  // one character stays
      {text78, 78, 0, text78 + QStringLiteral("[M"), 80},                              // cut at 80
      {text78, 10, 0, QString(10, u'x') + QStringLiteral("[MES1]") + QString(64, u'x'), 16},
  };
  for (const Case& c : cases) {
    const auto result = InsertField(c.text, c.selStart, c.selLength, QStringLiteral("[MES1]"));
    EXPECT_EQ(result.text, c.expected) << qPrintable(c.text);
    EXPECT_EQ(result.caret, c.caret) << qPrintable(c.text);
  }
  // Vista fills the text for November 2014, so [MES3] and [AÑO3] become the month two after it and
  // its year: January 2015.
  EXPECT_EQ(ConceptTextEditor::Vista(2014, 11, QString::fromUtf8("[MES3] [AÑO3]")),
            QStringLiteral("Enero 2015"));
}

class ConceptTextSourceTest : public ::testing::Test {
protected:
  // Registering in the constructor and unregistering in the destructor keep one test's
  // registration from reaching another.
  ConceptTextSourceTest() { ConceptTextSource::RegisterConceptText(); }
  ~ConceptTextSourceTest() override { ConceptTextSource::UnregisterConceptText(); }
};

TEST_F(ConceptTextSourceTest, TheClassIsMadeByItsNameInAnyLetterCase) {
  EXPECT_TRUE(ZULDataSource_IsRegistered(QStringLiteral("texto_concepto")));
  QObject owner;
  // The class name is looked up regardless of letter case. The new source is parented to owner,
  // which deletes it when the test ends.
  TCustomZULDataSourceAbstract* source = ZULDataSource_Create(QStringLiteral("Texto_Concepto"), &owner);
  ASSERT_NE(qobject_cast<TZULDS_TextoConcepto*>(source), nullptr);
  EXPECT_EQ(source->parent(), &owner);
  // An unregistered name yields nullptr.
  EXPECT_EQ(ZULDataSource_Create(QStringLiteral("OTRA_CLASE"), &owner), nullptr);
  ConceptTextSource::UnregisterConceptText();
  EXPECT_FALSE(ZULDataSource_IsRegistered(QStringLiteral("TEXTO_CONCEPTO")));
}

TEST_F(ConceptTextSourceTest, TheTextGoesThroughTheFieldValueAndTheEditor) {
  TZULDS_TextoConcepto source;
  source.DeclareParams();
  EXPECT_TRUE(source.ParamExists(QStringLiteral("PRMFIELDVALUE")));
  source.SetParam(QStringLiteral("prmfieldvalue"), QStringLiteral("Cuota "));
  EXPECT_EQ(source.Text(), QStringLiteral("Cuota "));
  source.SetParam(QStringLiteral("OTRO"), 5);
  EXPECT_EQ(source.GetParam(QStringLiteral("OTRO")).toInt(), 5);

  EXPECT_EQ(source.Edit(), kZULModalCancel);  // no editor plugged: nothing changes
  // Cancel runs first, and its added text must not reach the field. Only the OK run leaves one
  // [MES1] in it, as the last check shows.
  for (const int result : {kZULModalCancel, kZULModalOk}) {
    // Scoped plugs this lambda in as the editor for one iteration only.
    Seam<TTextoConceptoEditor>::Scoped editor(ConceptTextEditorSeam(), [result](QString& text) {
      text += QStringLiteral("[MES1]");
      return result;
    });
    EXPECT_EQ(source.Edit(), result);
  }
  EXPECT_EQ(source.GetParam(QStringLiteral("PRMFIELDVALUE")).toString(), QStringLiteral("Cuota [MES1]"));
}

}  // namespace
