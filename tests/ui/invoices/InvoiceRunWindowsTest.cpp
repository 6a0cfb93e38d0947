// The invoice window and the month filter window: what they show, and what their
// buttons do, on a small school.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include "apps/desktop/ProcessWindowFactories.h"
#include "domain/invoices/InvoiceProcesses.h"
#include "domain/invoices/MonthFilter.h"
#include "platform/zul/TDBGrid.h"
#include "platform/zul/TParametres.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/windows/ModalRunner.h"
#include "shell/catalogue/CCTranslate.h"
#include "tests/domain/InvoiceRunFixture.h"
#include "ui/invoices/TFRMFiltroMesFacturar.h"
#include "ui/invoices/TFRMGenerarFacturas.h"
#include "ui/processes/TProcessDateEdit.h"

namespace {

// On top of the invoice run fixture, enrols two students of the centre and lists every student in
// a multi-select grid with no rows selected. Each test builds a fresh invoice generation window
// over that grid through Window(). The tests cover several cases. With a month filter applied, the
// window locks month and year and bills the whole list. The invoice date field reads typed text
// when it is committed and keeps the last good date otherwise. Without a month, the run is
// refused. The month filter window, driven through a scripted modal runner, stores the filter
// parameters.
class InvoiceRunWindowsTest : public InvoiceRunFixture {
protected:
  void SetUp() override {
    InvoiceRunFixture::SetUp();
    // Two enrolled students make the "all" count "2 Alumnos".
    for (int i = 0; i < 2; ++i) Enrol(Student(centre));
    students = db.GetTSQLDataSet(QStringLiteral("SELECT * FROM T01Alumnos ORDER BY IDAlumnoT01"));
    students->Open();
    grid = std::make_unique<TDBGrid>(students.get());
    // No row is selected, yet the "rbSeleccionat" choice still counts one student, "1 Alumno".
    grid->SetMultiSelect(true);
  }
  // The month filter and the series parameter are set before this is called, because the tests
  // read their effect right after construction.
  std::unique_ptr<TFRMGenerarFacturas> Window() {
    TProcessLaunch launch;
    launch.procedure = InvoiceProcesses::kAutofacturar;
    launch.context.grid = grid.get();
    return std::make_unique<TFRMGenerarFacturas>(launch);
  }
  template <typename W>
  static W* Child(QWidget& window, const char* name) {
    W* w = window.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }

  std::unique_ptr<TSQLDataSet> students;
  std::unique_ptr<TDBGrid> grid;
};

TEST_F(InvoiceRunWindowsTest, OnTheMonthFilterBillsTheChosenStudents) {
  // A filter of March 2025 makes the month list's current row 2, counting from zero.
  MonthFilter::Apply(db, 3, 2025);
  Parametres().AddParam(QStringLiteral("PRM_DLL_Facturar_IDSerie"), series, true);
  const auto window = Window();
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Generar Facturas"));
  EXPECT_EQ(Child<QPushButton>(*window, "bbFacturar")->text(), QStringLiteral("&Facturar"));
  EXPECT_FALSE(Child<QListWidget>(*window, "clbMesFacturar")->isEnabled());
  EXPECT_EQ(Child<QListWidget>(*window, "clbMesFacturar")->currentRow(), 2);
  EXPECT_FALSE(Child<QSpinBox>(*window, "udAnyo")->isEnabled());
  EXPECT_FALSE(Child<QRadioButton>(*window, "rbTots")->isHidden());
  EXPECT_FALSE(Child<QRadioButton>(*window, "rbSeleccio")->isEnabled());
  // The list filtered by month is billed whole.
  EXPECT_TRUE(Child<QRadioButton>(*window, "rbTots")->isChecked());
  // No invoice exists yet, so the next number is 1; after billing two students it becomes 3.
  EXPECT_EQ(Child<QLabel>(*window, "lblNewNFactura")->text(), QStringLiteral("1"));
  EXPECT_EQ(Child<QLabel>(*window, "lblAlumnos")->text(), QStringLiteral("2 Alumnos"));
  EXPECT_TRUE(Child<QPushButton>(*window, "bbFacturar")->isDefault());
  Child<QRadioButton>(*window, "rbSeleccionat")->click();
  EXPECT_EQ(Child<QLabel>(*window, "lblAlumnos")->text(), QStringLiteral("1 Alumno"));
  EXPECT_TRUE(Child<QPlainTextEdit>(*window, "MemoInfo")
                  ->toPlainText()
                  .startsWith(QStringLiteral("-Agrupar por matrícula\n")));
  Child<QRadioButton>(*window, "rbTots")->click();
  EXPECT_EQ(Child<QLabel>(*window, "lblAlumnos")->text(), QStringLiteral("2 Alumnos"));
  // The confirmation is answered before Facturar asks it.
  dialogs->Answer(dbYes);
  EXPECT_TRUE(window->Facturar());
  // Two invoice headers are written, one for each student in the list.
  EXPECT_EQ(Count(QStringLiteral("T15FacturasCab")), 2);
  EXPECT_EQ(Child<QLabel>(*window, "lblNewNFactura")->text(), QStringLiteral("3"));
}

TEST_F(InvoiceRunWindowsTest, TheInvoiceDateTakesTypingAndKeepsTheLastGoodDate) {
  const auto window = Window();
  auto* date = Child<TProcessDateEdit>(*window, "dtpFechaFactura");
  const QDate before(2025, 3, 1);
  struct Case {
    const char* typed;
    QDate expected;  // null: refused, the previous date stays
  } cases[] = {
      {"1/2/27", QDate(2027, 2, 1)},    {"14/03/2012", QDate(2012, 3, 14)},
      {"15032026", QDate(2026, 3, 15)}, {"", QDate()},
      {"31/02/2027", QDate()},          {"1/2/3/4", QDate()},
  };
  // Each case starts from 1 March 2025, empties the field, types, then moves focus away to commit.
  // For example, "1/2/27" becomes 1 February 2027, "15032026" is read as 15 March 2026, and
  // "31/02/2027" is no date, so 1 March 2025 stays and one error is shown.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    date->setDate(before);
    dialogs->errors.clear();
    QSignalSpy changed(date, &TProcessDateEdit::dateChanged);
    // Emptied first, so the typed text replaces the shown date instead of joining it.
    date->clear();
    QTest::keyClicks(date, QString::fromLatin1(c.typed));
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(date, &leave);
    // The field shows the kept date back in dd/MM/yyyy, for example "01/02/2027" for the typed
    // "1/2/27".
    const QDate kept = c.expected.isValid() ? c.expected : before;
    EXPECT_EQ(date->date(), kept);
    EXPECT_EQ(date->text(), kept.toString(QStringLiteral("dd/MM/yyyy")));
    // An accepted text emits dateChanged exactly once; a refused one emits nothing and shows
    // exactly one error.
    EXPECT_EQ(changed.count(), c.expected.isValid() ? 1 : 0);
    // Every refused text must show one error, so the errors of the previous case are cleared
    // first.
    EXPECT_EQ(dialogs->errors.size(), c.expected.isValid() ? 0 : 1);
  }
  // Enter on a wrong text brings the date back and leaves the default button alone.
  window->show();
  dialogs->errors.clear();
  date->clear();
  QTest::keyClicks(date, QStringLiteral("31/02/2027"));
  QTest::keyClick(date, Qt::Key_Return);
  EXPECT_EQ(date->date(), before);
  EXPECT_EQ(dialogs->errors.size(), 1);
  EXPECT_TRUE(window->isVisible());
  // The calendar opens at the field's date, and a day chosen there is the new date.
  date->setDate(before);
  QSignalSpy changed(date, &TProcessDateEdit::dateChanged);
  // The calendar is created on demand, so Calendar() is checked only after ShowCalendar.
  date->ShowCalendar();
  QCalendarWidget* calendar = date->Calendar();
  ASSERT_NE(calendar, nullptr);
  EXPECT_EQ(calendar->selectedDate(), before);
  // Emitting clicked directly stands for the person choosing that day in the calendar.
  emit calendar->clicked(QDate(2027, 5, 6));
  EXPECT_EQ(date->date(), QDate(2027, 5, 6));
  EXPECT_EQ(changed.count(), 1);
}

TEST_F(InvoiceRunWindowsTest, WithoutAMonthTheRunIsRefusedAndTheWindowStays) {
  const auto window = Window();
  // With no month filter, the "all" choice is hidden and the month list stays editable, yet no
  // month is chosen.
  EXPECT_TRUE(Child<QRadioButton>(*window, "rbTots")->isHidden());
  EXPECT_TRUE(Child<QListWidget>(*window, "clbMesFacturar")->isEnabled());
  EXPECT_FALSE(window->Facturar());
  EXPECT_EQ(dialogs->errors, QStringList{ccExeTranslate(10008)});
  EXPECT_EQ(Count(QStringLiteral("T15FacturasCab")), 0);
}

TEST_F(InvoiceRunWindowsTest, MonthFilterWindowSetsTheFilter) {
  // Registers the factories so that Run can find the window for FILTRO_MES_FACTURAR.
  RegisterProcessWindowFactories();
  // The runner takes the place of running the dialog modally. It checks the defaults, which are
  // today's month and year, picks May 2024 and returns Accepted as if bbAceptar were pressed. The
  // scoped seam restores the normal runner at the end of the test.
  const Seam<TModalRunner>::Scoped runner{ModalRunnerSeam(), [](QDialog& dialog) {
                                            auto& window = dynamic_cast<TFRMFiltroMesFacturar&>(dialog);
                                            EXPECT_EQ(window.windowTitle(), QStringLiteral("Facturación"));
                                            EXPECT_EQ(window.Month(), QDate::currentDate().month());
                                            EXPECT_EQ(window.Year(), QDate::currentDate().year());
                                            auto* accept =
                                                window.findChild<QPushButton*>(QStringLiteral("bbAceptar"));
                                            EXPECT_TRUE(accept && accept->isDefault());
                                            window.SetMonth(5);
                                            window.SetYear(2024);
                                            return static_cast<int>(QDialog::Accepted);
                                          }};
  Run(QStringLiteral("FILTRO_MES_FACTURAR"));
  // May 2024 gives the caption "Conceptos a facturar en MAYO 2024" and stores month 5 on its own.
  EXPECT_EQ(Parametres().AsString(QStringLiteral("PRMS02")),
            QStringLiteral("Conceptos a facturar en MAYO 2024"));
  EXPECT_EQ(Parametres().AsInteger(QStringLiteral("PRM_FILTRO_MES_FACTURAR")), 5);
}

}  // namespace
