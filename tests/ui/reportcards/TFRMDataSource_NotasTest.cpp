// "Lista de Valores" and the class "MATRICULAS_MODIFICA_NOTAS" behind it: the lists in
// their memos and counts, the length check that keeps the window open, and the three
// parameters the class exchanges.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>

#include "domain/reportcards/GradeCodec.h"
#include "domain/reportcards/GradeSource.h"
#include "platform/core/Exceptions.h"
#include "platform/zul/windows/ModalRunner.h"
#include "tests/support/FindChild.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ScriptedDialogs.h"
#include "ui/reportcards/TFRMDataSource_Notas.h"

namespace {

TEST(TFRMDataSource_NotasTest, ShowsTheListsOneItemPerLineWithTheirCounts) {
  // The window takes the subconcepts and the values as two lists, plus an operation name. Each
  // memo shows one item per line.
  TFRMDataSource_Notas window({{QStringLiteral("Lectura"), QStringLiteral("Escritura")},
                               {QStringLiteral("Bien"), QStringLiteral("Regular"), QStringLiteral("Mal")}},
                              QStringLiteral("MODIFICA_NOTAS"));
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Lista de Valores"));
  EXPECT_EQ(Child<QPlainTextEdit>(window, "mSubconceptos")->toPlainText(),
            QStringLiteral("Lectura\nEscritura"));
  EXPECT_EQ(Child<QLabel>(window, "lblNumSubconceptos")->text(), QStringLiteral("2 concepto/s"));
  EXPECT_EQ(Child<QLabel>(window, "lblNumValores")->text(), QStringLiteral("3 valor/es"));
  Child<QPlainTextEdit>(window, "mValores")->setPlainText(QStringLiteral("Apto\nNo apto\n"));
  // The count follows edits and ignores the trailing empty line: "Apto\nNo apto\n" counts two.
  EXPECT_EQ(Child<QLabel>(window, "lblNumValores")->text(), QStringLiteral("2 valor/es"));
  EXPECT_EQ(window.Definition().valores, (QStringList{QStringLiteral("Apto"), QStringLiteral("No apto")}));
}

TEST(TFRMDataSource_NotasTest, APlainListWrittenAsAGradeShowsOneValuePerLine) {
  // A plain bar-joined list decodes as values with no subconcepts, so encoding it again gives an
  // empty first brace.
  TFRMDataSource_Notas window(GradeCodec::DecodificaValoresConcepto(QStringLiteral("Notable|Excelente")),
                              QStringLiteral("MODIFICA_NOTAS"));
  EXPECT_EQ(Child<QPlainTextEdit>(window, "mValores")->toPlainText(), QStringLiteral("Notable\nExcelente"));
  EXPECT_EQ(Child<QLabel>(window, "lblNumValores")->text(), QStringLiteral("2 valor/es"));
  EXPECT_EQ(GradeCodec::EncodeDefinition(window.Definition()), QStringLiteral("{}{Notable|Excelente}"));
}

TEST(TFRMDataSource_NotasTest, ATooLongDefinitionIsRefusedAndTheWindowStays) {
  ScriptedDialogs::Scope dialogs;
  TFRMDataSource_Notas window({{}, {}}, QStringLiteral("PRMFIELDVALUE"));
  // 252 characters give a "Demasiado largo" error and the window is not accepted; 251 characters
  // are accepted.
  Child<QPlainTextEdit>(window, "mValores")->setPlainText(QString(252, QLatin1Char('x')));
  window.Aceptar();
  EXPECT_NE(window.result(), QDialog::Accepted);
  ASSERT_EQ(dialogs->errors.size(), 1);
  EXPECT_TRUE(dialogs->errors[0].contains(QStringLiteral("Demasiado largo")));
  Child<QPlainTextEdit>(window, "mValores")->setPlainText(QString(251, QLatin1Char('x')));
  window.Aceptar();
  EXPECT_EQ(window.result(), QDialog::Accepted);
}

TEST(TFRMDataSource_NotasTest, TheClassExchangesTheDefinitionAndEachListAndKeepsThemWhenTooLong) {
  TZULDS_Notas source;
  // PRMFIELDVALUE holds the encoded definition, MODIFICA_NOTAS the values alone and
  // modifica_conceptos the subconcepts. Setting the definition by lines gives {}{A|B|C}.
  source.DeclareParams();
  source.SetParam(QStringLiteral("PRMFIELDVALUE"), QStringLiteral("A\nB\nC"));
  EXPECT_EQ(source.GetParam(QStringLiteral("PRMFIELDVALUE")).toString(), QStringLiteral("{}{A|B|C}"));
  EXPECT_EQ(source.GetParam(QStringLiteral("MODIFICA_NOTAS")).toString(), QStringLiteral("A|B|C"));
  // The subconcepts' name works here written in lower case.
  source.SetParam(QStringLiteral("modifica_conceptos"), QStringLiteral("x|y"));
  EXPECT_EQ(source.GetParam(QStringLiteral("PRMFIELDVALUE")).toString(), QStringLiteral("{x|y}{A|B|C}"));
  // A 260-character value list throws and leaves the stored values as they were.
  EXPECT_THROW(source.SetParam(QStringLiteral("MODIFICA_NOTAS"), QString(260, QLatin1Char('v'))), Exception);
  EXPECT_EQ(source.GetParam(QStringLiteral("MODIFICA_NOTAS")).toString(), QStringLiteral("A|B|C"));

  // Edited in the window: OK keeps what the window holds, a cancel nothing.
  QString operation;
  // This editor takes the place of the window. It records the operation, replaces the values with
  // Apto and answers OK. EditOperation keeps that edit and leaves the subconcepts as they were.
  Seam<TGradesEditor>::Scoped editor(GradesEditorSeam(), [&](GradeCodec::TDefinition& d, const QString& op) {
    operation = op;
    d.valores = {QStringLiteral("Apto")};
    return kZULModalOk;
  });
  EXPECT_EQ(source.EditOperation(QStringLiteral("MODIFICA_NOTAS")), kZULModalOk);
  EXPECT_EQ(operation, QStringLiteral("MODIFICA_NOTAS"));
  EXPECT_EQ(source.GetParam(QStringLiteral("PRMFIELDVALUE")).toString(), QStringLiteral("{x|y}{Apto}"));

  // Registration makes the class creatable by a name written in mixed case. After unregistering,
  // the upper-case name is no longer known.
  GradeSource::RegisterGrades();
  std::unique_ptr<TCustomZULDataSourceAbstract> created(
      ZULDataSource_Create(QStringLiteral("Matriculas_Modifica_Notas"), nullptr));
  EXPECT_NE(dynamic_cast<TZULDS_Notas*>(created.get()), nullptr);
  GradeSource::UnregisterGrades();
  EXPECT_FALSE(ZULDataSource_IsRegistered(QStringLiteral("MATRICULAS_MODIFICA_NOTAS")));
}

}  // namespace
