// The shell windows: progress, currency, company data, main-window appearance.
#include "platform/core/IniFile.h"
#include "shell/parameters/CompanyData.h"
#include "shell/parameters/TParametrosApp.h"
#include "shell/progress/Progress.h"
#include "shell/progress/TSplash.h"
#include "ui/shell/TCCFRMConfDatosEmpresa.h"
#include "ui/shell/TCCFRMConfMenuLevel0Ext.h"
#include "ui/shell/TCCFRMConfMoneda.h"
#include "ui/shell/TCCFRMSplash.h"
#include "ui/shell/TZULAppPaintBackGround.h"
#include "ui/shell/TZULAppPaintBackGroundForm.h"
#include "ui/shell/TccFRMAsistenteMDI.h"
#include "ui/widgets/TAppImages.h"

#include <QMdiArea>
#include "tools/windows/lumashots/ShotRegistry.h"

namespace {

// Registers the splash as the progress view and stacks three progress levels on it, so the picture
// shows a nested task. The window belongs to the progress instance, not to keep, which stays
// empty. The levels stay open until the shot loop in main ends them after the picture.
QWidget* Splash(std::unique_ptr<QWidget>&) {
  RegisterSplashWindow();
  BeginProgress(QStringLiteral("Facturar"), QStringLiteral("(12/40) Alumno: Marta Ruiz Pardo"), true, 30);
  BeginProgress(QString(), QStringLiteral("Conceptos de cobro de la clase"), false, 0, false);
  BeginProgress(QString(), QString::fromUtf8("Líneas de la factura"), false, 80);
  return dynamic_cast<TCCFRMSplash*>(ProgressInstance()->View());
}

// keep owns the form, so it lives until its picture is taken and is destroyed when the loop's keep
// goes out of scope.
QWidget* Currency(std::unique_ptr<QWidget>& keep) {
  keep = std::make_unique<TCCFRMConfMoneda>(ShotsDataBase());
  return keep.get();
}

QWidget* Company(std::unique_ptr<QWidget>& keep) {
  // The sample company's parameters are written to the scratch database before the form is
  // constructed, so they are already in place when it is built.
  TParametrosApp& params = ParametrosApp(ShotsDataBase());
  params.SetValue(QStringLiteral("EmpresaNombre"), QStringLiteral("Academia Lumaresca"));
  params.SetValue(QStringLiteral("EmpresaDireccion"), QString::fromUtf8("Calle Mayor, 12, 1º"));
  params.SetValue(QStringLiteral("EmpresaPoblacion"), QStringLiteral("Zaragoza"));
  params.SetValue(QStringLiteral("EmpresaCP"), QStringLiteral("50001"));
  params.SetValue(QStringLiteral("EmpresaCIF"), QStringLiteral("B12345674"));
  params.SetValue(QStringLiteral("EmpresaTelefonos"), QStringLiteral("976 000 111 / 976 000 112"));
  params.SetValue(QStringLiteral("EmpresaLogo"), QStringLiteral("/srv/lumaresca/logo.png"));
  params.SetValue(QStringLiteral("EmpresaInfRM"), QStringLiteral("R.M. Zaragoza, tomo 1000, folio 10"));
  params.SetValue(QStringLiteral("EmpresaNISS"), QStringLiteral("50/1234567/89"));
  keep = std::make_unique<TCCFRMConfDatosEmpresa>(ShotsDataBase());
  return keep.get();
}

// The assistant over the background the painter draws for the sample company.
QWidget* StyleAssistant(std::unique_ptr<QWidget>& keep) {
  // Static, so the settings object outlasts this function and the window built over it, which keep
  // holds beyond the call.
  static TIniFile ini;  // in memory only
  const QString name = QStringLiteral("Lumaresca Escuelas");
  TZULAppPaintBackGround painter(name, AppImages());
  // The settings are applied before Render, so the preview image reflects the scratch database's
  // settings rather than the painter's initial state.
  painter.ApplySettings(ShotsDataBase());
  keep =
      std::make_unique<TccFRMAsistenteMDI>(ini, name, painter.Render(TZULAppPaintBackGround::kPreviewSize));
  return keep.get();
}

// The main-window settings with the sample company's title, in multiple-window style.
QWidget* MainWindowSettingsDialog(std::unique_ptr<QWidget>& keep) {
  static TIniFile ini;  // in memory only
  // Passed by address, so it is static to stay alive as long as the dialog that points at it.
  static const TCompanyLook company{QStringLiteral("Academia Lumaresca"), QString()};
  keep = std::make_unique<TCCFRMConfMenuLevel0Ext>(Parametres(), ini, &company,
                                                   QStringLiteral("Lumaresca Escuelas"), true, true);
  return keep.get();
}

// The main window's multiple-window area with the background of the sample company.
QWidget* MainBackground(std::unique_ptr<QWidget>& keep) {
  // Only the area goes into keep. The form is created with the area as its parent, so Qt deletes
  // the form together with the area.
  auto area = std::make_unique<QMdiArea>();
  // main calls adjustSize after show, so this minimum keeps the picture at least 1024×700 even
  // when the background alone would ask for less.
  area->setMinimumSize(1024, 700);
  auto* form = new TZULAppPaintBackGroundForm(QStringLiteral("Lumaresca Escuelas"), AppImages(),
                                              ShotsDataBase(), area.get());
  form->AttachTo(area.get());
  form->ApplySettings();
  keep = std::move(area);
  return keep.get();
}

// Each entry pairs the PNG's file name with the function that builds the window for it.
const ShotRegistration kShellShots{
    {"TCCFRMSplash.png", Splash},
    {"TCCFRMConfMoneda.png", Currency},
    {"TCCFRMConfDatosEmpresa.png", Company},
    {"TccFRMAsistenteMDI.png", StyleAssistant},
    {"TCCFRMConfMenuLevel0Ext.png", MainWindowSettingsDialog},
    {"TZULAppPaintBackGroundForm.png", MainBackground},
};

}  // namespace
