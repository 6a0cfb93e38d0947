/*
 * Holds the process-wide state the shots share: the registered list, the output folder and the
 * scratch database pointer. Each is a function-local static, so a ShotRegistration in another file
 * can append to the list whatever the order of static initialisation. PictureWithPopup merges a
 * window and its open popup into one pixmap, returned as a label that owns the original window.
 */
#include "tools/windows/lumashots/ShotRegistry.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>

#include "platform/core/Exceptions.h"

std::vector<Shot>& Shots() {
  static std::vector<Shot> shots;
  return shots;
}

ShotRegistration::ShotRegistration(std::initializer_list<Shot> shots) {
  // Appends in the given order, so the shots of one file keep their listed order.
  Shots().insert(Shots().end(), shots.begin(), shots.end());
}

QString& ShotsFolder() {
  static QString folder;
  return folder;
}

namespace {

// A picture of a window that keeps the window until the picture goes.
class TWindowPicture : public QLabel {
public:
  TWindowPicture(const QPixmap& picture, std::unique_ptr<QWidget> window) : m_window(std::move(window)) {
    setPixmap(picture);
    setFixedSize(picture.size());  // wider than a window is first given
  }

private:
  std::unique_ptr<QWidget> m_window;
};

TDataBaseZUL*& ShotsDataBasePointer() {
  static TDataBaseZUL* db = nullptr;
  return db;
}

}  // namespace

TDataBaseZUL& ShotsDataBase() {
  if (!ShotsDataBasePointer()) throw Exception(QStringLiteral("No hay ninguna base de datos de muestra"));
  return *ShotsDataBasePointer();
}

void SetShotsDataBase(TDataBaseZUL* db) { ShotsDataBasePointer() = db; }

QWidget* PictureWithPopup(std::unique_ptr<QWidget>& keep, QWidget& window, QWidget& popup) {
  // A few event-loop passes let the popup show and paint before it is checked and grabbed.
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  if (!popup.isVisible())
    throw Exception(QString::fromUtf8("menús: «%1» no se abrió").arg(popup.objectName()));
  QPixmap screen = window.grab();
  QPainter painter(&screen);
  painter.drawPixmap(popup.geometry().topLeft() - window.geometry().topLeft(), popup.grab());
  painter.end();
  popup.hide();
  keep = std::make_unique<TWindowPicture>(screen, std::move(keep));
  return keep.get();
}
