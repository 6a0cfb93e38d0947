#pragma once
// The main window's "Ayuda" commands: the product's version, the help on the web
// and the manual.

#include <QString>

class QWidget;

namespace HelpCommands {

// "Versión del producto": the about window of the program named `title`.
void About(const QString& title, QWidget* parent);
// "Ayuda en la web": the help page, told the window's style (`mdi`), the build, the
// language and the application file's date and save counter.
void WebHelp(bool mdi);
// "Manual de la aplicación": the PDF beside the application file, or a warning that
// it is not there.
void Manual();
// The manual `pdf` opened by the desktop's PDF viewer; where there is none, the person
// is told so and offered to save a copy where they choose (the save dialog in the
// documents folder, "Manual de Lumaresca.pdf" proposed).
void OpenManual(const QString& pdf);

}  // namespace HelpCommands
