// Report cards: the concept and grade codec, the card and grade locks, the grade rows
// of a new card and the grade form's selectors.
#include <gtest/gtest.h>

#include <memory>

#include "domain/dispatch/DataObjects.h"
#include "domain/dispatch/ProcessCores.h"
#include "domain/reportcards/GradeCodec.h"
#include "domain/reportcards/GradeTree.h"
#include "domain/reportcards/ReportCardRules.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Variants.h"
#include "platform/zul/TDBGrid.h"
#include "platform/zul/TField.h"
#include "platform/zul/TQuerySQL.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/TZULForm.h"
#include "tests/domain/SchoolFixture.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

using GradeCodec::TDefinition;

// Turns UTF-8 literals into a QStringList and keeps empty strings as items, which the codec cases
// need.
QStringList L(std::initializer_list<const char*> items) {
  QStringList list;
  for (const char* item : items) list << QString::fromUtf8(item);
  return list;
}

TEST(GradeCodecTest, DefinitionsComeBackAsTheyWereEncoded) {
  // Each definition is {subconceptos, valores}; every case is encoded and decoded again and must
  // come back unchanged.
  const TDefinition cases[] = {
      {{}, L({"Suspenso", "Aprobado", "Notable"})},
      {L({"Lectura", "Escritura"}), L({"Bien", "Mal"})},
      {L({"", "Oral", ""}), L({"A", "", "C", ""})},  // empty items, a trailing one too
      {{}, {}},
  };
  for (const TDefinition& c : cases) {
    const QString encoded = GradeCodec::EncodeDefinition(c);
    SCOPED_TRACE(encoded.toStdString());
    const TDefinition back = GradeCodec::DecodificaValoresConcepto(encoded);
    EXPECT_EQ(back.subconceptos, c.subconceptos);
    EXPECT_EQ(back.valores, c.valores);
  }
  // The encoded form is two braced groups whose items are separated by "|": the subconcepts first,
  // then the values.
  EXPECT_EQ(GradeCodec::EncodeDefinition({L({"Lectura", "Escritura"}), L({"A", "B", "C"})}),
            QStringLiteral("{Lectura|Escritura}{A|B|C}"));
}

TEST(GradeCodecTest, DecodesTheBracedAndThePlainForms) {
  struct Case {
    const char* text;
    QStringList subconceptos, valores;
  };
  const Case cases[] = {
      {"  {a|b}  {x|y}", L({"a", "b"}), L({"x", "y"})},
      {"{}{x}", {}, L({"x"})},
      {"Suspenso\r\nAprobado\r\nNotable\r\n", {}, L({"Suspenso", "Aprobado", "Notable"})},
      {"{a|b}sin valores", {}, L({"{a|b}sin valores"})},  // no second pair: plain lines
      {"{sin cierre", {}, L({"{sin cierre"})},
      // A list typed as grades are shown: one value each, not one value "Notable|Excelente".
      {"Notable|Excelente\nBien", {}, L({"Notable", "Excelente", "Bien"})},
      {"", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const TDefinition d = GradeCodec::DecodificaValoresConcepto(QString::fromUtf8(c.text));
    EXPECT_EQ(d.subconceptos, c.subconceptos);
    EXPECT_EQ(d.valores, c.valores);
  }
  // A plain definition is written back in the braced form.
  EXPECT_EQ(GradeCodec::EncodeDefinition(GradeCodec::DecodificaValoresConcepto(QStringLiteral("A\nB\nC"))),
            QStringLiteral("{}{A|B|C}"));
  EXPECT_EQ(GradeCodec::EncodeDefinition(
                GradeCodec::DecodificaValoresConcepto(QStringLiteral("Notable|Excelente"))),
            QStringLiteral("{}{Notable|Excelente}"));
}

TEST(GradeCodecTest, ItemsLoseTheSeparatorsAndGradesKeepEveryItem) {
  // The characters "|", "=", "{" and "}" are removed from items and spaces are kept: "a|b=c"
  // becomes "abc", "{x}" becomes "x", and " y " stays as it is.
  EXPECT_EQ(GradeCodec::EncodeDefinition({L({"a|b=c"}), L({"{x}", " y "})}), QStringLiteral("{abc}{x| y }"));
  const QStringList grades[] = {L({"A", "", "C"}), L({"A", ""}), L({"", ""}), L({"Bien"})};
  for (const QStringList& grade : grades) {
    // Empty items survive the round trip, including trailing ones, so a grade like {"A", ""} keeps
    // both of its items.
    EXPECT_EQ(GradeCodec::DecodeGrade(GradeCodec::EncodeGrade(grade)), grade);
  }
  // The separators are removed from each item and the items are then joined with "|": "A|B"
  // becomes "AB" and "C=" becomes "C", giving "AB|C".
  EXPECT_EQ(GradeCodec::EncodeGrade(L({"A|B", "C="})), QStringLiteral("AB|C"));
}

TEST(GradeCodecTest, An255CharacterEncodingIsTheLongestKept) {
  // "{}{" + values + "}" has four characters more than the values.
  const TDefinition longest{{}, {QString(251, QLatin1Char('x'))}};
  EXPECT_NO_THROW(GradeCodec::ExigeLargo(longest));
  // 250 characters, a "|" and "y" make 252 characters of values, plus 4 gives 256, so this
  // definition is refused.
  const TDefinition tooLong{{}, {QString(250, QLatin1Char('x')), QStringLiteral("y")}};
  QString message;
  try {
    GradeCodec::ExigeLargo(tooLong);
  } catch (const Exception& e) {
    message = e.Message();
  }
  // If ExigeLargo did not throw, message stays empty and both of these checks fail.
  EXPECT_TRUE(message.startsWith(QStringLiteral("Demasiado largo\n\n"))) << message.toStdString();
  EXPECT_TRUE(message.endsWith(QStringLiteral("(256 caracteres codificados)"))) << message.toStdString();
}

class ReportCardsTest : public SchoolFixture {
protected:
  // Every test works in one current centre with one course and one group; each case makes its own
  // cards and enrolments on top of these.
  ReportCardsTest() {
    centre = Centre();
    WorkInCentre(centre);
    course = Course(centre);
    group = Group(centre, course);
  }
  // Sets the lock flag directly through SQL, without going through the rules, so tests can start
  // from a card that is already locked.
  void Lock(int card) {
    db.ExecuteSQL(QStringLiteral("UPDATE T24BoletinesNotas SET BloqueadoT24=TRUE WHERE IDBoletinNotasT24=%1")
                      .arg(card));
  }
  // Starts editing the grade row through a grades query; the rules' message or empty.
  QString EditGrade(int grade) {
    // The query is opened with the grades data object so that Edit runs the rules for grade rows.
    auto query =
        OpenQuery(QStringLiteral("SELECT * FROM T25NotasBoletin WHERE IDNotasBoletinT25=%1").arg(grade),
                  DataObjects::kNotasBoletin);
    return MessageOf([&] { query->DataSet()->Edit(); });
  }
  // Runs a process core as lumatool does; its report lines, or its error.
  QStringList RunCore(const char* name, const QVariantMap& arguments) {
    QStringList lines;
    TProcessRun run{&db, arguments, [&](const QStringList& report) { lines << report; }};
    const QString error = MessageOf([&] { ProcessCores::Find(QString::fromLatin1(name))->body(run); });
    return error.isEmpty() ? lines : QStringList{error};
  }
  QVariant CardField(int card, const char* field) {
    return Field(QStringLiteral("T24BoletinesNotas"), QString::fromLatin1(field),
                 QStringLiteral("IDBoletinNotasT24"), card);
  }
  int centre = 0, course = 0, group = 0;
};

TEST_F(ReportCardsTest, GradesChangeOnlyOnAnUnlockedCardOfAnActiveEnrolment) {
  const QString locked =
      QStringLiteral("El boletín de notas está BLOQUEADO, no puede modificar la información");
  const QString inactive = QStringLiteral("La matrícula no está activa, no puede realizar cambios");
  struct Case {
    const char* name;
    bool lockCard;
    bool activeEnrolment;
    bool enrolmentExists;
    QString message;
  };
  const Case cases[] = {
      {"modificable", false, true, true, QString()},
      {"bloqueado", true, true, true, locked},
      {"matrícula inactiva", false, false, true, inactive},
      {"matrícula inexistente", false, true, false, inactive},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a new card and enrolment, so a lock set in one case does not affect the next.
    const int card = ReportCard(course);
    const int enrolment = Enrolment(centre, group, Student(centre), c.activeEnrolment);
    if (c.lockCard) Lock(card);
    // Adding 1000 to the id points the grade at an enrolment that does not exist, which gets the
    // same message as an inactive enrolment.
    const int grade = Grade(card, c.enrolmentExists ? enrolment : enrolment + 1000);
    EXPECT_EQ(EditGrade(grade), c.message);
  }
}

TEST_F(ReportCardsTest, ALockedCardCannotBeEditedAndItsGradesGoWithIt) {
  const int card = ReportCard(course);
  Grade(card, Enrolment(centre, group, Student(centre)));
  Lock(card);
  auto cards = OpenQuery(QStringLiteral("SELECT * FROM T24BoletinesNotas"), DataObjects::kBoletines);
  EXPECT_EQ(MessageOf([&] { cards->DataSet()->Edit(); }),
            QStringLiteral("El boletín de notas está BLOQUEADO, no puede modificar la información"));
  // Deleting is still allowed on a locked card, and the card's grade rows are removed along with
  // it.
  cards->DataSet()->Delete();
  EXPECT_EQ(Count(QStringLiteral("T25NotasBoletin")), 0);
  EXPECT_EQ(Count(QStringLiteral("T24BoletinesNotas")), 0);
}

TEST_F(ReportCardsTest, ANewCardGetsAGradeRowPerEnrolmentOfItsCourseOnce) {
  const int other = Group(centre, course, QStringLiteral("G2"));
  for (int i = 0; i < 3; ++i) Enrolment(centre, group, Student(centre));
  for (int i = 0; i < 2; ++i) Enrolment(centre, other, Student(centre));
  // Three plus two enrolments belong to the card's course across its two groups; this one belongs
  // to another course, so the expected count is 5.
  Enrolment(centre, Group(centre, Course(centre, QStringLiteral("CU2")), QStringLiteral("G3")),
            Student(centre));

  auto cards = OpenQuery(QStringLiteral("SELECT * FROM T24BoletinesNotas"), DataObjects::kBoletines);
  TSQLDataSet& card = *cards->DataSet();
  card.Insert();
  card.FieldByName(QStringLiteral("IDCursoT24")).SetValue(course);
  card.Post();
  EXPECT_EQ(Count(QStringLiteral("T25NotasBoletin")), 5);
  card.Edit();
  card.FieldByName(QStringLiteral("DescrBoletinNotasT24")).SetValue(QStringLiteral("Segundo trimestre"));
  card.Post();
  // Posting an edit of the card adds no further grade rows, so the rows are added only when the
  // card is inserted.
  EXPECT_EQ(Count(QStringLiteral("T25NotasBoletin")), 5);
}

TEST_F(ReportCardsTest, TheLockButtonAndTheGradeSelectorsFollowTheCard) {
  LoadApplicationFile();
  const int card = ReportCard(course);
  // Concept 1 is named and has plain choices, concept 2 has subconcepts, concept 3 has plain-form
  // values but no name, concept 4 has a name but no values, and concept 5 is left empty.
  db.ExecuteSQL(
      QStringLiteral("UPDATE T24BoletinesNotas SET NombreConc1T24='Lengua', ValoresConc1T24='{}{A|B|C}', "
                     "NombreConc2T24='Matemáticas', ValoresConc2T24='{Cálculo|Geometría}{A|B}', "
                     "ValoresConc3T24='Bien\nMal', NombreConc4T24='Música' WHERE IDBoletinNotasT24=%1")
          .arg(card));
  Grade(card, Enrolment(centre, group, Student(centre)));
  Lock(card);
  // Opening the form shows the card's first grade row, whose record change prepares the selectors.
  const std::unique_ptr<TZULForm> form(app.ObreComponent(DataObjects::Node::kBoletines));
  ASSERT_NE(form, nullptr);
  TZULControl* button = form->FindControl(QStringLiteral("ZULsbBloquearBoletin"));
  ASSERT_NE(button, nullptr);
  // The card is locked, so the button offers to unlock it.
  EXPECT_EQ(button->Caption(), QStringLiteral("Desbloquear el boletín"));

  struct Case {
    int item;
    QStringList items;
    bool enabled;
    bool readOnly;
  };
  const Case cases[] = {
      {1, L({"A", "B", "C"}), true, false},  // one value per choice
      {2, {}, true, true},                   // several subconcepts: graded in the tree
      {3, L({"Bien", "Mal"}), true, false},  // no name, but choices
      {4, {}, true, false},                  // a name without choices
      {5, {}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    TZULControl* selector = form->FindControl(QStringLiteral("ZULdbcbValorConc%1").arg(c.item));
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->Items(), c.items);
    EXPECT_EQ(selector->Enabled(), c.enabled);
    EXPECT_EQ(selector->ReadOnly(), c.readOnly);
    // Each selector is visible exactly when it is not read-only, so the concept graded in the tree
    // hides its selector.
    EXPECT_EQ(selector->Visible(), !c.readOnly);
  }
}

TEST_F(ReportCardsTest, TheGradeGridShowsSubconceptValuesApartAndKeepsTheStoredText) {
  // Items are separated by " · " when shown, an empty item is shown as "—", and a stored text
  // whose items are all empty shows as nothing.
  const std::pair<const char*, const char*> texts[] = {
      {"Notable|Excelente", "Notable · Excelente"},
      {"Notable|", "Notable · —"},
      {"|Bien", "— · Bien"},
      {"|", ""},
      {"Notable", "Notable"},
      {"", ""},
  };
  for (const auto& [stored, shown] : texts)
    EXPECT_EQ(GradeCodec::GradeText(QString::fromUtf8(stored)), QString::fromUtf8(shown)) << stored;

  LoadApplicationFile();
  const int card = ReportCard(course);
  const int grade = Grade(card, Enrolment(centre, group, Student(centre)));
  db.ExecuteSQL(QStringLiteral("UPDATE T25NotasBoletin SET ValorConc1T25='Bien', "
                               "ValorConc2T25='Notable|Excelente' WHERE IDNotasBoletinT25=%1")
                    .arg(grade));
  const std::unique_ptr<TZULForm> form(app.ObreComponent(DataObjects::Node::kBoletines));
  ASSERT_NE(form, nullptr);
  TDBGrid* grid = form->FindControl(QStringLiteral("ZULgrdNotas"))->Grid();
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(grid->rowCount(), 1);
  // Finds the column by its header caption; if no column matches, it returns "sin columna", so the
  // failing check shows that text instead of comparing an empty value.
  auto cell = [&](const char* caption, int role) {
    for (int c = 0; c < grid->columnCount(); ++c)
      if (grid->headerData(c, Qt::Horizontal).toString() == QLatin1String(caption))
        return grid->data(grid->index(0, c), role);
    return QVariant(QStringLiteral("sin columna"));
  };
  EXPECT_EQ(cell("Nota 1", Qt::DisplayRole).toString(), QStringLiteral("Bien"));
  EXPECT_EQ(cell("Nota 2", Qt::DisplayRole).toString(), QStringLiteral("Notable · Excelente"));
  // Display shows the split items, while the edit role still gives the stored text unchanged.
  EXPECT_EQ(cell("Nota 2", Qt::EditRole).toString(), QStringLiteral("Notable|Excelente"))
      << "editing reads the stored text";
  EXPECT_EQ(cell("Nota 3", Qt::DisplayRole).toString(), QString());
  // A grade shown apart is made in the tree, not typed over in its cell.
  for (int c = 0; c < grid->columnCount(); ++c) {
    const QString caption = grid->headerData(c, Qt::Horizontal).toString();
    const bool editable = grid->flags(grid->index(0, c)).testFlag(Qt::ItemIsEditable);
    if (caption == QLatin1String("Nota 1") || caption == QLatin1String("Nota 3")) {
      EXPECT_TRUE(editable) << caption.toStdString();
    } else if (caption == QLatin1String("Nota 2")) {
      // Nota 2 holds several subconcepts, so its cell cannot be edited and the grade is set
      // through the tree.
      EXPECT_FALSE(editable);
    }
  }
}

TEST_F(ReportCardsTest, TheLockCoreAsksAndNegatesTheStoredLock) {
  struct Case {
    bool locked;
    TDialogButton answer;
    const char* question;
    const char* report;
    bool lockedAfter;
  };
  const Case cases[] = {
      {false, dbYes, "Bloquear el boletín", "bloqueado", true},
      {true, dbYes, "Desbloquear el boletín", "desbloqueado", false},
      {true, dbNo, "Desbloquear el boletín", "sin cambios", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.report);
    const int card = ReportCard(course);
    if (c.locked) Lock(card);
    // The scope answers the core's confirmation with this case's answer and records the question
    // that was asked.
    ScriptedDialogs::Scope dialogs;
    dialogs->Answer(c.answer);
    // The report line has three tab-separated fields: the word Boletín, the card id, and the
    // outcome.
    EXPECT_EQ(RunCore("CAMBIO_BLOQUEADO_BOLETIN", {{QStringLiteral("Boletin"), card}}),
              QStringList{QStringLiteral("Boletín\t%1\t%2").arg(card).arg(QString::fromUtf8(c.report))});
    ASSERT_EQ(dialogs->questions.size(), 1u);
    EXPECT_EQ(dialogs->questions[0].text, QStringLiteral("Está seguro que desea\n") +
                                              QString::fromUtf8(c.question) +
                                              QStringLiteral("\n\n¿Continuar?"));
    // The stored flag is reversed only on a yes; a no leaves it as it was.
    EXPECT_EQ(CardField(card, "BloqueadoT24").toBool(), c.lockedAfter);
  }
  // For a card id that does not exist, the core's error comes back as the only line.
  EXPECT_EQ(RunCore("CAMBIO_BLOQUEADO_BOLETIN", {{QStringLiteral("Boletin"), 999}}),
            QStringList{QStringLiteral("No existe el boletín de notas 999")});
}

TEST_F(ReportCardsTest, TheFormatCoreCopiesTheEightConceptsIntoAnUnlockedCard) {
  const int format =
      Insert(QStringLiteral("T23FormatosBoletinesNotas"), QStringLiteral("IDFormatoBoletinT23"),
             {QStringLiteral("NombreConc1T23"), QStringLiteral("ValoresConc1T23"),
              QStringLiteral("FormatoConc8T23")},
             {QStringLiteral("Lengua"), QStringLiteral("{}{A|B}"), QStringLiteral("F8")});
  const int card = ReportCard(course);
  // The UPDATE has no WHERE clause, but this test has only the one card, so only that card
  // changes.
  db.ExecuteSQL(QStringLiteral("UPDATE T24BoletinesNotas SET NombreConc2T24='Antiguo'"));
  const QVariantMap args{{QStringLiteral("Boletin"), card}, {QStringLiteral("Formato"), format}};
  {
    ScriptedDialogs::Scope dialogs;
    dialogs->Answer(dbNo);
    EXPECT_EQ(RunCore("IMPORTAR_FORMATO_BOLETIN", args),
              QStringList{QStringLiteral("Boletín\t%1\tsin cambios").arg(card)});
    // After a no, the card's concept 1 is still empty.
    EXPECT_EQ(CardField(card, "NombreConc1T24").toString(), QString());
  }
  {
    ScriptedDialogs::Scope dialogs;
    dialogs->Answer(dbYes);
    EXPECT_EQ(RunCore("IMPORTAR_FORMATO_BOLETIN", args),
              QStringList{QStringLiteral("Boletín\t%1\tformato %2 copiado").arg(card).arg(format)});
  }
  EXPECT_EQ(CardField(card, "NombreConc1T24").toString(), QStringLiteral("Lengua"));
  EXPECT_EQ(CardField(card, "ValoresConc1T24").toString(), QStringLiteral("{}{A|B}"));
  EXPECT_EQ(CardField(card, "FormatoConc8T24").toString(), QStringLiteral("F8"));
  // The format's empty concept 2 overwrites "Antiguo", so the copy includes the format's empty
  // items as well as its filled ones.
  EXPECT_TRUE(Var::IsNullOrEmpty(CardField(card, "NombreConc2T24")));  // the format's empty item too

  Lock(card);
  // Once the card is locked, the format core is refused with the same lock message the rules give.
  EXPECT_EQ(
      RunCore("IMPORTAR_FORMATO_BOLETIN", args),
      QStringList{QStringLiteral("El boletín de notas está BLOQUEADO, no puede modificar la información")});
  EXPECT_EQ(RunCore("IMPORTAR_FORMATO_BOLETIN",
                    {{QStringLiteral("Boletin"), card}, {QStringLiteral("Formato"), 999}}),
            QStringList{QStringLiteral("No existe el formato de boletín 999")});
}

TEST_F(ReportCardsTest, TheGradeTreeShowsEachConceptAndWritesBackOnlyWhatIsShown) {
  const int card = ReportCard(course);
  // Concept 1 has plain values; concept 3 has three subconcepts, each graded on a three-value
  // scale.
  db.ExecuteSQL(QStringLiteral(
      "UPDATE T24BoletinesNotas SET NombreConc1T24='Música', ValoresConc1T24='{}{Apto|No apto}', "
      "NombreConc3T24='Lengua', ValoresConc3T24='{Lectura|Escritura|Oral}{Bien|Regular|Mal}'"));
  const int grade = Grade(card, Enrolment(centre, group, Student(centre)));
  // "Excelente" is not on concept 1's scale, and "Bien||Mal" leaves concept 3's second subconcept
  // empty.
  db.ExecuteSQL(
      QStringLiteral("UPDATE T25NotasBoletin SET ValorConc1T25='Excelente', ValorConc3T25='Bien||Mal'"));
  auto query =
      OpenQuery(QStringLiteral("SELECT * FROM T25NotasBoletin WHERE IDNotasBoletinT25=%1").arg(grade),
                DataObjects::kNotasBoletin);
  TSQLDataSet& row = *query->DataSet();

  TGradeTree tree;
  tree.Build(&row);
  QStringList shown;
  for (const TGradeNode& n : tree.Nodes())
    shown << QStringLiteral("%1%2%3").arg(
        QString(n.depth * 2, QLatin1Char(' ')), n.text,
        n.carriesValue ? QStringLiteral(" (") + n.value + QLatin1Char(')') : QString());
  EXPECT_EQ(shown, L({"Música (Excelente)", "Lengua", "  Lectura (Bien)", "  Escritura ()", "  Oral (Mal)"}));
  // Node 0 holds "Excelente", which is not on its concept's scale, so the value is not possible;
  // node 2 holds "Mal", which is.
  EXPECT_FALSE(tree.IsPossible(0));  // a value of an older scale
  EXPECT_TRUE(tree.IsPossible(2));
  // The menu for a subconcept lists "(No asignado)" first, then the concept's scale.
  EXPECT_EQ(tree.Menu(3), L({"(No asignado)", "Bien", "Regular", "Mal"}));

  tree.SetGrade(3);
  tree.Build(&row);
  // With the tree limited to concept 3, it shows Lengua and its three subconcepts, 4 nodes in all.
  ASSERT_EQ(tree.Nodes().size(), 4u);
  tree.Pick(2, QStringLiteral("Regular"), row);
  // Node 2 (Escritura) becomes "Regular", and picking "(No asignado)" on node 1 (Lectura) empties
  // it, which gives "|Regular|Mal".
  tree.Pick(1, QStringLiteral("(No asignado)"), row);
  tree.WriteBack(row);
  row.Post();
  EXPECT_EQ(Field(QStringLiteral("T25NotasBoletin"), QStringLiteral("ValorConc3T25"),
                  QStringLiteral("IDNotasBoletinT25"), grade),
            QStringLiteral("|Regular|Mal"));
  // Concept 1 was not shown in the tree, so its out-of-scale value is written back untouched.
  EXPECT_EQ(Field(QStringLiteral("T25NotasBoletin"), QStringLiteral("ValorConc1T25"),
                  QStringLiteral("IDNotasBoletinT25"), grade),
            QStringLiteral("Excelente"));
  tree.SetGrade(9);
  // 9 falls outside the card's concepts, and Nota() then reads 0.
  EXPECT_EQ(tree.Nota(), 0);
}

}  // namespace
