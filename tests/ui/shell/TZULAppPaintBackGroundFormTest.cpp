/*
 * Checks the form layer that hangs the painted background on a window. On a QMdiArea it sets the
 * area's background brush to a picture the size of the viewport and follows later resizes. On a
 * plain widget it adds a child named ZULAppPaintBackGround that fills the client instead. Detach
 * gives back the original brush or removes the child, and the form's popup items write the logo
 * and fit settings to the global Parametres and repaint. The fixture clears Parametres before and
 * after each test so no setting carries from one test to the next.
 */
#include "ui/shell/TZULAppPaintBackGroundForm.h"

#include <gtest/gtest.h>
#include <QMdiArea>
#include <QMenu>

#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TParametres.h"
#include "schema/MasterDatabase.h"
#include "shell/parameters/TParametrosApp.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempDir.h"
#include "ui/widgets/TAppImages.h"

namespace {

QImage Solid(int w, int h, QColor colour) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(colour);
  return img;
}

class PaintBackGroundFormTest : public ::testing::Test {
protected:
  void SetUp() override {
    Parametres().Clear();
    // Every test starts from a 400 x 300 background picture so the painter has something to draw
    // unless a test removes it.
    images.SetBackground(Solid(400, 300, QColor(10, 20, 30)));
  }
  void TearDown() override { Parametres().Clear(); }
  TempDir dir;
  TAppImages images;
  TDataBaseZUL company;  // no company open
};

TEST_F(PaintBackGroundFormTest, MdiAreaBackgroundFollowsTheSizeAndIsGivenBack) {
  QMdiArea area;
  area.resize(640, 480);
  area.show();
  const QBrush original = area.background();
  TZULAppPaintBackGroundForm form(QStringLiteral("Aula"), images, company);
  form.AttachTo(&area);
  const QSize first = area.viewport()->size();
  // The brush paints the viewport, so the viewport's size is the reference, not the 640 x 480
  // given to the area itself.
  EXPECT_EQ(area.background().textureImage().size(), first);
  EXPECT_EQ(form.Picture().size(), first);

  area.resize(900, 700);
  // Guards that the resize really reached the viewport, so the next check cannot pass on the old
  // size.
  EXPECT_NE(area.viewport()->size(), first);
  EXPECT_EQ(area.background().textureImage().size(), area.viewport()->size());

  form.Detach();
  // QBrush equality checks that Detach restored exactly the brush taken before AttachTo.
  EXPECT_EQ(area.background(), original);
  area.resize(500, 400);  // no longer watched
  EXPECT_EQ(area.background(), original);
}

TEST_F(PaintBackGroundFormTest, AreaDestroyedFirstIsForgotten) {
  auto area = std::make_unique<QMdiArea>();
  // `owned` has the area as its Qt parent, so resetting the unique_ptr deletes it along with the
  // area; `outside` lives on the stack and has to notice the area going away by itself.
  auto* owned = new TZULAppPaintBackGroundForm(QStringLiteral("Aula"), images, company, area.get());
  owned->AttachTo(area.get());
  TZULAppPaintBackGroundForm outside(QStringLiteral("Aula"), images, company);
  outside.AttachTo(area.get());
  area.reset();  // destroys `owned` with it; neither touches the dead area
  // A null Client() shows the form dropped its pointer when the area was destroyed, so the Repaint
  // below has no widget to touch.
  EXPECT_EQ(outside.Client(), nullptr);
  outside.Repaint();
}

TEST_F(PaintBackGroundFormTest, SingleWindowPictureChildFillsTheClient) {
  QWidget client;
  client.resize(640, 480);
  client.show();
  TZULAppPaintBackGroundForm form(QStringLiteral("Aula"), images, company);
  form.AttachTo(&client);
  QWidget* picture = client.findChild<QWidget*>(QStringLiteral("ZULAppPaintBackGround"));
  ASSERT_NE(picture, nullptr);
  // The picture child covers the whole client rectangle, and the resize below shows it keeps doing
  // so.
  EXPECT_EQ(picture->geometry(), client.rect());
  client.resize(1000, 700);
  EXPECT_EQ(picture->geometry(), QRect(0, 0, 1000, 700));
  EXPECT_EQ(form.Picture().size(), QSize(1000, 700));
  form.Detach();
  EXPECT_EQ(client.findChild<QWidget*>(QStringLiteral("ZULAppPaintBackGround")), nullptr);
}

TEST_F(PaintBackGroundFormTest, PopupItemsChangeTheSettingsAndRepaint) {
  const QString logo = dir.File(QStringLiteral("fondo.png"));
  ASSERT_TRUE(Solid(120, 80, QColor(0, 200, 0)).save(logo));
  QMdiArea area;
  area.resize(640, 480);
  area.show();
  TZULAppPaintBackGroundForm form(QStringLiteral("Aula"), images, company);
  form.AttachTo(&area);

  QMenu menu;
  form.AddMenuItems(menu);
  ASSERT_EQ(menu.actions().size(), 2);
  EXPECT_EQ(menu.actions()[0]->text(), QStringLiteral("Seleccionar imagen de fondo"));
  EXPECT_EQ(menu.actions()[1]->text(), QString::fromUtf8("Ajustar el tamaño de la imagen"));
  EXPECT_FALSE(menu.actions()[1]->isChecked());

  ScriptedDialogs::Scope d;
  d->AnswerFile(QString());  // cancelled: nothing changes
  form.SelectPicture();
  // An empty answer from the scripted file dialog leaves PRMLogoFileName absent rather than
  // storing an empty string.
  EXPECT_FALSE(Parametres().ParamExists(QStringLiteral("PRMLogoFileName")));
  d->AnswerFile(logo);
  // The first action runs the same selection as SelectPicture, now answered with the saved 120 x
  // 80 logo.
  menu.actions()[0]->trigger();
  EXPECT_EQ(Parametres().AsString(QStringLiteral("PRMLogoFileName")), logo);
  // The default of true makes this check fail if the key were missing, so it proves the company
  // logo was switched off explicitly.
  EXPECT_FALSE(Parametres().AsBoolean(QStringLiteral("PRMUsarLogoEmpresa"), true));
  EXPECT_TRUE(Parametres().IsWritable(QStringLiteral("PRMLogoFileName")));
  EXPECT_EQ(form.Painter().LogoFile(), logo);
  // A small logo keeps its size until fitting is switched on from the menu.
  EXPECT_EQ(form.Painter().LayerRect(TZULAppPaintBackGround::lyLogo).size(), QSize(120, 80));
  menu.actions()[1]->trigger();
  EXPECT_TRUE(Parametres().AsBoolean(QStringLiteral("PRMAjustarImagenFondo")));
  // A width beyond 120 shows the logo was scaled to the client instead of kept at its own size.
  EXPECT_GT(form.Painter().LayerRect(TZULAppPaintBackGround::lyLogo).width(), 120);
  // A fresh menu shows the fit item checked, so its check mark is read from PRMAjustarImagenFondo
  // each time the items are added.
  QMenu again;
  form.AddMenuItems(again);
  EXPECT_TRUE(again.actions()[1]->isChecked());
}

TEST_F(PaintBackGroundFormTest, ApplySettingsTakesTheCompanyOfTheOpenDatabase) {
  TDataBaseZUL db;
  db.Create(dir.File(QStringLiteral("empresa.mdb")));
  CreateSchema(db);
  ParametrosApp(db).SetValue(QStringLiteral("EmpresaNombre"), QStringLiteral("Academia Norte"));
  TZULAppPaintBackGroundForm form(QStringLiteral("Aula"), images, db);
  // The company name comes from the database given to the constructor, read through ParametrosApp.
  form.ApplySettings();
  EXPECT_EQ(form.Painter().Title(), QStringLiteral("Academia Norte"));
  db.Close();  // no database open: no title
  form.ApplySettings();
  EXPECT_TRUE(form.Painter().Title().isEmpty());
}

TEST_F(PaintBackGroundFormTest, WithoutBackgroundPictureTheGreyCanvasStandsIn) {
  images.SetBackground(QImage());
  images.SetMainFormBackground(Solid(700, 700, QColor(200, 220, 240)));
  QImage large(64, 64, QImage::Format_RGB32);
  large.fill(QColor(0, 0, 255));
  large.setPixelColor(0, 63, QColor(255, 255, 255));  // the transparent colour
  images.SetLarge(large);
  TZULAppPaintBackGround painter(QStringLiteral("Aula"), images);
  painter.Render(QSize(700, 700));
  const QImage& picture = painter.LayerImage(TZULAppPaintBackGround::lyPicture);
  // Even without a background picture the picture layer covers the whole render size.
  ASSERT_EQ(picture.size(), QSize(700, 700));
  const QColor corner = picture.pixelColor(5, 5);
  // The middle pixel lies inside the box: 4/7 of 700 is 400 and (700 - 400) / 2 = 150, so the box
  // spans 150 to 549 on both axes.
  const QColor middle = picture.pixelColor(350, 350);
  // Equal red, green and blue at the corner show the canvas there is grey, although the main-form
  // background was given a bluish colour.
  EXPECT_EQ(corner.red(), corner.green());
  EXPECT_EQ(corner.green(), corner.blue());
  EXPECT_EQ(middle.red(), middle.blue());
  // The faint blue image darkens the middle only: 4/7 of the canvas, centred.
  EXPECT_LT(middle.red(), corner.red());
  EXPECT_EQ(picture.pixelColor(140, 140), corner);  // outside the 400 x 400 box at 150
}

}  // namespace
