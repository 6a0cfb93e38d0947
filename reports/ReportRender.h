#pragma once
// Painting laid-out report pages with Qt Gui: on any paint device (a printer's, a
// preview's) and into a PDF file through QPdfWriter. Needs a QGuiApplication (the
// offscreen platform serves without a screen).

#include <QString>
#include <vector>

#include "reports/ReportLayout.h"

class QPainter;

// Paints a page; `dotsPerMm` is the device's resolution.
void PaintReportPage(QPainter& painter, const TReportPage& page, const QString& fontFamily, double dotsPerMm);

// Writes the pages into a PDF file of the report's page size, whole or not at all
// (TSafeFile): when it cannot be written (a full disk) the file there was stays and
// EFileError says why in Spanish.
void WriteReportPdf(const TReportDefinition& report, const std::vector<TReportPage>& pages,
                    const QString& file);
