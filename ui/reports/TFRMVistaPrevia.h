#pragma once
// "Vista previa": a laid-out report page by page, with the zoom, the page buttons,
// "Imprimir" (the print dialog) and "Guardar PDF" (a file chosen through the
// dialogs interface). Shown through RunModal.

#include <QDialog>

#include "reports/ReportPrinter.h"

class QComboBox;
class QLabel;
class QScrollArea;
class QToolButton;

class TFRMVistaPrevia : public QDialog {
  Q_OBJECT
public:
  explicit TFRMVistaPrevia(TReportPrintJob job, QWidget* parent = nullptr);

  int Page() const { return m_page; }  // from 0
  int PageCount() const { return static_cast<int>(m_job.pages.size()); }
  void SetPage(int page);
  // The zoom in per cent; 0 fits the page's width to the window.
  int Zoom() const { return m_zoom; }
  void SetZoom(int percent);
  // The page as it is shown.
  QImage PageImage() const;

  void Imprimir();
  // Saves the pages as a PDF file chosen by the person; false when none was chosen.
  bool SavePdf();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void Build();
  void ShowPage();
  double PixelsPerMm() const;

  TReportPrintJob m_job;
  int m_page = 0;
  int m_zoom = 0;
  QScrollArea* m_scroll = nullptr;
  QLabel* m_image = nullptr;
  QLabel* m_pageLabel = nullptr;
  QComboBox* m_zoomCombo = nullptr;
  QToolButton* m_first = nullptr;
  QToolButton* m_previous = nullptr;
  QToolButton* m_next = nullptr;
  QToolButton* m_last = nullptr;
};
