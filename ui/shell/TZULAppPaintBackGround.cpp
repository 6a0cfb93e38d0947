/*
 * Composes the main window background from four image layers kept in m_layers. The constructor
 * builds the picture and badge layers once. The title and logo layers are rebuilt whenever their
 * settings change. Layout places every visible layer for a given area just before Render draws
 * them in array order (picture, logo, badge, title) over a fill colour, so later layers paint over
 * earlier ones. ApplySettings maps the framework parameters and the open company's name and logo
 * onto the setters, and StoreWithDefaults writes those parameters back with their defaults.
 */
#include "ui/shell/TZULAppPaintBackGround.h"

#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TParametres.h"
#include "shell/parameters/TParametrosApp.h"
#include "ui/widgets/AppPaint.h"
#include "ui/widgets/TAppImages.h"

namespace {

// Arial 8 and 36 points at 96 dots per inch, in pixels so the layout does not depend
// on the screen.
QFont BoldArial(int pixels) {
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(pixels);
  font.setBold(true);
  return font;
}

}  // namespace

TZULAppPaintBackGround::TZULAppPaintBackGround(const QString& appName, const TAppImages& images)
    : m_appName(appName), m_images(images), m_backgroundColour(images.BackgroundColour()) {
  // These two layers depend only on the images and the application name. The title and logo layers
  // stay empty until SetTitle or SetLogoFile gives them content.
  BuildPicture();
  BuildBadge();
}

// Without a background picture the plain canvas stands in, with the application image
// faintly in the middle (4/7 of the canvas), all in grey.
void TZULAppPaintBackGround::BuildPicture() {
  // A real background picture is used as it is. When neither it nor the main-form background
  // exists, the layer gets a null image, which Layout then hides.
  if (!m_images.Background().isNull() || m_images.MainFormBackground().isNull()) {
    m_layers[lyPicture].image = m_images.Background();
    return;
  }
  QImage canvas = m_images.MainFormBackground().convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const QImage& image = m_images.ApplicationImage();
  if (!image.isNull()) {
    // For example, an 800×600 canvas gives a 457×342 box by integer division. The box is centred
    // with offsets of 171 and 129.
    const QSize box(canvas.width() * 4 / 7, canvas.height() * 4 / 7);
    const QRect fitted =
        FitRect(image.size(), box, 3, true)
            .translated((canvas.width() - box.width()) / 2, (canvas.height() - box.height()) / 2);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // An opacity of 64/255, about a quarter, keeps the application image faint against the canvas.
    p.setOpacity(64.0 / 255.0);
    p.drawImage(fitted, image);
  }
  // Passing through Grayscale8 drops the colour. Converting back to RGB32 lets the result draw
  // like the other layers.
  m_layers[lyPicture].image =
      canvas.convertToFormat(QImage::Format_Grayscale8).convertToFormat(QImage::Format_RGB32);
}

void TZULAppPaintBackGround::BuildBadge() {
  const QFont font = BoldArial(11);
  const QFontMetrics fm(font);
  // The strip is the name's width or 100 pixels, whichever is larger, plus 10 pixels. The logo is
  // then scaled to exactly that width, keeping its aspect ratio.
  const int stripW = std::max(fm.horizontalAdvance(m_appName), 100) + 10;
  const int stripH = fm.height() + 6;
  const QImage& logo = m_images.ApplicationImage();
  // A logo of zero width keeps a scale of 1. A null logo therefore gives an image area of zero
  // height, leaving a badge made only of the strip.
  const double scale = logo.width() > 0 ? double(stripW) / logo.width() : 1.0;
  const QSize imageSize(int(std::lround(logo.width() * scale)), int(std::lround(logo.height() * scale)));

  QImage badge(stripW, imageSize.height() + stripH, QImage::Format_ARGB32_Premultiplied);
  badge.fill(Qt::transparent);
  {
    QPainter p(&badge);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!logo.isNull()) p.drawImage(FitRect(logo.size(), imageSize, 4, true), logo);
    p.fillRect(QRect(0, imageSize.height(), stripW, stripH), Qt::black);
  }
  DrawTextAligned(badge, QRect(0, imageSize.height(), stripW, stripH), Qt::white, m_appName, 1, 2, font);
  m_layers[lyBadge].image = badge;
}

void TZULAppPaintBackGround::BuildTitle() {
  if (m_title.isEmpty()) {
    m_layers[lyTitle].image = QImage();
    return;
  }
  const QFont font = BoldArial(48);
  const QFontMetrics fm(font);
  // The width is at least 1, so a title whose text measures zero still yields a non-null image.
  QImage title(std::max(fm.horizontalAdvance(m_title), 1), fm.height(), QImage::Format_ARGB32_Premultiplied);
  title.fill(Qt::transparent);
  DrawTextAligned(title, title.rect(), m_titleColour, m_title, 0, 0, font);
  m_layers[lyTitle].image = title;
}

void TZULAppPaintBackGround::SetTitle(const QString& title) {
  // An unchanged value skips the rebuild. Setters defined in the header, such as the fit modes and
  // the background colour, only store the value, which takes effect at the next Render.
  if (title == m_title) return;
  m_title = title;
  BuildTitle();
}

void TZULAppPaintBackGround::SetTitleColour(const QColor& colour) {
  if (colour == m_titleColour) return;
  m_titleColour = colour;
  BuildTitle();
}

void TZULAppPaintBackGround::SetLogoFile(const QString& fileName) {
  if (fileName == m_logoFile) return;
  m_logoFile = fileName;
  QImage logo;
  if (!fileName.isEmpty() && QFileInfo::exists(fileName)) logo.load(fileName);  // unreadable: stays empty
  m_layers[lyLogo].image = logo;
}

void TZULAppPaintBackGround::Layout(QSize area) {
  const QRect whole(QPoint(0, 0), area);
  Layer& picture = m_layers[lyPicture];
  // The picture is hidden both when the predefined picture is switched off and when no picture
  // exists.
  picture.visible = m_showPicture && !picture.image.isNull();
  if (picture.visible) picture.rect = FitRect(picture.image.size(), area, m_pictureFitMode, true);

  QRect logoArea = whole;
  Layer& title = m_layers[lyTitle];
  title.visible = !title.image.isNull();
  if (title.visible) {
    const int h = title.image.height();
    // The title is fitted into a strip as wide as the area and as tall as the title image, at the
    // top of the area.
    title.rect = FitRect(title.image.size(), QSize(area.width(), h), 4, true);
    // With the title above, the logo's area starts below the title strip so the two do not
    // overlap. Otherwise the logo may use the whole area, and the title is drawn over it.
    if (m_titleAbove) logoArea.setTop(h);
  }

  Layer& logo = m_layers[lyLogo];
  logo.visible = !logo.image.isNull();
  if (logo.visible)
    logo.rect =
        FitRect(logo.image.size(), logoArea.size(), m_logoFitMode, true).translated(logoArea.topLeft());

  Layer& badge = m_layers[lyBadge];
  badge.visible = !badge.image.isNull();
  // The badge's bottom-right corner sits 10 pixels inside the area's corner. For example, an
  // 800×600 area with a 110×60 badge gives a rectangle from (680,530) to (789,589).
  badge.rect = QRect(QPoint(0, 0), badge.image.size());
  badge.rect.moveBottomRight(QPoint(area.width() - 1 - 10, area.height() - 1 - 10));
}

QImage TZULAppPaintBackGround::Render(QSize area) {
  Layout(area);
  QImage out(area, QImage::Format_ARGB32_Premultiplied);
  // When the predefined picture is shown, the base is the images' own colour. Otherwise the
  // configured background colour fills the area.
  out.fill(m_showPicture ? m_images.BackgroundColour() : m_backgroundColour);
  QPainter p(&out);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  for (const Layer& layer : m_layers)
    if (layer.visible) p.drawImage(layer.rect, layer.image);
  return out;
}

QRect TZULAppPaintBackGround::LayerRect(TLayer layer) const {
  // The badge always receives a rectangle in Layout, so the visible flag decides whether one is
  // reported.
  return m_layers[layer].visible ? m_layers[layer].rect : QRect();
}

void TZULAppPaintBackGround::ApplySettings(const TParametres& prm, const TCompanyLook* company) {
  // The "use company" flag defaults to true, which selects the company's logo or an empty name
  // when no database is open, leaving the layer hidden. When the flag is false, the stored file
  // name is used. The title below follows the same rule.
  const bool companyLogo = prm.AsBoolean(QStringLiteral("PRMUsarLogoEmpresa"), true);
  SetLogoFile(!companyLogo ? prm.AsString(QStringLiteral("PRMLogoFileName"))
              : company    ? company->logoFile
                           : QString());
  const bool companyTitle = prm.AsBoolean(QStringLiteral("PRMUsarTituloEmpresa"), true);
  SetTitle(!companyTitle ? prm.AsString(QStringLiteral("PRMTituloAplicacion"))
           : company     ? company->name
                         : QString());
  SetTitleColour(ColorFromNumber(
      prm.AsInteger(QStringLiteral("PRMGENColorTextoTitulo"), MainWindowSettings::kTitleColourDefault)));
  // A true parameter selects fit mode 3; false selects mode 4, which is also the member's initial
  // value.
  SetLogoFitMode(prm.AsBoolean(QStringLiteral("PRMAjustarImagenFondo"), false) ? 3 : 4);
  SetTitleAbovePicture(prm.AsBoolean(QStringLiteral("PRMTituloEncimaImagen"), false));
  // The default is the images' own background colour, converted to the integer form the parameters
  // hold.
  SetBackgroundColour(ColorFromNumber(
      prm.AsInteger(QStringLiteral("PRMGENColorFondoImagen"), NumberFromColor(m_images.BackgroundColour()))));
  SetShowPredefinedPicture(prm.AsBoolean(QStringLiteral("PRMMostrarImageBackground"), true));
}

void TZULAppPaintBackGround::ApplySettings(TDataBaseZUL& company) {
  // The company's name and logo are read only while the database is open; otherwise ApplySettings
  // receives nullptr.
  if (company.IsOpen()) {
    const TParametrosApp& app = ParametrosApp(company);
    const TCompanyLook look{app.GetString(QStringLiteral("EmpresaNombre"), QString()),
                            app.GetString(QStringLiteral("EmpresaLogo"), QString())};
    ApplySettings(Parametres(), &look);
  } else {
    ApplySettings(Parametres(), nullptr);
  }
}

// Each parameter is read with the same default that ApplySettings uses, then written back through
// AddParam. Absent keys are thereby stored with their default values.
void MainWindowSettings::StoreWithDefaults(TParametres& prm, const TAppImages& images) {
  auto store = [&prm](const char* name, const QVariant& value) {
    prm.AddParam(QString::fromLatin1(name), value, true);
  };
  store("PRMTituloAplicacion", prm.AsString(QStringLiteral("PRMTituloAplicacion")));
  store("PRMUsarTituloEmpresa", prm.AsBoolean(QStringLiteral("PRMUsarTituloEmpresa"), true));
  store("PRMLogoFileName", prm.AsString(QStringLiteral("PRMLogoFileName")));
  store("PRMUsarLogoEmpresa", prm.AsBoolean(QStringLiteral("PRMUsarLogoEmpresa"), true));
  store("PRMGENColorTextoTitulo",
        prm.AsInteger(QStringLiteral("PRMGENColorTextoTitulo"), kTitleColourDefault));
  store("PRMGENColorFondoImagen",
        prm.AsInteger(QStringLiteral("PRMGENColorFondoImagen"), NumberFromColor(images.BackgroundColour())));
  store("PRMAjustarImagenFondo", prm.AsBoolean(QStringLiteral("PRMAjustarImagenFondo"), false));
  store("PRMTituloEncimaImagen", prm.AsBoolean(QStringLiteral("PRMTituloEncimaImagen"), false));
}
