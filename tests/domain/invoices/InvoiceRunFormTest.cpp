// The invoice window's state without its widgets, and the month filter's parameters.
#include <gtest/gtest.h>

#include "domain/dispatch/ActionBodies.h"
#include "domain/invoices/InvoiceRunForm.h"
#include "domain/invoices/MonthFilter.h"
#include "platform/core/Exceptions.h"
#include "platform/zul/TDBGrid.h"
#include "platform/zul/TParametres.h"
#include "platform/zul/TSQLDataSet.h"
#include "shell/catalogue/CCTranslate.h"
#include "shell/parameters/TParametrosApp.h"
#include "tests/domain/InvoiceRunFixture.h"

namespace {

// Adds to the invoice-run fixture a multi-select students grid, so the form is fed a grid as a
// user would leave it.
class InvoiceRunFormTest : public InvoiceRunFixture {
protected:
  // A students grid over the centre's students, the given rows selected.
  std::unique_ptr<TDBGrid> Grid(std::initializer_list<int> selectedRows) {
    // Kept as a member because the grid gets only its raw pointer, so the dataset must outlive it;
    // each call replaces the last one, and the key order makes row 0 the first student created.
    students = db.GetTSQLDataSet(QStringLiteral("SELECT * FROM T01Alumnos ORDER BY IDAlumnoT01"));
    students->Open();
    auto grid = std::make_unique<TDBGrid>(students.get());
    // Multi-select is switched on first, so a list such as {0, 2} leaves both rows marked.
    grid->SetMultiSelect(true);
    for (int row : selectedRows) grid->SelectRow(row);
    return grid;
  }
  std::unique_ptr<TSQLDataSet> students;
};

TEST_F(InvoiceRunFormTest, OpensOnTheMonthFilterOrFree) {
  // With no month filter the form opens free: month -1 and not fixed, today's date and year, and
  // no series; a year of 1999 is stored as 2000.
  TInvoiceRunForm free(db);
  EXPECT_EQ(free.Month(), -1);
  EXPECT_FALSE(free.MonthFixed());
  EXPECT_EQ(free.Year(), DayDate::ToDate(DayDate::Today()).year());
  EXPECT_EQ(free.Date(), DayDate::Today());
  EXPECT_EQ(free.Series(), 0);
  EXPECT_EQ(free.NextNumberText(), QString());
  free.SetYear(1999);
  EXPECT_EQ(free.Year(), 2000);

  // The filter and the series parameter are set before the second form is built, since it reads
  // them when constructed; the month is then fixed, so SetMonth(5) leaves 4, and the next number
  // shows 1.
  MonthFilter::Apply(db, 4, 2026);
  Parametres().AddParam(QStringLiteral("PRM_DLL_Facturar_IDSerie"), series, true);
  TInvoiceRunForm filtered(db);
  EXPECT_EQ(filtered.Month(), 4);
  EXPECT_EQ(filtered.Year(), 2026);
  EXPECT_TRUE(filtered.MonthFixed());
  filtered.SetMonth(5);
  EXPECT_EQ(filtered.Month(), 4);
  EXPECT_EQ(filtered.Series(), series);
  EXPECT_EQ(filtered.NextNumberText(), QStringLiteral("1"));
}

TEST_F(InvoiceRunFormTest, TakesTheStudentsOfTheGrid) {
  // With March filtered and nothing selected, all 3 students are billed and Selected is not
  // offered; rows 0 and 2 switch the form to Selected with 2 keys.
  for (int i = 0; i < 3; ++i) Student(centre);
  MonthFilter::Apply(db, 3, 2025);
  struct Case {
    std::initializer_list<int> selected;
    bool offered;
    TStudentsScope scope;
    int keys;
    QString text;
  };
  // A list filtered by month is billed whole unless rows are selected.
  for (const Case& c : {Case{{}, false, TStudentsScope::All, 3, QStringLiteral("3 Alumnos")},
                        Case{{0, 2}, true, TStudentsScope::Selected, 2, QStringLiteral("2 Alumnos")}}) {
    // A new form for each case, so one case's scope cannot carry over; Current counts only the
    // grid's current row.
    TInvoiceRunForm form(db);
    const auto grid = Grid(c.selected);
    form.SetGrid(grid.get());
    EXPECT_EQ(form.SelectedOffered(), c.offered);
    EXPECT_EQ(form.Scope(), c.scope);
    EXPECT_EQ(form.Students().size(), c.keys);
    EXPECT_EQ(form.StudentsText(), c.text);
    form.SetScope(TStudentsScope::All);
    EXPECT_EQ(form.StudentsText(), QStringLiteral("3 Alumnos"));
    form.SetScope(TStudentsScope::Current);
    EXPECT_EQ(form.StudentsText(), QStringLiteral("1 Alumno"));
  }
}

TEST_F(InvoiceRunFormTest, AnEmptyGridIsRefused) {
  TInvoiceRunForm form(db);
  const auto grid = Grid({});
  EXPECT_EQ(MessageOf([&] { form.SetGrid(grid.get()); }), ccTranslate(1200));
}

TEST_F(InvoiceRunFormTest, FacturarKeepsTheSeriesAndShowsItsNextNumber) {
  const int student = Student(centre);
  Enrol(student);
  TInvoiceRunForm form(db);
  const auto grid = Grid({});
  form.SetGrid(grid.get());
  // Facturar checks the month before the series: with neither set it fails on 10008, and with
  // month and year set it fails on 10009.
  EXPECT_EQ(MessageOf([&] { form.Facturar(QStringLiteral("A")); }), ccExeTranslate(10008));
  form.SetMonth(3);
  form.SetYear(2025);
  EXPECT_EQ(MessageOf([&] { form.Facturar(QStringLiteral("A")); }), ccExeTranslate(10009));
  form.SetSeries(series);
  // The queued Yes accepts the run; the series then shows 2 as its next number and is stored back
  // as writable, so later forms open on it.
  dialogs->Answer(dbYes);
  EXPECT_EQ(form.Facturar(QStringLiteral("A")).invoices.size(), 1u);
  EXPECT_EQ(form.NextNumberText(), QStringLiteral("2"));
  EXPECT_EQ(Parametres().AsInteger(QStringLiteral("PRM_DLL_Facturar_IDSerie")), series);
  EXPECT_TRUE(Parametres().IsWritable(QStringLiteral("PRM_DLL_Facturar_IDSerie")));
}

TEST_F(InvoiceRunFormTest, MonthFilterParameters) {
  struct Case {
    bool avoidSameMonth;
    QVariant prms05;
    QString prms06;
  };
  // Both cases fix September 2025 through the registered procedure; with the same-month guard on,
  // PRMS05 is true and PRMS06 excludes concepts already billed for 9/2025, otherwise they are 0
  // and empty.
  for (const Case& c :
       {Case{true, true,
             QStringLiteral(" (NOT (IDConceptoMatriculaT14 IN (SELECT iif(IsNull(IDConceptoMatriculaT16),-1,"
                            "IDConceptoMatriculaT16) FROM T16FacturasCue WHERE NMesFacturadoT16=9 AND "
                            "AnyoFacturadoT16=2025)))")},
        Case{false, 0, QString()}}) {
    ParametrosApp(db).SetValue(QStringLiteral("EvitarDuplicadosConceptos"), c.avoidSameMonth);
    MonthFilter::RegisterProcedure([](int& month, int& year) {
      month = 9;
      year = 2025;
      return true;
    });
    Run(QStringLiteral("FILTRO_MES_FACTURAR"));
    const TParametres& prm = Parametres();
    EXPECT_EQ(prm.AsInteger(QStringLiteral("PRM_FILTRO_MES_FACTURAR")), 9);
    EXPECT_EQ(prm.AsInteger(QStringLiteral("PRM_FILTRO_ANO_FACTURAR")), 2025);
    EXPECT_EQ(prm.AsString(QStringLiteral("PRMS01")), QStringLiteral("CobrarSeptiembreT14"));
    EXPECT_EQ(prm.AsString(QStringLiteral("PRMS02")),
              QStringLiteral("Conceptos a facturar en SEPTIEMBRE 2025"));
    EXPECT_EQ(prm.AsInteger(QStringLiteral("PRMS03")), 9);
    EXPECT_EQ(prm.AsInteger(QStringLiteral("PRMS04")), 2025);
    EXPECT_EQ(prm.GetParametreValue(QStringLiteral("PRMS05")), c.prms05);
    EXPECT_EQ(prm.AsString(QStringLiteral("PRMS06")), c.prms06);
  }
  // Cancelled: the previous month is forgotten, nothing else is set.
  MonthFilter::RegisterProcedure([](int&, int&) { return false; });
  Run(QStringLiteral("FILTRO_MES_FACTURAR"));
  EXPECT_FALSE(Parametres().ParamExists(QStringLiteral("PRM_FILTRO_MES_FACTURAR")));
  EXPECT_FALSE(Parametres().ParamExists(QStringLiteral("PRM_FILTRO_ANO_FACTURAR")));
}

}  // namespace
