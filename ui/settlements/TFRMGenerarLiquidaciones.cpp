/*
 * Edits a TSettlementForm through widgets. Each widget change is written to the form; the
 * settlement date and the period-or-monthly choice also call ShowState, which rebuilds every
 * widget from the form under signal blockers. The month list is cleared and refilled on each
 * ShowState, with every item checkable and its text reshaped from the form's fixed columns.
 * Aceptar runs the form's own Aceptar under GuardedAction, so a throw gives false and the window
 * stays open.
 */
#include "ui/settlements/TFRMGenerarLiquidaciones.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

#include "domain/dispatch/RuleDataBase.h"
#include "platform/zul/windows/GuardedAction.h"
#include "ui/processes/ProcessWidgets.h"
#include "ui/processes/TProcessDateEdit.h"
#include "ui/processes/WidgetNames.h"

TFRMGenerarLiquidaciones::TFRMGenerarLiquidaciones(TProcessLaunch launch, QWidget* parent)
    : TProcessDialog(std::move(launch), parent), m_form(RuleDataBase::Of(Launch().context)) {
  setObjectName(QStringLiteral("FRMGenerarLiquidaciones"));
  Build();
  ShowState();
}

void TFRMGenerarLiquidaciones::Build() {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(TitleLabel(QStringLiteral("Generar liquidaciones"), this));

  auto* fields = new QFormLayout;
  m_date = DateEdit(this, "dtpFechaLiquidacion");
  fields->addRow(Named(new QLabel(QStringLiteral("Fecha de la liquidación"), this), "lblFechaLiquidacion"),
                 m_date);
  m_description = Named(new QLineEdit(this), "edDescripcion");
  m_description->setMaxLength(50);
  m_description->setMinimumWidth(320);
  fields->addRow(Named(new QLabel(QStringLiteral("Descripción de la liquidación"), this), "lblDescripcion"),
                 m_description);
  layout->addLayout(fields);

  auto* kind = Named(new QGroupBox(QStringLiteral(" Tipo de operación: "), this), "gbTipoOperacion");
  auto* kindLayout = new QVBoxLayout(kind);
  m_period =
      Named(new QRadioButton(QStringLiteral("&Generar liquidación de cursos por centro"), kind), "rbPeriodo");
  kindLayout->addWidget(m_period);
  kindLayout->addWidget(Named(
      new QLabel(QStringLiteral("Registrar en número de matrículas que están dadas de alta en el periodo:"),
                 kind),
      "lblPeriodo"));
  auto* period = new QFormLayout;
  m_initial = DateEdit(kind, "dtpFechaInicial");
  m_final = DateEdit(kind, "dtpFechaFinal");
  period->addRow(Named(new QLabel(QStringLiteral("Fecha inicial"), kind), "lblFechaInicial"), m_initial);
  period->addRow(Named(new QLabel(QStringLiteral("Fecha final"), kind), "lblFechaFinal"), m_final);
  kindLayout->addLayout(period);
  m_monthly =
      Named(new QRadioButton(QStringLiteral("&Generar liquidación mensual de cursos por centro"), kind),
            "rbMensual");
  kindLayout->addWidget(m_monthly);
  kindLayout->addWidget(Named(
      new QLabel(
          QStringLiteral("Registrar el número de matrículas que están dadas de alta en cada mes indicado:"),
          kind),
      "lblMeses"));
  m_months = Named(new QListWidget(kind), "clbMeses");
  // The minimum height is twelve times the first row's height plus 8 pixels.
  m_months->setMinimumHeight(m_months->sizeHintForRow(0) * 12 + 8);
  kindLayout->addWidget(m_months);
  layout->addWidget(kind);

  // Changing the settlement date calls ShowState so that any values the form takes from it are
  // shown. The period dates and the description are written without a redraw.
  connect(m_date, &TProcessDateEdit::dateChanged, this, [this](const QDate& day) {
    m_form.SetDate(DayDate::FromDate(day));
    ShowState();
  });
  connect(m_description, &QLineEdit::textEdited, this,
          [this](const QString& text) { m_form.SetDescription(text); });
  connect(m_initial, &TProcessDateEdit::dateChanged, this,
          [this](const QDate& day) { m_form.SetInitial(DayDate::FromDate(day)); });
  connect(m_final, &TProcessDateEdit::dateChanged, this,
          [this](const QDate& day) { m_form.SetFinal(DayDate::FromDate(day)); });
  // Both buttons write the same value, the monthly button's checked state, read after the click
  // has already updated it.
  for (QRadioButton* option : {m_period, m_monthly}) {
    connect(option, &QRadioButton::clicked, this, [this] {
      m_form.SetMonthly(m_monthly->isChecked());
      ShowState();
    });
  }
  // The blocker on m_months in ShowState keeps the items added there from reaching SetChecked, so
  // only a person's tick reaches the form. The row index is the index into Months().
  connect(m_months, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    m_form.SetChecked(m_months->row(item), item->checkState() == Qt::Checked);
  });

  AddButtons(layout, QStringLiteral("Aceptar"), "BBAcceptar", QStringLiteral("Cancelar"), "BBCancel",
             [this] { return Aceptar(); });
}

void TFRMGenerarLiquidaciones::ShowState() {
  const QSignalBlocker date(m_date);
  const QSignalBlocker initial(m_initial);
  const QSignalBlocker final(m_final);
  const QSignalBlocker months(m_months);
  m_date->setDate(DayDate::ToDate(m_form.Date()));
  if (m_description->text() != m_form.Description()) m_description->setText(m_form.Description());
  m_period->setChecked(!m_form.Monthly());
  m_monthly->setChecked(m_form.Monthly());
  m_initial->setDate(DayDate::ToDate(m_form.Initial()));
  m_final->setDate(DayDate::ToDate(m_form.Final()));
  // Cleared and refilled with one item per month in the order of Months(), so row numbers match
  // the form's month indexes.
  m_months->clear();
  for (const TSettlementMonth& month : m_form.Months()) {
    // The form's line is columns of blanks ("Febrero    2014     02"); people read
    // "Febrero de 2014" in the window's own font.
    const QString shown = month.text.left(11).trimmed() + QStringLiteral(" de ") + month.text.mid(11, 4);
    auto* item = new QListWidgetItem(shown, m_months);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(month.checked ? Qt::Checked : Qt::Unchecked);
  }
  // The period dates can be used only in period mode, and the month list only in monthly mode.
  m_initial->setEnabled(!m_form.Monthly());
  m_final->setEnabled(!m_form.Monthly());
  m_months->setEnabled(m_form.Monthly());
}

bool TFRMGenerarLiquidaciones::Aceptar() {
  return GuardedAction([this] { m_form.Aceptar(); });
}
