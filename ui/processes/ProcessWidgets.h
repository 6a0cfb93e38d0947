#pragma once
// Controls the process windows share: the bold title above the options, a date edit
// with its calendar and a read-only list of rows.

#include <QString>
#include <QStringList>

class QLabel;
class QTableWidget;
class QWidget;
class TProcessDateEdit;

// A bold label a third larger than the window's text, named "stCaptionTitulo".
QLabel* TitleLabel(const QString& text, QWidget* parent);
// A date field typed as dd/mm/yyyy with its calendar, named `name`.
TProcessDateEdit* DateEdit(QWidget* parent, const char* name);
// A read-only table of whole rows with the column titles, named `name`: no row
// numbers, the last column stretched, no wrapping.
QTableWidget* RowsTable(QWidget* parent, const char* name, const QStringList& columns);
