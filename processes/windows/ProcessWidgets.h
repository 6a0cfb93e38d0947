#pragma once
// Controls the process windows share: the bold title above the options and a date
// edit with its calendar.

#include <QString>

class QDateEdit;
class QLabel;
class QWidget;

// A bold label a third larger than the window's text, named "stCaptionTitulo".
QLabel* TitleLabel(const QString& text, QWidget* parent);
// A day edit (dd/MM/yyyy) with a calendar popup, named `name`.
QDateEdit* DateEdit(QWidget* parent, const char* name);
