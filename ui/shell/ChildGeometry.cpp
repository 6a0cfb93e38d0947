#include "ui/shell/ChildGeometry.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <algorithm>

#include "platform/core/IniFile.h"
#include "ui/processes/TProcessDialog.h"

namespace ChildGeometry {

const QString kSection = QStringLiteral("Ventanas");

QString FormKey(int node) { return QStringLiteral("Formulario") + QString::number(node); }

QRect ParseRect(const QString& text) {
  const QStringList parts = text.split(QLatin1Char(','));
  if (parts.size() != 4) return {};
  int values[4] = {};
  for (int i = 0; i < 4; ++i) {
    bool ok = false;
    values[i] = parts.at(i).trimmed().toInt(&ok);
    if (!ok) return {};
  }
  if (values[2] <= 0 || values[3] <= 0) return {};
  return {values[0], values[1], values[2], values[3]};
}

QString RectText(const QRect& rect) {
  return QStringLiteral("%1,%2,%3,%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

QRect FirstPlace(QSize wanted, QSize area) { return {QPoint(0, 0), wanted.boundedTo(area)}; }

QRect Fitted(const QRect& kept, QSize area) {
  const QSize size = kept.size().boundedTo(area);
  const int x = std::clamp(kept.x(), 0, std::max(0, area.width() - size.width()));
  const int y = std::clamp(kept.y(), 0, std::max(0, area.height() - size.height()));
  return {QPoint(x, y), size};
}

namespace {

// Writes the child's place into the INI file's memory as it moves or changes size, and
// the file itself when the child closes or goes.
class TKeeper : public QObject {
public:
  TKeeper(QMdiSubWindow& sub, QMdiArea& area, TIniFile& ini, QString key, std::function<void()> save)
      : QObject(&sub),
        m_sub(&sub),
        m_watched(&sub),
        m_area(&area),
        m_ini(ini),
        m_key(std::move(key)),
        m_save(std::move(save)) {
    sub.installEventFilter(this);
  }
  ~TKeeper() override { Flush(); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    // Compared as a plain object: events also come while the child is being destroyed,
    // when it is no longer a QMdiSubWindow.
    if (watched == m_watched) {
      switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
          Keep();
          break;
        case QEvent::Close:
          Keep();
          Flush();
          break;
        default:
          break;
      }
    }
    return QObject::eventFilter(watched, event);
  }

private:
  void Keep() {
    // Only a normal child in a shown area has a place worth keeping.
    if (!m_sub || !m_area || !m_sub->isVisible() || !m_area->isVisible()) return;
    if (m_sub->isMaximized() || m_sub->isMinimized()) return;
    const QString text = RectText(m_sub->geometry());
    if (m_ini.ReadString(kSection, m_key) == text) return;
    m_ini.WriteString(kSection, m_key, text);
    m_changed = true;
  }
  void Flush() {
    if (!m_changed || !m_save) return;
    m_changed = false;
    try {
      m_save();
    } catch (...) {
      // A place not kept is no reason to stop closing a window.
    }
  }

  QPointer<QMdiSubWindow> m_sub;
  const QObject* m_watched;
  QPointer<QMdiArea> m_area;
  TIniFile& m_ini;
  QString m_key;
  std::function<void()> m_save;
  bool m_changed = false;
};

}  // namespace

void Place(QMdiSubWindow& sub, QMdiArea& area, TIniFile& ini, int node, std::function<void()> save) {
  // A hidden area has no size yet: nothing to bound by.
  const QSize room = area.isVisible() ? area.viewport()->size() : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  const QString key = FormKey(node);
  const QRect kept = ParseRect(ini.ReadString(kSection, key));
  // A child opened maximized beside maximized ones keeps the area's choice. Otherwise the
  // kept place, or the size the form's fields ask for (its frame included) where the
  // area put it.
  if (!sub.isMaximized() && !sub.isMinimized()) {
    const QSize wanted = sub.sizeHint().expandedTo(sub.minimumSizeHint());
    sub.setGeometry(kept.isValid() ? Fitted(kept, room)
                                   : Fitted(QRect(sub.pos(), FirstPlace(wanted, room).size()), room));
  }
  new TKeeper(sub, area, ini, key, std::move(save));
}

void KeepProcessWindowSizes(std::function<TIniFile*()> ini, std::function<void()> save) {
  if (!ini) {
    SetWindowSizeStore({});
    return;
  }
  TWindowSizeStore store;
  store.read = [ini](const QString& name) {
    try {
      const QRect kept = ParseRect(QStringLiteral("0,0,") + ini()->ReadString(kSection, name));
      return kept.isValid() ? kept.size() : QSize();
    } catch (...) {
      return QSize();  // no INI file yet: the window's own size
    }
  };
  store.write = [ini, save](const QString& name, QSize size) {
    const QString text = QStringLiteral("%1,%2").arg(size.width()).arg(size.height());
    try {
      if (ini()->ReadString(kSection, name) == text) return;
      ini()->WriteString(kSection, name, text);
      if (save) save();
    } catch (...) {
      // A size not kept is no reason to fail the window's work.
    }
  };
  SetWindowSizeStore(std::move(store));
}

}  // namespace ChildGeometry
