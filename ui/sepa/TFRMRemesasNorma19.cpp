/*
 * Lists the recorded remittances read through Norma19::Remittances in a single-selection table,
 * and runs save, cancel and delete on the one in the current row. Current maps the current row to
 * its remittance id through m_list, which ShowList fills in the same order as the table rows. Each
 * action starts from Current and does nothing when it is 0. Cancel and delete share Act, which
 * reads the list again after the action and then notifies the count the action returned. Saving
 * writes the file under the chosen name and does not read the list again.
 */
#include "ui/sepa/TFRMRemesasNorma19.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "domain/dispatch/RuleDataBase.h"
#include "platform/core/Dialogs.h"
#include "platform/zul/windows/GuardedAction.h"
#include "shell/parameters/CurrencyFormat.h"
#include "ui/processes/ProcessWidgets.h"
#include "ui/processes/WidgetNames.h"

TFRMRemesasNorma19::TFRMRemesasNorma19(TProcessLaunch launch, QWidget* parent)
    : TProcessDialog(std::move(launch), parent) {
  setObjectName(QStringLiteral("FRMRemesasNorma19"));
  setWindowTitle(QStringLiteral("Remesas Norma 19"));
  Build();
  ShowList();
}

void TFRMRemesasNorma19::Build() {
  auto* layout = new QVBoxLayout(this);
  m_table = RowsTable(this, "grdRemesas",
                      {QStringLiteral("Remesa"), QStringLiteral("Creada"), QStringLiteral("Fecha de cobro"),
                       QStringLiteral("Forma de cobro"), QStringLiteral("Recibos"), QStringLiteral("Importe"),
                       QStringLiteral("Archivo")});
  m_table->setSelectionMode(QAbstractItemView::SingleSelection);
  m_table->setMinimumSize(1000, 240);
  layout->addWidget(m_table);

  auto* buttons = new QHBoxLayout;
  m_save = Named(new QPushButton(QStringLiteral("&Guardar archivo..."), this), "btnGuardar");
  m_cancel = Named(new QPushButton(QStringLiteral("&Anular remesa"), this), "btnAnular");
  m_delete = Named(new QPushButton(QStringLiteral("&Borrar remesa"), this), "btnBorrar");
  auto* close = Named(new QPushButton(QStringLiteral("Cerrar"), this), "BBCancel");
  m_save->setToolTip(QStringLiteral("Vuelve a guardar el archivo de la remesa para enviarlo al banco"));
  m_cancel->setToolTip(
      QStringLiteral("Sus facturas vuelven a estar pendientes de cobro y pueden ir en otra remesa"));
  m_delete->setToolTip(QStringLiteral("Borra la remesa y todas sus facturas"));
  buttons->addWidget(m_save);
  buttons->addWidget(m_cancel);
  buttons->addWidget(m_delete);
  buttons->addStretch(1);
  buttons->addWidget(close);
  layout->addLayout(buttons);

  connect(m_save, &QPushButton::clicked, this, [this] {
    const int row = m_table->currentRow();
    // The row is checked against m_list because currentRow is -1 when no row is current.
    if (row < 0 || row >= static_cast<int>(m_list.size())) return;
    const QString file = Dialogs::Current().PickSaveFile(
        windowTitle(), m_list[static_cast<size_t>(row)].archivo, QStringLiteral("Archivos SEPA (*.xml)"));
    if (!file.isEmpty()) Save(file);
  });
  connect(m_cancel, &QPushButton::clicked, this, [this] { CancelRemittance(); });
  connect(m_delete, &QPushButton::clicked, this, [this] { Borra(); });
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  // The buttons follow the current row, including the change that ShowList makes through
  // setCurrentCell.
  connect(m_table, &QTableWidget::currentCellChanged, this, [this] { EnableActions(); });
}

void TFRMRemesasNorma19::ShowList() {
  GuardedAction([this] { m_list = Norma19::Remittances(RuleDataBase::Of(Launch().context)); });
  // The row count comes from the list just read, so table row i shows m_list[i], which is the
  // entry Current relies on.
  m_table->setRowCount(static_cast<int>(m_list.size()));
  int row = 0;
  for (const Norma19::TListedRemittance& r : m_list) {
    const QStringList cells{QString::number(r.id),
                            DayDate::ToDisplayString(r.creacion),
                            DayDate::ToDate(r.fechaCobro).toString(QStringLiteral("dd/MM/yyyy")),
                            r.formaCobro,
                            QString::number(r.adeudos),
                            FormatCurrencyMask(r.total, QStringLiteral("#,##0.00")),
                            r.archivo};
    for (int column = 0; column < cells.size(); ++column) {
      auto* item = new QTableWidgetItem(cells.at(column));
      item->setToolTip(cells.at(column));
      if (column == 0 || column == 4 || column == 5)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      m_table->setItem(row, column, item);
    }
    ++row;
  }
  m_table->resizeColumnsToContents();
  // Row 0 becomes current after each read, or none (-1) when the list is empty, and EnableActions
  // then disables all three buttons.
  m_table->setCurrentCell(m_list.empty() ? -1 : 0, 0);
  EnableActions();
}

void TFRMRemesasNorma19::EnableActions() {
  // Current gives 0 when no row is current, so the buttons are enabled only for a positive id.
  const bool any = Current() > 0;
  for (QPushButton* button : {m_save, m_cancel, m_delete}) button->setEnabled(any);
}

int TFRMRemesasNorma19::Current() const {
  const int row = m_table->currentRow();
  return row >= 0 && row < static_cast<int>(m_list.size()) ? m_list[static_cast<size_t>(row)].id : 0;
}

bool TFRMRemesasNorma19::Save(const QString& file) {
  const int remesa = Current();
  // A non-positive id or a throw from SaveFile gives false, and no notice is shown.
  if (remesa <= 0 ||
      !GuardedAction([&] { Norma19::SaveFile(RuleDataBase::Of(Launch().context), remesa, file); }))
    return false;
  Dialogs::Notify(QStringLiteral("Archivo de la remesa %1 guardado en %2").arg(remesa).arg(file));
  return true;
}

bool TFRMRemesasNorma19::CancelRemittance() {
  // %1 takes the remittance and %2 the count returned by the action: remittance 12 with 30
  // invoices gives "Remesa 12 anulada: 30 facturas pendientes de cobro de nuevo".
  return Act(&Norma19::CancelRemittance,
             QStringLiteral("Remesa %1 anulada: %2 facturas pendientes de cobro de nuevo"));
}

bool TFRMRemesasNorma19::Borra() {
  return Act(&Norma19::DeleteRemittance, QStringLiteral("Remesa %1 borrada con sus %2 facturas"));
}

bool TFRMRemesasNorma19::Act(int (*action)(TDataBaseZUL&, int), const QString& done) {
  const int remesa = Current();
  int count = 0;
  // The id is taken before ShowList moves the current row back to the first one, so the notice
  // names the remittance that was acted on.
  if (remesa <= 0 || !GuardedAction([&] { count = action(RuleDataBase::Of(Launch().context), remesa); }))
    return false;
  // The list is read again before the notice, so the table already shows the change when the
  // message appears.
  ShowList();
  Dialogs::Notify(done.arg(remesa).arg(count));
  return true;
}
