/*
 * Implements the print preview, which renders one page of the job at a time into an image in a
 * scroll area. It has page navigation, a zoom list where 0 means fit to width, printing and saving
 * to PDF. SetPage and SetZoom change state and both end in ShowPage, which refreshes the label,
 * the enabled buttons and the image. PageImage draws through PaintReportPage at the scale
 * PixelsPerMm gives, and a successful print closes the preview.
 */
#include "ui/reports/TFRMVistaPrevia.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/zul/windows/GuardedAction.h"
#include "reports/ReportRender.h"
#include "ui/reports/ReportPrinterOutput.h"
#include "ui/widgets/SaveWithDialog.h"

namespace {

// Zoom percentages offered in the list; 0 fits the page to the viewport width.
constexpr int kZooms[] = {0, 50, 75, 100, 150, 200};

QToolButton* PageButton(const QString& text, const char* name, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setText(text);
  button->setObjectName(QLatin1String(name));
  button->setAutoRaise(true);
  return button;
}

}  // namespace

TFRMVistaPrevia::TFRMVistaPrevia(TReportPrintJob job, QWidget* parent)
    : QDialog(parent), m_job(std::move(job)) {
  setObjectName(QStringLiteral("FRMVistaPrevia"));
  setWindowTitle(QStringLiteral("Vista previa - %1").arg(m_job.report.name));
  Build();
  resize(760, 860);
  ShowPage();
}

void TFRMVistaPrevia::Build() {
  auto* layout = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout;
  m_first = PageButton(QStringLiteral("|<"), "BBPrimera", this);
  m_previous = PageButton(QStringLiteral("<"), "BBAnterior", this);
  m_pageLabel = new QLabel(this);
  m_pageLabel->setObjectName(QStringLiteral("LBPagina"));
  m_next = PageButton(QStringLiteral(">"), "BBSiguiente", this);
  m_last = PageButton(QStringLiteral(">|"), "BBUltima", this);
  m_first->setToolTip(QStringLiteral("Primera página"));
  m_previous->setToolTip(QStringLiteral("Página anterior"));
  m_next->setToolTip(QStringLiteral("Página siguiente"));
  m_last->setToolTip(QStringLiteral("Última página"));
  m_zoomCombo = new QComboBox(this);
  m_zoomCombo->setObjectName(QStringLiteral("CBZoom"));
  // Each item's data holds its percentage, so SetZoom can find the entry again with findData.
  for (int zoom : kZooms)
    m_zoomCombo->addItem(zoom == 0 ? QStringLiteral("Ajustar al ancho") : QStringLiteral("%1 %").arg(zoom),
                         zoom);
  auto* print = new QPushButton(QStringLiteral("&Imprimir..."), this);
  print->setObjectName(QStringLiteral("BBImprimir"));
  auto* pdf = new QPushButton(QStringLiteral("&Guardar PDF..."), this);
  pdf->setObjectName(QStringLiteral("BBGuardarPDF"));
  auto* close = new QPushButton(QStringLiteral("&Cerrar"), this);
  close->setObjectName(QStringLiteral("BBCerrar"));
  for (QWidget* w : std::initializer_list<QWidget*>{m_first, m_previous, m_pageLabel, m_next, m_last})
    bar->addWidget(w);
  bar->addSpacing(12);
  bar->addWidget(new QLabel(QStringLiteral("Zoom:"), this));
  bar->addWidget(m_zoomCombo);
  bar->addStretch();
  bar->addWidget(print);
  bar->addWidget(pdf);
  bar->addWidget(close);
  layout->addLayout(bar);
  m_scroll = new QScrollArea(this);
  m_scroll->setObjectName(QStringLiteral("SAPagina"));
  m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  m_scroll->setBackgroundRole(QPalette::Dark);
  m_image = new QLabel(m_scroll);
  m_scroll->setWidget(m_image);
  // Always there, so that fitting the width never makes it come and go.
  m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The filter watches viewport resizes to redraw a page fitted to the width.
  m_scroll->viewport()->installEventFilter(this);
  layout->addWidget(m_scroll, 1);

  connect(m_first, &QToolButton::clicked, this, [this] { SetPage(0); });
  connect(m_previous, &QToolButton::clicked, this, [this] { SetPage(m_page - 1); });
  connect(m_next, &QToolButton::clicked, this, [this] { SetPage(m_page + 1); });
  connect(m_last, &QToolButton::clicked, this, [this] { SetPage(PageCount() - 1); });
  connect(m_zoomCombo, &QComboBox::activated, this,
          [this](int index) { SetZoom(m_zoomCombo->itemData(index).toInt()); });
  connect(print, &QPushButton::clicked, this, [this] { GuardedAction([this] { Imprimir(); }); });
  connect(pdf, &QPushButton::clicked, this, [this] { GuardedAction([this] { SavePdf(); }); });
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

void TFRMVistaPrevia::SetPage(int page) {
  // Clamped to the page range: with 5 pages, 7 gives 4 and -1 gives 0. With no pages the upper
  // bound is -1 and the result is still 0.
  m_page = qBound(0, page, PageCount() - 1);
  ShowPage();
}

void TFRMVistaPrevia::SetZoom(int percent) {
  // Negative percentages count as fit to width. A percentage not in the list still applies, and
  // the combo keeps its current entry.
  m_zoom = qMax(0, percent);
  const int index = m_zoomCombo->findData(m_zoom);
  if (index >= 0) m_zoomCombo->setCurrentIndex(index);
  ShowPage();
}

double TFRMVistaPrevia::PixelsPerMm() const {
  // At a fixed zoom this is screen dots per millimetre times the percentage: 96 dpi at 150 % gives
  // about 5.67 px/mm.
  if (m_zoom > 0) return logicalDpiX() / 25.4 * m_zoom / 100.0;
  // Fit to the width the scroll area offers, less a small border.
  const int width = m_scroll->viewport()->width() - 16;
  // An 800 px viewport on a 210 mm page gives 784/210, about 3.73 px/mm, and never less than 1.
  return qMax(1.0, width / m_job.report.pageWidth);
}

QImage TFRMVistaPrevia::PageImage() const {
  const double k = PixelsPerMm();
  QImage image(qRound(m_job.report.pageWidth * k), qRound(m_job.report.pageHeight * k), QImage::Format_RGB32);
  // The image's resolution is the zoom's, so that font sizes in points scale with it.
  image.setDotsPerMeterX(qRound(k * 1000));
  image.setDotsPerMeterY(qRound(k * 1000));
  image.fill(Qt::white);
  // With no pages a blank white sheet is shown instead of indexing an empty list.
  if (m_job.pages.empty()) return image;
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  PaintReportPage(painter, m_job.pages[static_cast<size_t>(m_page)], m_job.report.fontFamily, k);
  return image;
}

void TFRMVistaPrevia::ShowPage() {
  // With no pages the label reads "Página 1 de 0" and every navigation button is disabled.
  m_pageLabel->setText(QStringLiteral("Página %1 de %2").arg(m_page + 1).arg(PageCount()));
  m_first->setEnabled(m_page > 0);
  m_previous->setEnabled(m_page > 0);
  m_next->setEnabled(m_page + 1 < PageCount());
  m_last->setEnabled(m_page + 1 < PageCount());
  m_image->setPixmap(QPixmap::fromImage(PageImage()));
  // The label takes the pixmap's size, so the scroll area scrolls over the whole page.
  m_image->adjustSize();
}

bool TFRMVistaPrevia::eventFilter(QObject* watched, QEvent* event) {
  // Fitted to the width, the page follows the viewport's size.
  if (watched == m_scroll->viewport() && event->type() == QEvent::Resize && m_zoom == 0) ShowPage();
  return QDialog::eventFilter(watched, event);
}

void TFRMVistaPrevia::Imprimir() {
  // The preview closes only when the dialog went on to print; a cancel keeps it open.
  if (PrintReportWithDialog(m_job, this)) accept();
}

bool TFRMVistaPrevia::SavePdf() {
  // Proposed in the documents folder under the report's name.
  QString name = m_job.report.name;
  // Characters not allowed in file names become underscores: "Notas 1/2" is proposed as "Notas
  // 1_2.pdf".
  name.replace(QRegularExpression(QStringLiteral(R"([/\\:*?"<>|])")), QStringLiteral("_"));
  const QString file = SaveWithDialog(
      QStringLiteral("Guardar «%1» como PDF").arg(m_job.report.name), name + QStringLiteral(".pdf"),
      QStringLiteral("Documentos PDF (*.pdf)"), QStringLiteral(".pdf"),
      [this](const QString& chosen) { WriteReportPdf(m_job.report, m_job.pages, chosen); });
  return !file.isEmpty();
}
