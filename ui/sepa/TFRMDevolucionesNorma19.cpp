/*
 * Reads a bank's return file into a Norma19::TReturnsReading and shows it as one table row per
 * return, with a summary line and an apply button that is enabled only when some return can be
 * applied. The browse button and "Leer" both go through Read, which replaces m_read and then
 * redraws everything through ShowReturns. The constructor calls ShowReturns once on the empty
 * reading, so the hint text and the disabled button are there from the start. Applying asks the
 * question inside Norma19::ConfirmReturns and writes through Norma19::ApplyReturns, both run under
 * GuardedAction.
 */
#include "ui/sepa/TFRMDevolucionesNorma19.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "domain/dispatch/RuleDataBase.h"
#include "platform/core/Dialogs.h"
#include "platform/zul/windows/GuardedAction.h"
#include "shell/parameters/CurrencyFormat.h"
#include "ui/processes/ProcessWidgets.h"
#include "ui/processes/WidgetNames.h"
#include "ui/widgets/ColumnFit.h"

namespace {

// Descriptions and reasons beyond this are read in the cell's tool tip.
constexpr int kLongestColumn = 260;
// Column indexes into the seven headers given to RowsTable: 1 is "Descripción", the only column
// that stretches, and 6 is "Situación", the one column the fit never caps.
constexpr int kDescripcion = 1;
constexpr int kSituacion = 6;

// Indexed by the integer value of m_read.formato in the summary, so the order of these texts
// follows that value.
const char* const kFormats[] = {"AEB Norma 19 (registros de 162 posiciones)", "ISO 20022 pain.002",
                                "ISO 20022 camt.054"};

}  // namespace

TFRMDevolucionesNorma19::TFRMDevolucionesNorma19(TProcessLaunch launch, QWidget* parent)
    : TProcessDialog(std::move(launch), parent) {
  setObjectName(QStringLiteral("FRMDevolucionesNorma19"));
  setWindowTitle(QStringLiteral("Devoluciones de recibos"));
  Build();
  ShowReturns();
}

void TFRMDevolucionesNorma19::Build() {
  auto* layout = new QVBoxLayout(this);
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(Named(new QLabel(QStringLiteral("Archivo del banco:"), this), "lblArchivo"));
  m_file = Named(new QLineEdit(this), "edArchivo");
  fileRow->addWidget(m_file, 1);
  auto* browse = Named(new QToolButton(this), "sbArchivo");
  browse->setText(QStringLiteral("..."));
  fileRow->addWidget(browse);
  auto* read = Named(new QPushButton(QStringLiteral("&Leer"), this), "btnLeer");
  fileRow->addWidget(read);
  layout->addLayout(fileRow);

  m_table = RowsTable(this, "grdDevoluciones",
                      {QStringLiteral("Factura"), QStringLiteral("Descripción"), QStringLiteral("Referencia"),
                       QStringLiteral("Importe"), QStringLiteral("Motivo"),
                       QStringLiteral("Texto del motivo"), QStringLiteral("Situación")});
  // Every column as wide as its texts, the last one too: "Situación" says what will
  // happen and must never be cut off by a stretched last column.
  m_table->horizontalHeader()->setStretchLastSection(false);
  m_table->setMinimumHeight(260);
  layout->addWidget(m_table);
  m_summary = Named(new QLabel(this), "lblResumen");
  layout->addWidget(m_summary);

  m_apply = AddButtons(layout, QStringLiteral("&Aplicar devoluciones"), "BBAcceptar",
                       QStringLiteral("Cerrar"), "BBCancel", [this] { return ApplyReturns(); });

  // Picking a file reads it at once. A cancelled picker returns an empty name and leaves the field
  // and the table as they were.
  connect(browse, &QToolButton::clicked, this, [this] {
    const QString file = Dialogs::Current().PickOpenFile(
        windowTitle(), m_file->text(), QStringLiteral("Devoluciones (*.xml *.txt *.dev *.*)"));
    if (!file.isEmpty()) {
      m_file->setText(file);
      Read(file);
    }
  });
  connect(read, &QPushButton::clicked, this, [this] { Read(m_file->text()); });
}

bool TFRMDevolucionesNorma19::Read(const QString& file) {
  m_file->setText(file);
  // ReadReturns assigns m_read only when it returns. After a throw the old reading would remain,
  // so it is cleared, and the table never shows returns from a file other than the one in the
  // field.
  const bool read =
      GuardedAction([&] { m_read = Norma19::ReadReturns(RuleDataBase::Of(Launch().context), file); });
  if (!read) m_read = {};
  ShowReturns();
  return read;
}

void TFRMDevolucionesNorma19::ShowReturns() {
  // The row count is set first so that setItem has rows to fill. Rows beyond the new count are
  // dropped, so a shorter file leaves no old rows behind.
  m_table->setRowCount(static_cast<int>(m_read.devoluciones.size()));
  int row = 0;
  for (const Norma19::TReadReturn& r : m_read.devoluciones) {
    // A return matched to an invoice (factura > 0) with an empty number shows a placeholder. The
    // reference prefers the end-to-end id and falls back to the customer reference. An empty
    // problema means the return will be applied.
    const QStringList cells{r.factura > 0 && r.numero.isEmpty() ? QStringLiteral("(sin número)") : r.numero,
                            r.descripcion,
                            r.datos.idExtremo.isEmpty() ? r.datos.referenciaCliente : r.datos.idExtremo,
                            FormatCurrency(r.datos.importe),
                            r.datos.motivo,
                            r.texto,
                            r.problema.isEmpty() ? QStringLiteral("Se devolverá") : r.problema};
    for (int column = 0; column < cells.size(); ++column) {
      auto* item = new QTableWidgetItem(cells.at(column));
      item->setToolTip(cells.at(column));
      // Every cell of a row with a problem is dark red, so the whole row reads as not applicable.
      if (!r.problema.isEmpty()) item->setForeground(QColor(Qt::darkRed));
      // Columns 0 (invoice) and 3 (amount) are right-aligned.
      if (column == 0 || column == 3) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      m_table->setItem(row, column, item);
    }
    ++row;
  }
  // "Situación" whole, whatever the others take.
  ColumnFit::FitColumns(m_table, kLongestColumn, {kSituacion});
  // The minimum width is the columns' full width, capped at the screen's available width less 40,
  // or at 1100 with no screen. For example, 1500 of columns on a 1366-wide screen gives 1326.
  const QScreen* screen = this->screen();
  const int room = screen != nullptr ? screen->availableGeometry().width() - 40 : 1100;
  m_table->setMinimumWidth(std::min(ColumnFit::ColumnsWidth(m_table), room));
  // The room left in a wider window goes to the description, the one column capped.
  m_table->horizontalHeader()->setSectionResizeMode(kDescripcion, QHeaderView::Stretch);
  // Returns read but not counted as applicable: 10 returns with 7 aplicables give "No aplicables:
  // 3".
  const int unmatched = static_cast<int>(m_read.devoluciones.size()) - m_read.aplicables;
  m_summary->setText(m_read.devoluciones.empty()
                         ? QStringLiteral("Elija el archivo de devoluciones que le ha enviado el banco.")
                         : QStringLiteral("Formato: %1. Devoluciones a aplicar: %2 (%3). No aplicables: %4.")
                               .arg(QString::fromUtf8(kFormats[static_cast<int>(m_read.formato)]))
                               .arg(m_read.aplicables)
                               .arg(FormatCurrency(m_read.total))
                               .arg(unmatched));
  // With nothing applicable the button stays disabled, so the button only reaches ApplyReturns
  // when at least one return can be applied.
  m_apply->setEnabled(m_read.aplicables > 0);
}

bool TFRMDevolucionesNorma19::ApplyReturns() {
  int applied = 0;
  // Declining the question leaves applied at 0, so the result is false, the same as when the
  // guarded call throws. Only a positive count is notified.
  if (!GuardedAction([&] {
        if (Norma19::ConfirmReturns(m_read))
          applied = Norma19::ApplyReturns(RuleDataBase::Of(Launch().context), m_read);
      }))
    return false;
  if (applied == 0) return false;
  Dialogs::Notify(QStringLiteral("Devoluciones aplicadas: %1").arg(applied));
  return true;
}
