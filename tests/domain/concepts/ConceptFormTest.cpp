// The concept form and the list grids: the painters' styles, the painter each list
// form gets when it is made, the duplicate button, and what the concept form shows
// and lets be changed for each kind of concept.
#include <gtest/gtest.h>

#include <memory>

#include "domain/concepts/TObjGridConceptosColor.h"
#include "platform/zul/TDBGrid.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/TZULForm.h"
#include "tests/domain/ConceptsFixture.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

// Node numbers passed to ObreComponent by Open to build each form from the loaded application
// file.
constexpr int kConceptsNode = 11783;
constexpr int kEnrolmentConceptsNode = 11336;
constexpr int kInvoicesNode = 10723;
constexpr int kStudentsNode = 11780;

// Negative colours mean none was set and print as -. Other colours print in hex without leading
// zeros, so 0x008000 shows as 8000.
QString Show(const TCellStyle& s) {
  return QStringLiteral("bg=%1 fg=%2%3%4")
      .arg(s.background < 0 ? QStringLiteral("-") : QString::number(s.background, 16))
      .arg(s.foreground < 0 ? QStringLiteral("-") : QString::number(s.foreground, 16))
      .arg(s.bold ? QStringLiteral(" bold") : QString())
      .arg(s.italic ? QStringLiteral(" italic") : QString());
}

// The grid fetches rows lazily, so this fetch makes the first row available before it is painted
// or styled.
void FetchFirstRows(TDBGrid& grid) {
  if (grid.canFetchMore(QModelIndex())) grid.fetchMore(QModelIndex());
}

class ConceptFormTest : public ConceptsFixture {
protected:
  // The style a painter gives the first row of the query's result.
  QString Paint(TCellStyler painter, const QString& columns, bool highlighted) {
    // The selected columns are constants, so the painter sees exactly the fields a case names.
    // T20Centros only supplies rows and must hold at least one.
    auto rows = db.GetTSQLDataSet(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM T20Centros"));
    rows->Open();
    TDBGrid grid(rows.get());
    FetchFirstRows(grid);
    TCellStyle style;
    // Only the first row's first cell is painted; style keeps its defaults wherever the painter
    // does not set it.
    painter(grid, 0, 0, highlighted, style);
    return Show(style);
  }

  // The application file is loaded before a node is opened. A null form is returned as is so the
  // caller can assert on it, and otherwise its list grid is fetched so row 0 can be styled.
  std::unique_ptr<TZULForm> Open(int node) {
    LoadApplicationFile();
    std::unique_ptr<TZULForm> form(app.ObreComponent(node));
    if (form) FetchFirstRows(*form->ListGrid());
    return form;
  }

  // As a fixture member, the scope records notices for the whole test, including any raised while
  // forms open.
  ScriptedDialogs::Scope dialogs;
};

// The cases pin how the flags combine. A parent concept adds italic and a background, an inactive
// concept sets both colours, and a fee is bold; selecting a row drops the colours but keeps bold
// and italic. For invoices, a returned one outranks a collected one, and a missing returned column
// gives its own style. For other records, the first Activo or Activa column decides: no such
// column means no style, and a null flag has a style of its own.
TEST_F(ConceptFormTest, ThePaintersStyleEachKindOfRow) {
  using P = TObjGridConceptosColor;
  struct Case {
    const char* what;
    TCellStyler painter;
    const char* columns;
    bool highlighted;
    const char* style;
  };
  const Case cases[] = {
      {"own active concept", &P::PaintConcepts, "Null AS IDConcMatrPadreT14, True AS ActivoT14", false,
       "bg=- fg=-"},
      {"inherited concept", &P::PaintConcepts, "7 AS IDConcMatrPadreT14, True AS ActivoT14", false,
       "bg=e2fee8 fg=- italic"},
      {"inherited concept, selected", &P::PaintConcepts, "7 AS IDConcMatrPadreT14, True AS ActivoT14", true,
       "bg=- fg=- italic"},
      {"inactive concept", &P::PaintConcepts, "Null AS IDConcMatrPadreT14, False AS ActivoT14", false,
       "bg=dedede fg=808080"},
      {"inactive concept, selected", &P::PaintConcepts, "False AS ActivoT14", true, "bg=- fg=-"},
      {"inactive inherited fee", &P::PaintConcepts,
       "7 AS IDConcMatrPadreT14, False AS ActivoT14, True AS EsCuotaT14", false,
       "bg=dedede fg=808080 bold italic"},
      {"fee, selected", &P::PaintConcepts, "True AS EsCuotaT14", true, "bg=- fg=- bold"},
      {"returned invoice", &P::PaintInvoices, "True AS DevueltaT15, True AS CobradaT15", false,
       "bg=- fg=800080"},
      {"collected invoice", &P::PaintInvoices, "False AS DevueltaT15, True AS CobradaT15", false,
       "bg=- fg=8000"},
      {"pending invoice", &P::PaintInvoices, "False AS DevueltaT15, False AS CobradaT15", false,
       "bg=- fg=ff0000"},
      {"invoice of unknown state", &P::PaintInvoices, "False AS CobradaT15", false, "bg=- fg=c0c0c0"},
      {"pending invoice, selected", &P::PaintInvoices, "False AS DevueltaT15, False AS CobradaT15", true,
       "bg=- fg=-"},
      {"no active flag", &P::PaintActivity, "1 AS Otro", false, "bg=- fg=-"},
      {"active record", &P::PaintActivity, "True AS ActivoT05", false, "bg=- fg=-"},
      {"inactive record", &P::PaintActivity, "False AS ActivoT05", false, "bg=- fg=808080 italic"},
      {"inactive record, selected", &P::PaintActivity, "False AS ActivoT01", true, "bg=- fg=- italic"},
      {"flag not set", &P::PaintActivity, "Null AS ActivaT18", false, "bg=dedede fg=c0c0c0"},
      {"the first flag decides", &P::PaintActivity, "True AS ActivaT02, False AS ActivoT03", false,
       "bg=- fg=-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Paint(c.painter, QString::fromLatin1(c.columns), c.highlighted), QString::fromLatin1(c.style));
  }
}

// Each list form gets its painter when it is made: concepts, invoices, or the
// active flag of any other.
TEST_F(ConceptFormTest, EachListFormIsPaintedByItsKind) {
  // The rows are set up so each list's first row is of a known kind: an enrolment concept whose
  // parent is a course concept, and an invoice holding only a centre and a number.
  const int enrolment = Enrolment(centre, Group(centre, Course(centre)), Student(centre, 1, false));
  const int parent = PostConcept({{"IDCursoT14", Course(centre, QStringLiteral("X"))}});
  Insert(QStringLiteral("T14ConceptosMatricula"), QStringLiteral("IDConceptoMatriculaT14"),
         {QStringLiteral("IDCentroT14"), QStringLiteral("IDMatriculaT14"),
          QStringLiteral("IDConcMatrPadreT14"), QStringLiteral("ActivoT14")},
         {centre, enrolment, parent, true});
  Insert(QStringLiteral("T15FacturasCab"), QStringLiteral("IDFacturaCabT15"),
         {QStringLiteral("IDCentroT15"), QStringLiteral("NumeroT15")}, {centre, 1});
  struct Case {
    int node;
    const char* style;
  };
  // The expected styles are the ones the painters give above for an inherited concept, a pending
  // invoice and an inactive record, so each one shows which painter the form was given.
  for (const Case& c :
       {Case{kEnrolmentConceptsNode, "bg=e2fee8 fg=- italic"}, Case{kInvoicesNode, "bg=- fg=ff0000"},
        Case{kStudentsNode, "bg=- fg=808080 italic"}}) {
    SCOPED_TRACE(c.node);
    auto form = Open(c.node);
    ASSERT_NE(form, nullptr);
    // Asking the form's own grid, rather than calling a painter directly, shows which painter was
    // attached when the form was made.
    EXPECT_EQ(Show(form->ListGrid()->CellStyle(0, 0, false)), QString::fromLatin1(c.style));
  }
}

// The button copies the stored concept as a new record, without its key or parent,
// leaves it for the person to save, and is not usable meanwhile.
TEST_F(ConceptFormTest, TheDuplicateButtonCopiesTheConceptAsANewRecord) {
  const int course = Course(centre);
  Enrolment(centre, Group(centre, course), Student(centre));
  const int original = PostConcept({{"IDCursoT14", course},
                                    {"ImporteBaseT14", MoneyValue("33.3333")},
                                    {"UnidadesT14", MoneyValue("3")},
                                    {"ConceptoT14", QStringLiteral("Mensualidad")}});
  auto form = Open(kConceptsNode);
  ASSERT_NE(form, nullptr);
  // Locating the original makes it the current record of the form's data set, and that record is
  // what the button copies.
  TSQLDataSet& record = *form->DataSet();
  ASSERT_TRUE(record.Locate(QStringLiteral("IDConceptoMatriculaT14"), original));
  TZULControl* button = form->FindControl(QStringLiteral("ZULsbDuplicar"));
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->Enabled());

  button->Click();

  // The copy is left in insert state for the person to save, and the button stays disabled while
  // it is.
  EXPECT_EQ(record.State(), TDataSetState::dsInsert);
  EXPECT_FALSE(button->Enabled());
  EXPECT_TRUE(record.FieldByName(QStringLiteral("IDConceptoMatriculaT14")).IsNull());
  EXPECT_TRUE(record.FieldByName(QStringLiteral("IDConcMatrPadreT14")).IsNull());
  EXPECT_EQ(record.FieldByName(QStringLiteral("IDCursoT14")).AsInteger(), course);
  EXPECT_EQ(record.FieldByName(QStringLiteral("ConceptoT14")).AsString(), QStringLiteral("Mensualidad"));
  // The derived amounts are copied too: 33.3333 × 3 = 99.9999 as the base, alongside the stored
  // total of 121.
  for (const auto& [field, value] :
       {std::pair{"ImporteBaseT14", "33.3333"}, std::pair{"UnidadesT14", "3"},
        std::pair{"BaseImponibleT14", "99.9999"}, std::pair{"ImporteIvaIncluidoT14", "121"}}) {
    SCOPED_TRACE(field);
    EXPECT_EQ(Amount(record.FieldByName(QString::fromLatin1(field)).Value()), QString::fromLatin1(value));
  }
  EXPECT_EQ(dialogs->notices,
            QStringList{QStringLiteral("La información se ha duplicado\n\nHaga los cambios "
                                       "oportunos y presione F12 para guardar\no presione F8 "
                                       "para deshacer la operación")});
  // The copy is not yet in the table; rows with a course stay at one until Post.
  EXPECT_EQ(Count(QStringLiteral("T14ConceptosMatricula"), QStringLiteral("IDCursoT14 IS NOT NULL")), 1);

  // Posting saves the copy and makes the button usable again.
  record.Post();
  EXPECT_TRUE(button->Enabled());
  EXPECT_EQ(Count(QStringLiteral("T14ConceptosMatricula"), QStringLiteral("IDCursoT14 IS NOT NULL")), 2);
  // The new concept reached the course's enrolment too.
  EXPECT_EQ(CopiesOf(record.FieldByName(QStringLiteral("IDConceptoMatriculaT14")).AsInteger()), 1);
}

// Each kind of concept is located in turn on one open form. The label's caption and colour, the
// active checkbox and the six edit controls must follow the current record, since the form is not
// reopened between cases.
TEST_F(ConceptFormTest, TheFormShowsTheKindOfConceptAndWhatMayBeChanged) {
  const int course = Course(centre);
  const int group = Group(centre, course);
  const int enrolment = Enrolment(centre, group, Student(centre));
  const int tariff = Tariff(centre, QStringLiteral("100"), QStringLiteral("21"), QStringLiteral("121"));
  const int ofCourse = PostConcept({{"IDCursoT14", course}});
  const int ofGroup = PostConcept({{"IDGrupoT14", group}, {"IDTarifaPreciosT14", tariff}});
  // A copy is found as the enrolment's concept whose parent is the given one, which relies on
  // posting a course or group concept to have spread it to the enrolment.
  auto copyOf = [this, enrolment](int parent) {
    return Scalar(QStringLiteral("SELECT IDConceptoMatriculaT14 FROM T14ConceptosMatricula WHERE "
                                 "IDMatriculaT14=%1 AND IDConcMatrPadreT14=%2")
                      .arg(enrolment)
                      .arg(parent))
        .toInt();
  };
  const int own = PostConcept({{"IDMatriculaT14", enrolment}});
  // Inserted directly rather than posted, with IDPlantillaCobroT14 set and no course, group or
  // enrolment.
  const int template_ =
      Insert(QStringLiteral("T14ConceptosMatricula"), QStringLiteral("IDConceptoMatriculaT14"),
             {QStringLiteral("IDCentroT14"), QStringLiteral("IDPlantillaCobroT14")}, {centre, 4});
  auto form = Open(kConceptsNode);
  ASSERT_NE(form, nullptr);
  TZULControl* label = form->FindControl(QStringLiteral("ZULlblTipoConcepto"));
  TZULControl* active = form->FindControl(QStringLiteral("ZULcbConceptoActivo"));
  ASSERT_TRUE(label && active);
  const QStringList amounts = {QStringLiteral("ZULdbeImporteBase"),        QStringLiteral("ZULdbeTPCDto"),
                               QStringLiteral("ZULdbeBaseImponible"),      QStringLiteral("ZULdbeTPCIva"),
                               QStringLiteral("ZULdbeImporteIvaIncluido"), QStringLiteral("ZULdbeConcepto")};
  // Builds one flag per control, in the order of amounts: 1 for enabled, 0 for disabled, and ?
  // when the form has no control of that name. A renamed control therefore shows up in the failure
  // instead of crashing the test.
  auto enabled = [&form, &amounts] {
    QString flags;
    for (const QString& name : amounts) {
      TZULControl* control = form->FindControl(name);
      flags += control == nullptr   ? QLatin1Char('?')
               : control->Enabled() ? QLatin1Char('1')
                                    : QLatin1Char('0');
    }
    return flags;
  };
  struct Case {
    const char* what;
    int key;
    const char* caption;
    int colour;
    bool activeShown;
    const char* enabled;  // price, discount, base, VAT, total, name
  };
  // A colour of -1 marks a hidden label, since visibility is checked as colour >= 0. A course
  // concept leaves price, VAT and name editable, and its copies only discount and total. A group
  // concept with a tariff leaves only the name, and the enrolment's own concept leaves everything.
  const Case cases[] = {
      {"copy of a course concept", copyOf(ofCourse), "Concepto de cobro del CURSO (no modificable)", 0x808080,
       true, "010010"},
      {"copy of a group concept", copyOf(ofGroup), "Concepto de cobro del GRUPO (no modificable)", 0x808080,
       true, "010010"},
      {"course concept", ofCourse, "Este concepto se aplicará a todas las matrículas del curso", 0x0080C0,
       false, "100101"},
      {"group concept with a tariff", ofGroup, "Este concepto se aplicará a todas las matrículas del Grupo",
       0x0080C0, false, "000001"},
      {"enrolment concept", own, "Concepto libre de esta matrícula", 0xB4B4B4, true, "111111"},
      {"template concept", template_, "", -1, true, "100101"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(form->LocateRecord(QStringLiteral("IDConceptoMatriculaT14"), c.key));
    EXPECT_EQ(label->Caption(), QString::fromUtf8(c.caption));
    EXPECT_EQ(label->FontColor(), c.colour);
    EXPECT_EQ(label->Visible(), c.colour >= 0);
    EXPECT_EQ(active->Visible(), c.activeShown);
    EXPECT_EQ(enabled(), QString::fromLatin1(c.enabled));
  }
  // None of the record changes may raise a dialog.
  EXPECT_TRUE(dialogs->notices.isEmpty());
}

}  // namespace
