/*
 * Builds the window for the month's invoice run and keeps it in step with m_form, which holds
 * every value and check. Each widget's signal writes its value into the form. ShowState then
 * copies the whole form back into the widgets with their signals held, so the form stays the only
 * source of truth. The constructor must build the widgets before it can look at the series list;
 * it then hands the grid to the form and shows the state last. Facturar runs the form's pass with
 * the series text and reports whether that pass ended.
 */
#include "ui/invoices/TFRMGenerarFacturas.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "domain/concepts/ConceptText.h"
#include "domain/dispatch/RuleDataBase.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/windows/GuardedAction.h"
#include "shell/catalogue/CCTranslate.h"
#include "ui/processes/ProcessWidgets.h"
#include "ui/processes/TProcessDateEdit.h"
#include "ui/processes/WidgetNames.h"

// m_form is made from the launch context's database before the body runs, so Build can already
// query the series through m_form.DataBase().
TFRMGenerarFacturas::TFRMGenerarFacturas(TProcessLaunch launch, QWidget* parent)
    : TProcessDialog(std::move(launch), parent), m_form(RuleDataBase::Of(Launch().context)) {
  setObjectName(QStringLiteral("FRMGenerarFacturas"));
  setWindowTitle(ccExeTranslate(10003));
  Build();
  // A school with one series bills in it without choosing it first.
  if (m_form.Series() == 0 && m_series->count() == 2) m_form.SetSeries(m_series->itemData(1).toInt());
  m_form.SetGrid(Launch().context.grid);
  ShowState();
}

TFRMGenerarFacturas::~TFRMGenerarFacturas() = default;

void TFRMGenerarFacturas::Build() {
  auto* layout = new QVBoxLayout(this);

  auto* scope = Named(new QGroupBox(QStringLiteral(" Aplicar a: "), this), "gbRegistros");
  auto* scopeLayout = new QHBoxLayout(scope);
  m_current = Named(new QRadioButton(QStringLiteral("&Alumno"), scope), "rbSeleccionat");
  m_all = Named(new QRadioButton(QStringLiteral("&Todos"), scope), "rbTots");
  m_selected = Named(new QRadioButton(QStringLiteral("&Seleccionados"), scope), "rbSeleccio");
  m_students = Named(new QLabel(scope), "lblAlumnos");
  for (QWidget* w :
       {static_cast<QWidget*>(m_current), static_cast<QWidget*>(m_all), static_cast<QWidget*>(m_selected)})
    scopeLayout->addWidget(w);
  scopeLayout->addStretch();
  scopeLayout->addWidget(m_students);
  layout->addWidget(scope);
  // ShowState runs after the guarded call, so when SetScope refuses a choice the radios go back to
  // the scope the form still holds.
  const auto choose = [this](TStudentsScope chosen) {
    GuardedAction([&] { m_form.SetScope(chosen); });
    ShowState();
  };
  connect(m_current, &QRadioButton::clicked, this, [choose] { choose(TStudentsScope::Current); });
  connect(m_all, &QRadioButton::clicked, this, [choose] { choose(TStudentsScope::All); });
  connect(m_selected, &QRadioButton::clicked, this, [choose] { choose(TStudentsScope::Selected); });

  auto* middle = new QHBoxLayout;
  m_months = Named(new QListWidget(this), "clbMesFacturar");
  for (int month = 1; month <= 12; ++month) m_months->addItem(ConceptText::MonthName(month));
  m_months->setMaximumWidth(160);
  // Row r stands for month r + 1: row 4 sets month 5.
  connect(m_months, &QListWidget::currentRowChanged, this, [this](int row) { m_form.SetMonth(row + 1); });
  middle->addWidget(m_months);

  auto* fields = new QFormLayout;
  m_year = Named(new QSpinBox(this), "udAnyo");
  m_year->setRange(2000, 2100);
  m_year->setWrapping(false);
  m_year->findChild<QLineEdit*>()->setObjectName(QStringLiteral("ebAnyo"));
  // With the embedded edit read-only, the year changes only through the arrows, which keep it
  // between 2000 and 2100 and never wrap.
  m_year->findChild<QLineEdit*>()->setReadOnly(true);
  connect(m_year, &QSpinBox::valueChanged, this, [this](int year) { m_form.SetYear(year); });
  fields->addRow(QStringLiteral("Año:"), m_year);
  m_date = DateEdit(this, "dtpFechaFactura");
  connect(m_date, &TProcessDateEdit::dateChanged, this,
          [this](const QDate& day) { m_form.SetDate(DayDate::FromDate(day)); });
  fields->addRow(Named(new QLabel(ccExeTranslate(10007), this), "lblFechaFactura"), m_date);
  m_series = Named(new QComboBox(this), "ZULebCodSerie");
  // The box is editable but uses NoInsert, so typed text never becomes an entry; Facturar passes
  // currentText, which may then be that typed text.
  m_series->setEditable(true);
  m_series->setInsertPolicy(QComboBox::NoInsert);
  m_series->addItem(QString(), 0);
  auto series = m_form.DataBase().GetTSQLDataSet(
      QStringLiteral("SELECT IDSerieT18, SerieT18 FROM T18Series ORDER BY SerieT18"));
  series->Open();
  for (series->First(); !series->Eof(); series->Next())
    m_series->addItem(series->Fields(1).AsString(), series->Fields(0).AsInteger());
  connect(m_series, &QComboBox::currentIndexChanged, this, [this] { SeriesChosen(); });
  fields->addRow(Named(new QLabel(ccExeTranslate(10005), this), "lblSerie"), m_series);
  m_nextNumber = Named(new QLabel(this), "lblNewNFactura");
  fields->addRow(Named(new QLabel(ccExeTranslate(10006), this), "lblNFactura"), m_nextNumber);
  middle->addLayout(fields);
  layout->addLayout(middle);

  auto* memo = Named(new QPlainTextEdit(m_form.Summary(), this), "MemoInfo");
  memo->setReadOnly(true);
  memo->setMaximumHeight(110);
  layout->addWidget(memo);

  // Enter bills: the run still asks before anything is kept.
  AddButtons(layout, ccExeTranslate(10004), "bbFacturar", QStringLiteral("Cancelar"), "bbCancel", [this] {
    return Facturar();
  })->setDefault(true);
}

void TFRMGenerarFacturas::ShowState() {
  // Without these blockers, every setter below would fire its slot and write back into the form;
  // for example, setCurrentRow(-1) would call SetMonth(0). The radios need no blocker because they
  // listen only to clicked.
  const QSignalBlocker months(m_months);
  const QSignalBlocker year(m_year);
  const QSignalBlocker date(m_date);
  const QSignalBlocker seriesBox(m_series);
  m_months->setCurrentRow(m_form.Month() > 0 ? m_form.Month() - 1 : -1);
  m_months->setEnabled(!m_form.MonthFixed());
  m_year->setValue(m_form.Year());
  m_year->setEnabled(!m_form.MonthFixed());
  m_date->setDate(DayDate::ToDate(m_form.Date()));
  // findData gives -1 when the form's series is not listed, and max then falls back to the blank
  // entry at index 0.
  m_series->setCurrentIndex(std::max(0, m_series->findData(m_form.Series())));
  m_nextNumber->setText(m_form.NextNumberText());
  m_all->setVisible(m_form.MonthFixed());
  m_selected->setVisible(m_form.MonthFixed());
  m_selected->setEnabled(m_form.SelectedOffered());
  m_current->setChecked(m_form.Scope() == TStudentsScope::Current);
  m_all->setChecked(m_form.Scope() == TStudentsScope::All);
  m_selected->setChecked(m_form.Scope() == TStudentsScope::Selected);
  m_students->setText(m_form.StudentsText());
}

void TFRMGenerarFacturas::SeriesChosen() {
  m_form.SetSeries(m_series->currentData().toInt());
  m_nextNumber->setText(m_form.NextNumberText());
}

bool TFRMGenerarFacturas::Facturar() {
  // The next number is shown again whether or not the pass ended.
  const bool done = GuardedAction([this] { m_form.Facturar(m_series->currentText()); });
  m_nextNumber->setText(m_form.NextNumberText());
  return done;
}
