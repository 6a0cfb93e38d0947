/*
 * Drives the level-0 menu configuration dialog through its widgets and public choose methods, then
 * checks what it stores. A fixture builds each dialog over a shared parameter set, INI file and
 * company look. It replaces the colour and file dialogs with lambdas that return whatever the test
 * put in nextColour and nextFile. Accepting writes the parameters and the remember flag, rejecting
 * writes nothing, and reopening over the same stores shows the saved values.
 */
#include "ui/shell/TCCFRMConfMenuLevel0Ext.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "platform/core/IniFile.h"
#include "tests/support/TempDir.h"
#include "ui/widgets/AppPaint.h"
#include "ui/widgets/TAppImages.h"

namespace {

class ConfMenuTest : public ::testing::Test {
protected:
  // Both choosers are injected before the test touches the dialog, so no modal window opens. The
  // file chooser also records the folder it was offered, so a test can check where browsing
  // starts.
  std::unique_ptr<TCCFRMConfMenuLevel0Ext> Open(bool allowsMdi = true, bool mdi = false) {
    auto w =
        std::make_unique<TCCFRMConfMenuLevel0Ext>(prm, ini, &company, QStringLiteral("Aula"), allowsMdi, mdi);
    w->SetColourChooser([this](const QColor&, QWidget*) { return nextColour; });
    w->SetFileChooser([this](const QString& folder, QWidget*) {
      askedFolder = folder;
      return nextFile;
    });
    return w;
  }
  template <typename T>
  static T* Child(QWidget* w, const char* name) {
    T* child = w->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
  }
  // Gives the chosen logo a real folder, which the reopened dialog is expected to offer as the
  // place to start browsing.
  TempDir dir;
  TParametres prm;
  TIniFile ini;
  // The company name is the preview title while the company title box is ticked.
  TCompanyLook company{QStringLiteral("Academia Norte"), QString()};
  QColor nextColour;
  QString nextFile;
  QString askedFolder;
};

TEST_F(ConfMenuTest, OkWritesEveryParameterAndTheRememberOption) {
  auto w = Open(true, true);
  Child<QLineEdit>(w.get(), "edtEtiqueta")->setText(QStringLiteral("Mi centro"));
  Child<QCheckBox>(w.get(), "chkTituloEmpresa")->setChecked(false);
  Child<QCheckBox>(w.get(), "chkImagenPredefinida")->setChecked(false);
  nextColour = QColor(Qt::red);
  w->ChooseTitleColour();
  nextColour = QColor();  // cancelled: the colour stays
  w->ChooseBackgroundColour();
  nextFile = dir.File(QStringLiteral("logo.png"));
  w->ChooseFile();
  Child<QCheckBox>(w.get(), "chkImagenEmpresa")->setChecked(false);
  Child<QCheckBox>(w.get(), "chkTituloEncima")->setChecked(true);
  Child<QCheckBox>(w.get(), "chkAjustarImagen")->setChecked(true);
  Child<QCheckBox>(w.get(), "chkAlinear")->setChecked(true);
  Child<QCheckBox>(w.get(), "chkRecordar")->setChecked(true);
  EXPECT_FALSE(prm.ParamExists(QStringLiteral("PRMTituloAplicacion")));  // nothing before OK
  w->accept();
  EXPECT_EQ(prm.AsString(QStringLiteral("PRMTituloAplicacion")), QStringLiteral("Mi centro"));
  EXPECT_FALSE(prm.AsBoolean(QStringLiteral("PRMUsarTituloEmpresa"), true));
  EXPECT_FALSE(prm.AsBoolean(QStringLiteral("PRMMostrarImageBackground"), true));
  // Qt red stored as 0x0000FF shows that the colour number keeps red in its lowest byte.
  EXPECT_EQ(prm.AsInteger(QStringLiteral("PRMGENColorTextoTitulo")), 0x0000FF);
  // The cancelled background choice leaves the default background colour in place.
  EXPECT_EQ(prm.AsInteger(QStringLiteral("PRMGENColorFondoImagen")),
            NumberFromColor(AppImages().BackgroundColour()));
  EXPECT_EQ(prm.AsString(QStringLiteral("PRMLogoFileName")), nextFile);
  EXPECT_FALSE(prm.AsBoolean(QStringLiteral("PRMUsarLogoEmpresa"), true));
  EXPECT_TRUE(prm.AsBoolean(QStringLiteral("PRMTituloEncimaImagen")));
  EXPECT_TRUE(prm.AsBoolean(QStringLiteral("PRMAjustarImagenFondo")));
  EXPECT_TRUE(prm.AsBoolean(QStringLiteral("PRMMDIAlinearAutomatico")));
  EXPECT_TRUE(prm.IsWritable(QStringLiteral("PRMLogoFileName")));
  // The remember option goes to the INIT section of the INI file, not to the parameter set.
  EXPECT_TRUE(ini.ReadBool(QStringLiteral("INIT"), QStringLiteral("RememberMDIOption")));
  EXPECT_TRUE(w->MdiChosen());
  // Opening again shows what was stored; the file dialog starts in the file's folder.
  auto again = Open();
  EXPECT_EQ(Child<QLineEdit>(again.get(), "edtArchivo")->text(), nextFile);
  EXPECT_TRUE(Child<QCheckBox>(again.get(), "chkRecordar")->isChecked());
  // An empty file choice acts as a cancel and leaves the stored path in the field.
  nextFile.clear();
  again->ChooseFile();
  EXPECT_EQ(askedFolder, dir.Path());
  EXPECT_EQ(Child<QLineEdit>(again.get(), "edtArchivo")->text(),
            prm.AsString(QStringLiteral("PRMLogoFileName")));
}

TEST_F(ConfMenuTest, ControlsEnableEachOtherAndCancelWritesNothing) {
  auto w = Open(true, false);
  auto* colour = Child<QPushButton>(w.get(), "btnColorFondo");
  auto* align = Child<QCheckBox>(w.get(), "chkAlinear");
  // The background colour button stays disabled while the predefined image is ticked.
  EXPECT_FALSE(colour->isEnabled());
  Child<QCheckBox>(w.get(), "chkImagenPredefinida")->setChecked(false);
  EXPECT_TRUE(colour->isEnabled());
  // Alignment is enabled only once chkMDI is ticked.
  EXPECT_FALSE(align->isEnabled());
  Child<QCheckBox>(w.get(), "chkMDI")->setChecked(true);
  EXPECT_TRUE(align->isEnabled());
  Child<QPushButton>(w.get(), "btnBorrar")->click();
  w->reject();
  // Even after btnBorrar was clicked, cancelling leaves the parameter set empty.
  EXPECT_TRUE(prm.Names().isEmpty());
  // When MDI is not allowed, the box is disabled and a requested MDI style is not reported as
  // chosen.
  auto noMdi = Open(false, true);
  EXPECT_FALSE(Child<QCheckBox>(noMdi.get(), "chkMDI")->isEnabled());
  EXPECT_FALSE(noMdi->MdiChosen());
}

TEST_F(ConfMenuTest, PreviewFollowsChangesAndDefaultsRestore) {
  auto w = Open(true, false);
  EXPECT_EQ(w->PreviewImage().size(), QSize(800, 600));
  EXPECT_EQ(w->Painter().Title(), company.name);  // company title by default
  Child<QCheckBox>(w.get(), "chkTituloEmpresa")->setChecked(false);
  Child<QLineEdit>(w.get(), "edtEtiqueta")->setText(QStringLiteral("Otro"));
  EXPECT_EQ(w->Painter().Title(), QStringLiteral("Otro"));
  Child<QCheckBox>(w.get(), "chkImagenPredefinida")->setChecked(false);
  nextColour = QColor(0, 255, 0);
  w->ChooseBackgroundColour();
  // A pixel at the left edge, left of the sample windows, shows the chosen background colour.
  EXPECT_EQ(w->PreviewImage().pixelColor(2, 300), QColor(0, 255, 0));
  // Inside the first sample child window, drawn at its own size from (40, 90).
  const QPoint inSample(100, 200);
  const QColor sample = AppImages().MdiFormGrid().pixelColor(inSample - QPoint(40, 90));
  // Before MDI is ticked this preview pixel differs from the grid image, and afterwards it
  // matches, so the sample windows are drawn only in the MDI style.
  EXPECT_NE(w->PreviewImage().pixelColor(inSample), sample);
  Child<QCheckBox>(w.get(), "chkMDI")->setChecked(true);
  EXPECT_EQ(w->PreviewImage().pixelColor(inSample), sample);

  // The defaults button resets the title, image and colour settings but keeps the window style.
  Child<QPushButton>(w.get(), "btnDefecto")->click();
  EXPECT_TRUE(Child<QCheckBox>(w.get(), "chkTituloEmpresa")->isChecked());
  EXPECT_TRUE(Child<QLineEdit>(w.get(), "edtEtiqueta")->text().isEmpty());
  EXPECT_TRUE(Child<QCheckBox>(w.get(), "chkImagenPredefinida")->isChecked());
  EXPECT_TRUE(w->MdiChosen());  // the window style is not a default
  w->accept();
  EXPECT_EQ(prm.AsInteger(QStringLiteral("PRMGENColorTextoTitulo")), 12615680);
  EXPECT_EQ(prm.AsInteger(QStringLiteral("PRMGENColorFondoImagen")),
            NumberFromColor(AppImages().BackgroundColour()));
  // Image fitting is stored as off after defaults are restored.
  EXPECT_FALSE(prm.AsBoolean(QStringLiteral("PRMAjustarImagenFondo"), true));
}

}  // namespace
