/*
 * Implements the grade tree control, a QTreeWidget that mirrors a TGradeTree built from its data
 * source's dataset and paints every item through TGradeDelegate. Each item stores its node index
 * under kNodeRole, which the delegate, NodeOf and the menu use to reach the model's nodes, so
 * items hold only until the next Rebuild. Dataset notices rebuild the tree, except while the tree
 * writes its own pick. The menu is made anew for each value-bearing node and writes picks through
 * TGradeTree::Pick.
 */
#include "ui/reportcards/TZULArbolAsignacionNotas.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QStyledItemDelegate>

#include "platform/core/Exceptions.h"
#include "platform/zul/TDataSource.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/TZULClassRegistry.h"
#include "platform/zul/TZULForm.h"
#include "platform/zul/windows/GuardedAction.h"

namespace {

// The item role that holds the node's index in m_tree.Nodes().
constexpr int kNodeRole = Qt::UserRole + 1;

class TGradeDelegate : public QStyledItemDelegate {
public:
  explicit TGradeDelegate(TZULArbolAsignacionNotas* tree) : QStyledItemDelegate(tree), m_tree(tree) {}

  // Nodes that carry no value are drawn bold in the text colour. Value nodes draw their name, then
  // "(value)" shifted past the name and a space, green or blue as the model's IsPossible decides.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const int node = index.data(kNodeRole).toInt();
    const TGradeNode& n = m_tree->Model().Nodes().at(static_cast<size_t>(node));
    const TZULArbolAsignacionNotas::TColours& colours = TZULArbolAsignacionNotas::Colours();
    painter->save();
    QFont font = option.font;
    QRect rect = option.rect.adjusted(2, 0, 0, 0);
    if (!n.carriesValue) {
      font.setBold(true);
      painter->setFont(font);
      painter->setPen(colours.text);
      painter->drawText(rect, Qt::AlignVCenter | Qt::AlignLeft, n.text);
    } else {
      // Only value-bearing nodes get the selected fill; the palette's highlight is transparent, so
      // other nodes show no selection.
      if (option.state & QStyle::State_Selected) painter->fillRect(option.rect, colours.selected);
      painter->setFont(font);
      painter->setPen(n.value.isEmpty() ? colours.empty : colours.text);
      painter->drawText(rect, Qt::AlignVCenter | Qt::AlignLeft, n.text);
      if (!n.value.isEmpty()) {
        rect.setLeft(rect.left() + option.fontMetrics.horizontalAdvance(n.text + QLatin1Char(' ')));
        painter->setPen(m_tree->Model().IsPossible(node) ? colours.possible : colours.other);
        painter->drawText(rect, Qt::AlignVCenter | Qt::AlignLeft,
                          QLatin1Char('(') + n.value + QLatin1Char(')'));
      }
    }
    painter->restore();
  }

  // Wide enough for the name, " (value)" and 8 pixels. An empty value still reserves " ()". The
  // column sizing to contents relies on this width.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const int node = index.data(kNodeRole).toInt();
    const TGradeNode& n = m_tree->Model().Nodes().at(static_cast<size_t>(node));
    const QSize size = QStyledItemDelegate::sizeHint(option, index);
    return {
        option.fontMetrics.horizontalAdvance(n.text + QStringLiteral(" (") + n.value + QLatin1Char(')')) + 8,
        size.height()};
  }

private:
  TZULArbolAsignacionNotas* m_tree;
};

// Only fields named ValorConc…T25, in any case, count as value fields.
bool IsValueField(const TField* field) {
  const QString name = field->FieldName();
  return name.startsWith(QLatin1String("ValorConc"), Qt::CaseInsensitive) &&
         name.endsWith(QLatin1String("T25"), Qt::CaseInsensitive);
}

// The factory registered for the control class: it parents the tree to the given widget and links
// it to the control's data source.
QObject* CreateForControl(TZULControl& control, QObject* parent) {
  auto* tree = new TZULArbolAsignacionNotas(qobject_cast<QWidget*>(parent));
  // Tall enough for a few concepts with their subconcepts.
  tree->setMinimumHeight(12 * tree->fontMetrics().lineSpacing());
  tree->SetZULDataSource(ControlDataSource(control));
  return tree;
}

}  // namespace

const char* const TZULArbolAsignacionNotas::kClassName = "TZULArbolAsignacionNotas";

TZULArbolAsignacionNotas::TZULArbolAsignacionNotas(QWidget* parent) : QTreeWidget(parent) {
  setObjectName(QLatin1String(kClassName));
  setHeaderHidden(true);
  setColumnCount(1);
  setItemDelegate(new TGradeDelegate(this));
  // The one column as wide as its widest line: a long concept or value is scrolled to,
  // never cut off.
  header()->setStretchLastSection(false);
  header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  // The selection shows as the delegate's light yellow, and not as the style's
  // highlight beside it; the background is the delegate's too, whatever the theme,
  // so the value colours keep their contrast.
  QPalette colours = palette();
  colours.setColor(QPalette::Highlight, Qt::transparent);
  colours.setColor(QPalette::Base, Colours().base);
  colours.setColor(QPalette::Text, Colours().text);
  setPalette(colours);
}

const TZULArbolAsignacionNotas::TColours& TZULArbolAsignacionNotas::Colours() {
  // In TColours' order: base, selected, text, empty, possible, other.
  static const TColours colours{QColor(0xFF, 0xFF, 0xFF), QColor(0xFF, 0xF2, 0xA8), QColor(0x00, 0x00, 0x00),
                                QColor(0xB0, 0x00, 0x00), QColor(0x00, 0x64, 0x00), QColor(0x00, 0x00, 0xC8)};
  return colours;
}

void TZULArbolAsignacionNotas::RegisterControlClass() {
  RegistraClasse(kZULClassControl, QLatin1String(kClassName), &CreateForControl);
}

void TZULArbolAsignacionNotas::UnregisterControlClass() {
  UnregisterClass(kZULClassControl, QLatin1String(kClassName));
}

void TZULArbolAsignacionNotas::SetZULDataSource(TDataSource* source) {
  // The old connection goes first, so a replaced source no longer triggers rebuilds.
  disconnect(m_link);
  m_source = source;
  if (source != nullptr) {
    m_link = connect(source, &TDataSource::dataChanged, this, [this](TField* field) {
      // A null field or a value field rebuilds. m_writing skips the notice raised by the tree's
      // own pick, which would otherwise delete the menu and items still in use.
      if (!m_writing && (field == nullptr || IsValueField(field))) Rebuild();
    });
  }
  Rebuild();
}

void TZULArbolAsignacionNotas::SetGrade(int nota) {
  m_tree.SetGrade(nota);
  Rebuild();
}

void TZULArbolAsignacionNotas::Rebuild() {
  clear();
  // The old menu refers to node indexes of the old model, so it goes along with the items.
  delete m_menu;
  m_menu = nullptr;
  try {
    m_tree.Build(m_source ? m_source->DataSet() : nullptr);
  } catch (const Exception& e) {
    // It follows the row from the dataset's notices: a card that cannot be read
    // leaves the tree empty and must not fail the move or change that raised them.
    m_tree.Build(nullptr);
    qWarning("Árbol de notas: %s", e.what());
  }
  // Nodes come in order. A depth-0 node starts a new top item, and any deeper node hangs under the
  // last one, or at top level when none came yet.
  QTreeWidgetItem* top = nullptr;
  for (int i = 0; i < static_cast<int>(m_tree.Nodes().size()); ++i) {
    const TGradeNode& n = m_tree.Nodes()[static_cast<size_t>(i)];
    auto* item = n.depth == 0 || top == nullptr ? new QTreeWidgetItem(this) : new QTreeWidgetItem(top);
    if (n.depth == 0) top = item;
    item->setText(0, n.text);
    item->setData(0, kNodeRole, i);
  }
  expandAll();
  resizeColumnToContents(0);
}

int TZULArbolAsignacionNotas::NodeOf(const QTreeWidgetItem* item) const {
  if (item == nullptr) return -1;
  const int node = item->data(0, kNodeRole).toInt();
  // Null items and nodes without a value give -1, so they never get a menu.
  return m_tree.Nodes().at(static_cast<size_t>(node)).carriesValue ? node : -1;
}

QMenu* TZULArbolAsignacionNotas::MenuFor(QTreeWidgetItem* item) {
  const int node = NodeOf(item);
  if (node < 0) return nullptr;
  delete m_menu;
  m_menu = new QMenu(this);
  m_menu->setObjectName(QStringLiteral("pmValores"));
  const TGradeNode& n = m_tree.Nodes().at(static_cast<size_t>(node));
  // The menu has one checkable action per entry, checked when it equals the node's current value.
  // The lambda copies the node index and the entry.
  for (const QString& entry : m_tree.Menu(n.item)) {
    QAction* action = m_menu->addAction(entry);
    action->setCheckable(true);
    action->setChecked(entry == n.value);
    connect(action, &QAction::triggered, this, [this, node, entry] {
      TSQLDataSet* grade = m_source ? m_source->DataSet() : nullptr;
      if (grade == nullptr) return;
      // Through the dataset, so the grade rules run; a refusal (a locked card, an
      // inactive enrolment) is shown and the node keeps its value.
      m_writing = true;
      // m_writing brackets the write so its own notice does not rebuild. Afterwards only the
      // column width and the painting are refreshed.
      GuardedAction([&] { m_tree.Pick(node, entry, *grade); });
      m_writing = false;
      resizeColumnToContents(0);
      viewport()->update();
    });
  }
  return m_menu;
}

void TZULArbolAsignacionNotas::Open(QTreeWidgetItem* item, const QPoint& at) {
  if (QMenu* menu = MenuFor(item)) menu->popup(at);
}

void TZULArbolAsignacionNotas::contextMenuEvent(QContextMenuEvent* event) {
  QTreeWidgetItem* item = itemAt(event->pos());
  if (item == nullptr) return;
  // The clicked item becomes current before its menu opens.
  setCurrentItem(item);
  Open(item, event->globalPos());
}

void TZULArbolAsignacionNotas::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  // These keys open the menu at the current item's top-right corner. They are consumed even when
  // there is no current item.
  if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space || key == Qt::Key_V) {
    QTreeWidgetItem* item = currentItem();
    if (item != nullptr) {
      const QRect rect = visualItemRect(item);
      Open(item, viewport()->mapToGlobal(QPoint(rect.right(), rect.top())));
    }
    return;
  }
  QTreeWidget::keyPressEvent(event);
}
