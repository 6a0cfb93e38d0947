/*
 * A dialog that applies one receipt action to the current, all or the selected invoices of the
 * launching grid. Every choice is pushed into m_form, the form built from the launch's rule
 * database. ShowState then reads the whole form back, so the window always shows what the form
 * accepted and enables only the controls its action allows. Aceptar commits through the form and
 * prints afterwards.
 */
#include "ui/invoices/TFRMFuncionesFacturas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "domain/dispatch/RuleDataBase.h"
#include "platform/zul/windows/GuardedAction.h"
#include "shell/catalogue/CCTranslate.h"
#include "ui/processes/ProcessWidgets.h"
#include "ui/processes/TProcessDateEdit.h"
#include "ui/processes/WidgetNames.h"

// SetGrid is guarded, so a failure is shown but the window still opens and shows the form's state.
TFRMFuncionesFacturas::TFRMFuncionesFacturas(TProcessLaunch launch, QWidget* parent)
    : TProcessDialog(std::move(launch), parent), m_form(RuleDataBase::Of(Launch().context)) {
  setObjectName(QStringLiteral("FRMFuncionesFacturas"));
  setWindowTitle(ccExeTranslate(10414));
  Build();
  GuardedAction([this] { m_form.SetGrid(Launch().context.grid); });
  ShowState();
}

TFRMFuncionesFacturas::~TFRMFuncionesFacturas() = default;

void TFRMFuncionesFacturas::Build() {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(TitleLabel(ccExeTranslate(10415), this));

  auto* scope = Named(new QGroupBox(ccExeTranslate(10416), this), "gbRebutsCobrar");
  auto* scopeLayout = new QHBoxLayout(scope);
  m_current = Named(new QRadioButton(QStringLiteral("&Actual"), scope), "rbSeleccionat");
  m_all = Named(new QRadioButton(ccExeTranslate(10417), scope), "rbTots");
  m_selected = Named(new QRadioButton(QStringLiteral("&Según Selección"), scope), "rbSeleccio");
  m_count = Named(new QLabel(scope), "stTotalRebuts");
  for (QWidget* w :
       {static_cast<QWidget*>(m_current), static_cast<QWidget*>(m_all), static_cast<QWidget*>(m_selected)})
    scopeLayout->addWidget(w);
  scopeLayout->addStretch();
  scopeLayout->addWidget(m_count);
  scopeLayout->addWidget(Named(new QLabel(QStringLiteral("Registros"), scope), "lblRegistros"));
  layout->addWidget(scope);
  // If SetScope throws, ShowState still runs and puts the radio buttons back on the scope the form
  // actually holds.
  const auto choose = [this](TInvoicesScope chosen) {
    GuardedAction([&] { m_form.SetScope(chosen); });
    ShowState();
  };
  connect(m_current, &QRadioButton::clicked, this, [choose] { choose(TInvoicesScope::Current); });
  connect(m_all, &QRadioButton::clicked, this, [choose] { choose(TInvoicesScope::All); });
  connect(m_selected, &QRadioButton::clicked, this, [choose] { choose(TInvoicesScope::Selected); });

  auto* actions = Named(new QGroupBox(this), "gbAcciones");
  auto* grid = new QGridLayout(actions);
  // The captured locals, such as actions and grid, are used only while Build runs. The click
  // handlers capture only this and the action value.
  const auto action = [&](const QString& text, const char* name, TInvoiceAction chosen, int row) {
    auto* button = Named(new QRadioButton(text, actions), name);
    connect(button, &QRadioButton::clicked, this, [this, chosen] {
      m_form.SetAction(chosen);
      ShowState();
    });
    grid->addWidget(button, row, 0);
  };
  action(QStringLiteral("&Cobrar "), "rbCobrarRecibos", TInvoiceAction::Collect, 0);
  m_collectionLabel = Named(new QLabel(QStringLiteral("Fecha de cobro"), actions), "lblFechaCobro");
  m_collectionDate = DateEdit(actions, "dtpFechaCobro");
  grid->addWidget(m_collectionLabel, 0, 1);
  grid->addWidget(m_collectionDate, 0, 2);
  m_paymentLabel = Named(new QLabel(QStringLiteral("Forma de cobro:"), actions), "lblFormaCobro");
  m_paymentMethod = Named(new QComboBox(actions), "cbFormaCobro");
  // The combo's order follows PaymentMethods, so the index sent to SetPaymentMethodIndex is the
  // position in that list.
  for (const TPaymentMethodChoice& method : m_form.PaymentMethods()) m_paymentMethod->addItem(method.text);
  grid->addWidget(m_paymentLabel, 1, 1);
  grid->addWidget(m_paymentMethod, 1, 2);
  action(QStringLiteral("&Anular el cobro"), "rbAnularCobro", TInvoiceAction::CancelCollection, 2);
  action(ccExeTranslate(10418), "rbDevolverRecibos", TInvoiceAction::Return, 3);
  m_returnLabel = Named(new QLabel(QStringLiteral("Fecha de devolución"), actions), "lblFechaDevolucion");
  m_returnDate = DateEdit(actions, "dtpFechaDevolucion");
  grid->addWidget(m_returnLabel, 3, 1);
  grid->addWidget(m_returnDate, 3, 2);
  action(QStringLiteral("&Anular la devolución"), "rbAnularDevolucion", TInvoiceAction::CancelReturn, 4);
  action(ccExeTranslate(10419), "rbBorrarRecibos", TInvoiceAction::Delete, 5);
  m_rebill = Named(new QCheckBox(QStringLiteral("Volver a marcar los conceptos como facturables"), actions),
                   "cbDesfacturar");
  grid->addWidget(m_rebill, 6, 0, 1, 3, Qt::AlignRight);
  layout->addWidget(actions);

  m_print = Named(new QCheckBox(QStringLiteral("Imprimir factura/recibo"), this), "cbImprimirFactura");
  layout->addWidget(m_print);

  // The dates and payment method go straight into the form without ShowState; the blockers in
  // ShowState keep these connections from firing when it writes them back.
  connect(m_collectionDate, &TProcessDateEdit::dateChanged, this,
          [this](const QDate& day) { m_form.SetCollectionDate(DayDate::FromDate(day)); });
  connect(m_returnDate, &TProcessDateEdit::dateChanged, this,
          [this](const QDate& day) { m_form.SetReturnDate(DayDate::FromDate(day)); });
  connect(m_paymentMethod, &QComboBox::currentIndexChanged, this,
          [this](int index) { m_form.SetPaymentMethodIndex(index); });
  connect(m_rebill, &QCheckBox::clicked, this, [this](bool checked) { m_form.SetRebill(checked); });
  // Print can be refused by the form; ShowState then resets the check box to the form's value.
  connect(m_print, &QCheckBox::clicked, this, [this](bool checked) {
    GuardedAction([&] { m_form.SetPrint(checked); });
    ShowState();
  });

  AddButtons(layout, QStringLiteral("Aceptar"), "BBAcceptar", QStringLiteral("Cancelar"), "BBCancel",
             [this] { return Aceptar(); });
}

// The signal blockers stop setDate and setCurrentIndex from echoing back into the form. The check
// boxes and radio buttons are connected through clicked, which setChecked does not emit.
void TFRMFuncionesFacturas::ShowState() {
  const QSignalBlocker collection(m_collectionDate);
  const QSignalBlocker giving(m_returnDate);
  const QSignalBlocker method(m_paymentMethod);
  m_selected->setEnabled(m_form.SelectedOffered());
  m_current->setChecked(m_form.Scope() == TInvoicesScope::Current);
  m_all->setChecked(m_form.Scope() == TInvoicesScope::All);
  m_selected->setChecked(m_form.Scope() == TInvoicesScope::Selected);
  // Shows the number of invoices in the scope currently chosen.
  m_count->setText(QString::number(m_form.Invoices().size()));
  m_collectionDate->setDate(DayDate::ToDate(m_form.CollectionDate()));
  m_returnDate->setDate(DayDate::ToDate(m_form.ReturnDate()));
  m_paymentMethod->setCurrentIndex(m_form.PaymentMethodIndex());
  m_rebill->setChecked(m_form.Rebill());
  m_print->setChecked(m_form.Print());
  const TInvoiceActionControls enabled = m_form.Controls();
  // The collection date and the payment method share one enable flag.
  for (QWidget* w : {static_cast<QWidget*>(m_collectionDate), static_cast<QWidget*>(m_collectionLabel),
                     static_cast<QWidget*>(m_paymentMethod), static_cast<QWidget*>(m_paymentLabel)})
    w->setEnabled(enabled.collectionDate);
  m_returnDate->setEnabled(enabled.returnDate);
  m_returnLabel->setEnabled(enabled.returnDate);
  m_rebill->setEnabled(enabled.rebill);
  m_print->setEnabled(enabled.print);
}

// Returns false when the commit fails. Printing runs only after a successful commit, and its
// errors do not change the result.
bool TFRMFuncionesFacturas::Aceptar() {
  if (!GuardedAction([this] { m_form.Aceptar(); })) return false;
  // Printing comes after the commit: its errors are shown and undo nothing.
  GuardedAction([this] { m_form.PrintSelected(); });
  return true;
}
