#pragma once
// The manual as a PDF: a title page, the contents list with the page of every
// chapter and section, then the chapters, each page numbered "Página n de m".
#include <QString>
#include <QStringList>

struct ManualTitlePage {
  QString title;        // the program's name
  QString subtitle;     // "Manual de usuario"
  QString description;  // one line under them
};

// Raises ManualError (tools/manual/ManualDocument.h) for an input that cannot be
// read and for an output that cannot be written; a failed run leaves no file.
void WriteManualPdf(const QStringList& chapters, const ManualTitlePage& titlePage, const QString& output);
