// The month's invoices for every student of the current centre: the students list
// narrowed to those with concepts to bill in the month, and "FACTURAR_MES" taking a
// person from the month to the invoice window over that list.
#include <gtest/gtest.h>

#include "domain/dispatch/DataObjects.h"
#include "domain/invoices/InvoiceProcesses.h"
#include "domain/invoices/InvoiceRunForm.h"
#include "domain/invoices/MonthFilter.h"
#include "domain/records/CentreListFilter.h"
#include "domain/records/CurrentCentre.h"
#include "domain/records/NodeForms.h"
#include "domain/records/ProcessWindows.h"
#include "platform/zul/TDBGrid.h"
#include "platform/zul/TParametres.h"
#include "platform/zul/TProcedureContext.h"
#include "platform/zul/TQuerySQL.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/TZULForm.h"
#include "shell/parameters/TParametrosApp.h"
#include "tests/domain/InvoiceRunFixture.h"

namespace {

// What the invoice window was handed: the students it would bill and how.
struct TSeenLaunch {
  // Counts how many invoice windows were built; the other fields hold what the last one read.
  int launches = 0;
  int month = 0;
  bool monthFixed = false;
  TStudentsScope scope = TStudentsScope::Current;
  TArrayOfInteger students;
};

class FakeInvoiceWindow : public TProcessWindow {
public:
  // Reads the launch through TInvoiceRunForm over the launching grid and records it in seen. The
  // window is never shown, since ShowModal returns false.
  FakeInvoiceWindow(TDataBaseZUL& db, const TProcessLaunch& launch, TSeenLaunch& seen) {
    TInvoiceRunForm form(db);
    form.SetGrid(launch.context.grid);
    ++seen.launches;
    seen.month = form.Month();
    seen.monthFixed = form.MonthFixed();
    seen.scope = form.Scope();
    seen.students = form.Students();
  }
  bool ShowModal() override { return false; }
};

class MonthBillingTest : public InvoiceRunFixture {
protected:
  // Each test gets the fake window under the auto-billing process name, and a month procedure that
  // answers March 2025 and true without asking anyone.
  void SetUp() override {
    InvoiceRunFixture::SetUp();
    LoadApplicationFile();
    ProcessWindows::Register(QString(InvoiceProcesses::kAutofacturar), [this](const TProcessLaunch& launch) {
      return std::make_unique<FakeInvoiceWindow>(db, launch, seen);
    });
    MonthFilter::RegisterProcedure([](int& month, int& year) {
      month = 3;
      year = 2025;
      return true;
    });
  }
  void TearDown() override {
    // The registered lambda captures this fixture, so it is removed before the fixture goes away.
    ProcessWindows::Unregister(QString(InvoiceProcesses::kAutofacturar));
    InvoiceRunFixture::TearDown();
  }
  // The keys of the list's rows, in order.
  static TArrayOfInteger Keys(TSQLDataSet& list) {
    // Walks the dataset from First to Eof, which moves the list's current row.
    TArrayOfInteger keys;
    for (list.First(); !list.Eof(); list.Next())
      keys.push_back(list.FieldByName(QStringLiteral("IDAlumnoT01")).AsInteger());
    return keys;
  }
  // A concept of the month for a student of the centre already billed in March 2025.
  int BilledInMarch(int student) {
    // Enrols the student, takes the highest concept key, and bills that concept on invoice 1 as
    // month 3 of 2025.
    const int enrolment = Enrol(student);
    const int key = static_cast<int>(
        Scalar(QStringLiteral("SELECT MAX(IDConceptoMatriculaT14) FROM T14ConceptosMatricula")).toInt());
    const int line = InvoiceLine(Invoice(centre, student, 1), enrolment, key);
    db.ExecuteSQL(QStringLiteral("UPDATE T16FacturasCue SET NMesFacturadoT16=3, AnyoFacturadoT16=2025 "
                                 "WHERE IDFacturaCueT16=%1")
                      .arg(line));
    return student;
  }

  TSeenLaunch seen;
};

TEST_F(MonthBillingTest, TheListKeepsTheStudentsWithConceptsToBillInTheMonth) {
  // Five students: one to bill, one already billed in March, one never enrolled, one whose
  // concepts are not charged in March, and one whose concepts are inactive.
  const int toBill = Student(centre);
  Enrol(toBill);
  const int billed = BilledInMarch(Student(centre));
  const int nothing = Student(centre);
  const int otherMonths = Student(centre);
  Enrol(otherMonths);
  db.ExecuteSQL(
      QStringLiteral("UPDATE T14ConceptosMatricula SET CobrarMarzoT14=FALSE WHERE IDMatriculaT14 IN "
                     "(SELECT IDMatriculaT02 FROM T02Matriculas WHERE IDAlumnoT02=%1)")
          .arg(otherMonths));
  const int inactive = Student(centre);
  Enrol(inactive);
  db.ExecuteSQL(QStringLiteral("UPDATE T14ConceptosMatricula SET ActivoT14=FALSE WHERE IDMatriculaT14 IN "
                               "(SELECT IDMatriculaT02 FROM T02Matriculas WHERE IDAlumnoT02=%1)")
                    .arg(inactive));
  (void)nothing;

  struct Case {
    bool avoidBillingTwice;
    TArrayOfInteger expected;
  };
  // With EvitarDuplicadosConceptos on, the student already billed for March drops out; with it
  // off, that student stays. The other three drop out either way.
  for (const Case& c : {Case{true, {toBill}}, Case{false, {toBill, billed}}}) {
    ParametrosApp(db).SetValue(QStringLiteral("EvitarDuplicadosConceptos"), c.avoidBillingTwice);
    TQuerySQL list(&db, QStringLiteral("SELECT * FROM T01Alumnos ORDER BY IDAlumnoT01"),
                   DataObjects::kAlumnos, nullptr);
    list.Open();
    // Narrows the open list in place and adds exactly one filter, captioned with the month's name
    // and the year.
    MonthFilter::FilterStudents(list, db, 3, 2025);
    EXPECT_EQ(Keys(*list.DataSet()), c.expected) << c.avoidBillingTwice;
    ASSERT_EQ(list.Filters().size(), 1);
    EXPECT_EQ(list.Filters().front().caption, QStringLiteral("Conceptos a facturar en MARZO 2025"));
  }
}

TEST_F(MonthBillingTest, FromTheStudentsListTheInvoiceWindowGetsTheWholeFilteredList) {
  const int first = Student(centre);
  Enrol(first);
  const int second = Student(centre);
  Enrol(second);
  Student(centre);  // nothing to bill
  // A student of another centre with a concept of the month.
  const int south = Centre(QStringLiteral("C2"));
  const int away = Student(south);
  Concept(south, 0, 0,
          Enrolment(south, Group(south, Course(south, QStringLiteral("S")), QStringLiteral("S")), away));
  // The first centre becomes the current one, so the student of C2 is left out although that
  // student has a concept of the month.
  CurrentCentre::CargaCentroActual(db, centre);

  std::unique_ptr<TZULForm> students(app.ObreComponent(DataObjects::Node::kAlumnos));
  ASSERT_TRUE(students);
  TZULControl* button = students->FindControl(QStringLiteral("ZULsbFacturarMes"));
  ASSERT_TRUE(button);
  // With no row selected, the window gets every student of the filtered list, with scope All and
  // the month taken from the filter and fixed.
  students->RunButton(button);

  EXPECT_EQ(seen.launches, 1);
  EXPECT_EQ(seen.month, 3);
  EXPECT_TRUE(seen.monthFixed);
  EXPECT_EQ(seen.scope, TStudentsScope::All);
  EXPECT_EQ(seen.students, (TArrayOfInteger{first, second}));
  EXPECT_TRUE(students->Query()->HasFilter(QString(CentreListFilter::kName)));
  EXPECT_TRUE(students->Query()->HasFilter(QString(MonthFilter::kListFilter)));

  // Rows selected in the list: only they are offered to bill.
  students->ListGrid()->SetMultiSelect(true);
  // With two rows selected, the next launch has scope Selected.
  students->ListGrid()->SelectRow(0);
  students->ListGrid()->SelectRow(1);
  students->RunButton(button);
  EXPECT_EQ(seen.launches, 2);
  EXPECT_EQ(seen.scope, TStudentsScope::Selected);

  // The month filter removed from the list: the invoice window chooses the month again.
  EXPECT_TRUE(Parametres().ParamExists(QStringLiteral("PRM_FILTRO_MES_FACTURAR")));
  students->Query()->RemoveFilter(QString(MonthFilter::kListFilter));
  EXPECT_FALSE(Parametres().ParamExists(QStringLiteral("PRM_FILTRO_MES_FACTURAR")));
  EXPECT_FALSE(TInvoiceRunForm(db).MonthFixed());
}

TEST_F(MonthBillingTest, FromTheMenuTheMainWindowLendsItsStudentsList) {
  const int student = Student(centre);
  Enrol(student);
  CurrentCentre::CargaCentroActual(db, centre);
  std::unique_ptr<TZULForm> students(app.ObreComponent(DataObjects::Node::kAlumnos));
  int opened = 0;
  // While lend lives, the node form opener returns the list opened above instead of a new form;
  // opened shows it is asked exactly once.
  const Seam<NodeForms::TNodeFormOpener>::Scoped lend(NodeForms::OpenerSeam(), [&](int node) {
    ++opened;
    EXPECT_EQ(node, DataObjects::Node::kAlumnos);
    return students.get();
  });
  // Publishes an empty procedure context before running the procedure.
  TProcedureContext{}.Publish();
  Run(QString(MonthFilter::kBillMonthProcedure));
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(seen.students, (TArrayOfInteger{student}));
}

TEST_F(MonthBillingTest, RefusesWhatCannotBeBilled) {
  std::unique_ptr<TZULForm> students(app.ObreComponent(DataObjects::Node::kAlumnos));
  const Seam<NodeForms::TNodeFormOpener>::Scoped lend(NodeForms::OpenerSeam(),
                                                      [&](int) { return students.get(); });
  TProcedureContext{}.Publish();
  // No current centre: said before the month is asked.
  Parametres().AddParam(QStringLiteral("PRMIDCentroActual"), QVariant());
  int asked = 0;
  // The registered lambda captures nothing, so it reaches the local counter through a static
  // pointer.
  static int* askedCount = nullptr;
  askedCount = &asked;
  MonthFilter::RegisterProcedure([](int& month, int& year) {
    ++*askedCount;
    month = 3;
    year = 2025;
    return true;
  });
  EXPECT_EQ(
      MessageOf([&] { Run(QString(MonthFilter::kBillMonthProcedure)); }),
      QString::fromUtf8("No ha seleccionado ningún centro\n\nPara poder realizar esta acción necesita un "
                        "centro predeterminado"));
  // The month is never asked, because the centre is checked first.
  EXPECT_EQ(asked, 0);
  // Nobody to bill in the month: said, and the window does not open.
  CurrentCentre::CargaCentroActual(db, centre);
  // A student with no enrolment has nothing to bill. The month is asked once, a message says so,
  // and no window is built.
  Student(centre);
  EXPECT_EQ(MessageOf([&] { Run(QString(MonthFilter::kBillMonthProcedure)); }),
            QString::fromUtf8("Ningún alumno del centro tiene conceptos a facturar en MARZO 2025"));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(seen.launches, 0);
}

}  // namespace
