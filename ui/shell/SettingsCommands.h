#pragma once
// The main window's "Configuración" commands that open a settings window: the
// company's data, the currency, the main window's look and style, and the options.

#include <QString>

class QWidget;
class TZULAppPaintBackGroundForm;

namespace SettingsCommands {

// "Datos empresa"; the main window's `background` shows the company's name and logo.
void ConfigureCompany(TZULAppPaintBackGroundForm& background, QWidget* parent);
// "Configurar moneda".
void ConfigureCurrency(QWidget* parent);
// "Configurar formulario principal" for the program named `title`, whose window may
// take the multiple-window style (`allowsMdi`) and has it now (`mdi`). Once accepted,
// `background` shows the new look; a change of style is stored for the next start,
// and the person told so.
void ConfigureMainWindow(TZULAppPaintBackGroundForm& background, const QString& title, bool allowsMdi,
                         bool mdi, QWidget* parent);
// "Opciones".
void Options(QWidget* parent);

}  // namespace SettingsCommands
