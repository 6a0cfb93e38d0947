/*
 * Checks how the background painter lays out its layers and composes them into one image: a base
 * in the background colour, the predefined picture, an optional title across the top, an optional
 * logo and an application badge in the bottom-right corner. Render(size) places each layer, and
 * LayerRect reports where it went, with a null rectangle for a layer not drawn. That lets the
 * tests work out geometry by hand and then sample pixels of the returned image. ApplySettings maps
 * the PRM parameters and an optional company look onto the painter's setters, and
 * MainWindowSettings::StoreWithDefaults fills in missing parameters with their defaults.
 */
#include "ui/shell/TZULAppPaintBackGround.h"

#include <gtest/gtest.h>
#include <QFile>

#include "platform/zul/TParametres.h"
#include "tests/support/TempDir.h"
#include "ui/widgets/AppPaint.h"
#include "ui/widgets/TAppImages.h"

namespace {

QImage Solid(int w, int h, QColor colour) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(colour);
  return img;
}

class PaintBackGroundTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Small known pictures so every rectangle can be worked out by hand.
    images.SetBackground(Solid(400, 300, QColor(10, 20, 30)));
    images.SetLarge(Solid(50, 50, QColor(200, 0, 0)));  // all one colour: fully transparent
    // The logo is saved to a real file because the painter loads its logo from a path; 200 x 100
    // gives a 2:1 shape for the fit tests.
    logoFile = dir.File(QStringLiteral("logo.png"));
    ASSERT_TRUE(Solid(200, 100, QColor(0, 200, 0)).save(logoFile));
  }
  TempDir dir;
  TAppImages images;
  QString logoFile;
};

TEST_F(PaintBackGroundTest, DefaultLayoutPlacesPictureAndBadge) {
  TZULAppPaintBackGround painter(QStringLiteral("Aula"), images);
  const QImage out = painter.Render(QSize(800, 600));
  ASSERT_EQ(out.size(), QSize(800, 600));
  // The picture fits (mode 4): its own size, centred.
  EXPECT_EQ(painter.LayerRect(TZULAppPaintBackGround::lyPicture), QRect(200, 150, 400, 300));
  // (400, 300) is the canvas centre, inside the picture rectangle that spans columns 200 to 599
  // and rows 150 to 449.
  EXPECT_EQ(out.pixelColor(400, 300), QColor(10, 20, 30));
  // The base shows the application background colour around it.
  EXPECT_EQ(out.pixelColor(5, 5), images.BackgroundColour());
  // The badge: 10 pixels from the bottom-right corner; black strip at its bottom.
  const QRect badge = painter.LayerRect(TZULAppPaintBackGround::lyBadge);
  // QRect::right() and bottom() are inclusive, so 800 - 1 is the last column and the 10-pixel
  // margin is counted from it.
  EXPECT_EQ(badge.right(), 800 - 1 - 10);
  EXPECT_EQ(badge.bottom(), 600 - 1 - 10);
  EXPECT_GE(badge.width(), 110);
  // Sampled one pixel in from the badge's bottom-left corner, inside the black strip.
  EXPECT_EQ(out.pixelColor(badge.left() + 1, badge.bottom() - 1), QColor(Qt::black));
  // No title or logo has been set, so both layers stay null.
  EXPECT_TRUE(painter.LayerRect(TZULAppPaintBackGround::lyTitle).isNull());
  EXPECT_TRUE(painter.LayerRect(TZULAppPaintBackGround::lyLogo).isNull());
}

TEST_F(PaintBackGroundTest, PictureLargerThanTheAreaIsScaledDown) {
  images.SetBackground(Solid(1600, 600, QColor(10, 20, 30)));
  TZULAppPaintBackGround painter(QStringLiteral("Aula"), images);
  painter.Render(QSize(800, 600));
  // Mode 4 scales the 1600 x 600 picture by 800 / 1600 = 0.5 to 800 x 300, then centres it: 0 from
  // the left, (600 - 300) / 2 = 150 from the top.
  EXPECT_EQ(painter.LayerRect(TZULAppPaintBackGround::lyPicture), QRect(0, 150, 800, 300));
}

TEST_F(PaintBackGroundTest, WithoutThePredefinedPictureTheChosenColourFills) {
  TZULAppPaintBackGround painter(QStringLiteral("Aula"), images);
  painter.SetShowPredefinedPicture(false);
  painter.SetBackgroundColour(QColor(250, 240, 0));
  const QImage out = painter.Render(QSize(640, 480));
  // With the predefined picture switched off its layer is null, so the chosen colour shows at the
  // centre.
  EXPECT_TRUE(painter.LayerRect(TZULAppPaintBackGround::lyPicture).isNull());
  EXPECT_EQ(out.pixelColor(320, 240), QColor(250, 240, 0));
}

TEST_F(PaintBackGroundTest, TitleAtTheTopAndTheLogoBelowWhenAbove) {
  TZULAppPaintBackGround painter(QStringLiteral("Aula"), images);
  painter.SetTitle(QStringLiteral("Academia Norte"));
  painter.SetTitleColour(QColor(0, 0, 255));
  painter.SetLogoFile(logoFile);
  painter.SetLogoFitMode(3);
  // The same layout is rendered with the title inside and above the picture, and the logo's area
  // depends on which.
  for (bool above : {false, true}) {
    painter.SetTitleAbovePicture(above);
    const QImage out = painter.Render(QSize(800, 600));
    const QRect title = painter.LayerRect(TZULAppPaintBackGround::lyTitle);
    ASSERT_FALSE(title.isNull());
    EXPECT_EQ(title.top(), 0);
    EXPECT_NEAR(title.center().x(), 400, 1);
    const QRect logo = painter.LayerRect(TZULAppPaintBackGround::lyLogo);
    // When the title is above, the logo's area starts under it and loses that height; otherwise
    // the logo's area is the whole 600 rows and the title is drawn over it.
    const int top = above ? title.height() : 0;
    const int h = 600 - top;
    // Mode 3 into 800 x h: a 2:1 logo takes the full width, centred in the rest.
    EXPECT_EQ(logo, QRect(0, top + (h - 400) / 2, 800, 400)) << above;
    // This pixel also lies inside the picture's rectangle, so green there shows the logo layer is
    // drawn over the picture.
    EXPECT_EQ(out.pixelColor(400, top + h / 2), QColor(0, 200, 0));
  }
  // An empty title removes the title layer again.
  painter.SetTitle(QString());
  painter.Render(QSize(800, 600));
  EXPECT_TRUE(painter.LayerRect(TZULAppPaintBackGround::lyTitle).isNull());
}

TEST_F(PaintBackGroundTest, LogoFileMissingOrUnreadableClearsTheLogo) {
  TZULAppPaintBackGround painter(QStringLiteral("Aula"), images);
  painter.SetLogoFile(logoFile);
  EXPECT_EQ(painter.Logo().size(), QSize(200, 100));
  painter.SetLogoFile(dir.File(QStringLiteral("none.png")));
  // A path that does not exist clears the logo loaded before rather than keeping it.
  EXPECT_TRUE(painter.Logo().isNull());
  const QString junk = dir.File(QStringLiteral("junk.png"));
  {
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file exists but holds text, so decoding fails and the logo is cleared in the same way.
    f.write("not a picture");
  }
  painter.SetLogoFile(junk);
  EXPECT_TRUE(painter.Logo().isNull());
}

TEST_F(PaintBackGroundTest, ApplySettingsReadsTheParameters) {
  TZULAppPaintBackGround painter(QStringLiteral("Aula"), images);
  const TCompanyLook company{QStringLiteral("Academia Norte"), logoFile};
  TParametres prm;
  // Defaults: the company's title and logo while a database is open, nothing without.
  painter.ApplySettings(prm, &company);
  EXPECT_EQ(painter.Title(), company.name);
  EXPECT_EQ(painter.LogoFile(), logoFile);
  EXPECT_EQ(painter.TitleColour(), QColor(0x00, 0x80, 0xC0));
  EXPECT_EQ(painter.LogoFitMode(), 4);
  EXPECT_FALSE(painter.TitleAbovePicture());
  EXPECT_TRUE(painter.ShowPredefinedPicture());
  EXPECT_EQ(painter.BackgroundColour(), images.BackgroundColour());
  // A null company leaves the defaults with nothing to show: no title and no logo.
  painter.ApplySettings(prm, nullptr);
  EXPECT_TRUE(painter.Title().isEmpty());
  EXPECT_TRUE(painter.Logo().isNull());

  // Own title and picture, other choices.
  prm.AddParam(QStringLiteral("PRMUsarTituloEmpresa"), false);
  prm.AddParam(QStringLiteral("PRMTituloAplicacion"), QStringLiteral("Mi centro"));
  prm.AddParam(QStringLiteral("PRMUsarLogoEmpresa"), false);
  prm.AddParam(QStringLiteral("PRMLogoFileName"), logoFile);
  // Colour parameters are integers with red in the low byte: 0x0000FF reads back as red, and
  // 0x00FF00 as green.
  prm.AddParam(QStringLiteral("PRMGENColorTextoTitulo"), 0x0000FF);
  prm.AddParam(QStringLiteral("PRMGENColorFondoImagen"), 0x00FF00);
  prm.AddParam(QStringLiteral("PRMAjustarImagenFondo"), true);
  prm.AddParam(QStringLiteral("PRMTituloEncimaImagen"), true);
  prm.AddParam(QStringLiteral("PRMMostrarImageBackground"), false);
  painter.ApplySettings(prm, &company);
  EXPECT_EQ(painter.Title(), QStringLiteral("Mi centro"));
  EXPECT_EQ(painter.Logo().size(), QSize(200, 100));
  EXPECT_EQ(painter.TitleColour(), QColor(Qt::red));
  EXPECT_EQ(painter.BackgroundColour(), QColor(0, 255, 0));
  // PRMAjustarImagenFondo switches the logo's fit from mode 4 to mode 3.
  EXPECT_EQ(painter.LogoFitMode(), 3);
  EXPECT_TRUE(painter.TitleAbovePicture());
  EXPECT_FALSE(painter.ShowPredefinedPicture());
  const QImage out = painter.Render(QSize(800, 600));
  // With the predefined picture hidden, the bottom-left corner shows the base colour taken from
  // PRMGENColorFondoImagen.
  EXPECT_EQ(out.pixelColor(2, 599), QColor(0, 255, 0));
}

TEST_F(PaintBackGroundTest, LongApplicationNameWidensTheBadge) {
  TZULAppPaintBackGround shortName(QStringLiteral("Aula"), images);
  TZULAppPaintBackGround longName(QStringLiteral("Gestión integral de centros de enseñanza privados"),
                                  images);
  shortName.Render(QSize(800, 600));
  longName.Render(QSize(800, 600));
  const QRect a = shortName.LayerRect(TZULAppPaintBackGround::lyBadge);
  const QRect b = longName.LayerRect(TZULAppPaintBackGround::lyBadge);
  EXPECT_EQ(a.width(), 110);  // at least 100 pixels of text room plus 10
  EXPECT_GT(b.width(), 110);
  // Both badges keep the same right edge, so the wider one grows leftwards.
  EXPECT_EQ(b.right(), a.right());
  // The application image is scaled to the strip's width: a square grows with it.
  EXPECT_GT(b.height(), a.height());
}

TEST_F(PaintBackGroundTest, SmallLogoKeepsItsSizeUnlessFitted) {
  TZULAppPaintBackGround painter(QStringLiteral("Aula"), images);
  TParametres prm;
  prm.AddParam(QStringLiteral("PRMUsarLogoEmpresa"), false);
  prm.AddParam(QStringLiteral("PRMLogoFileName"), logoFile);
  painter.ApplySettings(prm, nullptr);
  painter.Render(QSize(800, 600));
  // Without fitting, the 200 x 100 logo keeps its size and is centred: (800 - 200) / 2 = 300 and
  // (600 - 100) / 2 = 250.
  EXPECT_EQ(painter.LayerRect(TZULAppPaintBackGround::lyLogo), QRect(300, 250, 200, 100));
  prm.AddParam(QStringLiteral("PRMAjustarImagenFondo"), true);
  painter.ApplySettings(prm, nullptr);
  painter.Render(QSize(800, 600));
  // Fitting scales the logo by 800 / 200 = 4 to 800 x 400, centred at (600 - 400) / 2 = 100 from
  // the top.
  EXPECT_EQ(painter.LayerRect(TZULAppPaintBackGround::lyLogo), QRect(0, 100, 800, 400));
}

TEST_F(PaintBackGroundTest, StoreWithDefaultsKeepsValuesAndMarksThemSaved) {
  TParametres prm;
  prm.AddParam(QStringLiteral("PRMTituloAplicacion"), QStringLiteral("Mi centro"));
  // StoreWithDefaults keeps the title already present and adds every other listed parameter with
  // its default.
  MainWindowSettings::StoreWithDefaults(prm, images);
  EXPECT_EQ(prm.AsString(QStringLiteral("PRMTituloAplicacion")), QStringLiteral("Mi centro"));
  EXPECT_TRUE(prm.AsBoolean(QStringLiteral("PRMUsarTituloEmpresa")));
  EXPECT_TRUE(prm.AsBoolean(QStringLiteral("PRMUsarLogoEmpresa")));
  // 12615680 is 0xC08000; with red in the low byte that is the default title colour QColor(0x00,
  // 0x80, 0xC0) that ApplySettings falls back to.
  EXPECT_EQ(prm.AsInteger(QStringLiteral("PRMGENColorTextoTitulo")), 12615680);
  EXPECT_EQ(prm.AsInteger(QStringLiteral("PRMGENColorFondoImagen")),
            NumberFromColor(images.BackgroundColour()));
  // Passing true as the fallback means these checks fail unless false was actually stored.
  EXPECT_FALSE(prm.AsBoolean(QStringLiteral("PRMAjustarImagenFondo"), true));
  EXPECT_FALSE(prm.AsBoolean(QStringLiteral("PRMTituloEncimaImagen"), true));
  // The stored parameters are marked writable so they are kept as saved values.
  for (const char* name : {"PRMTituloAplicacion", "PRMLogoFileName", "PRMGENColorFondoImagen"})
    EXPECT_TRUE(prm.IsWritable(QString::fromLatin1(name))) << name;
}

}  // namespace
