/*
 * A vertical bar with one framed row per filter of a TQuerySQL, each row showing the filter's
 * caption in bold and a button that removes it. The bar is rebuilt whenever the query emits
 * filtersChanged and is hidden while there are no filters.
 */
#include "platform/zul/windows/TZULFilterBar.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/zul/TQuerySQL.h"
#include "platform/zul/windows/GuardedAction.h"

TZULFilterBar::TZULFilterBar(TQuerySQL* query, QWidget* parent)
    : QWidget(parent), m_query(query), m_rows(new QVBoxLayout(this)) {
  setObjectName(QStringLiteral("ZULFilterBar"));
  m_rows->setContentsMargins(0, 0, 0, 0);
  m_rows->setSpacing(2);
  if (query) connect(query, &TQuerySQL::filtersChanged, this, &TZULFilterBar::Rebuild);
  Rebuild();
}

QString TZULFilterBar::RemoveText(int filterCount) {
  return filterCount <= 1 ? QStringLiteral("Mostrar todos") : QStringLiteral("Quitar el filtro");
}

void TZULFilterBar::Rebuild() {
  while (QLayoutItem* item = m_rows->takeAt(0)) {
    // Out of the bar at once; deleted later, since its button may be the one clicked.
    if (QWidget* widget = item->widget()) {
      widget->hide();
      widget->setParent(nullptr);
      widget->deleteLater();
    }
    // Deletes only the layout item; the widget was already scheduled above.
    delete item;
  }
  const int count = m_query ? static_cast<int>(m_query->Filters().size()) : 0;
  // With no query or no filters, the bar takes no room.
  setVisible(count > 0);
  for (int i = 0; i < count; ++i) {
    const TListFilter& filter = m_query->Filters().at(i);
    auto* row = new QFrame(this);
    row->setObjectName(QStringLiteral("ZULFilter_") + filter.name);
    row->setFrameShape(QFrame::StyledPanel);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(6, 2, 6, 2);
    auto* caption = new QLabel(filter.caption, row);
    caption->setObjectName(QStringLiteral("lblFiltro"));
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    line->addWidget(caption, 1);
    auto* remove = new QPushButton(RemoveText(count), row);
    remove->setObjectName(QStringLiteral("btnQuitarFiltro"));
    remove->setToolTip(QStringLiteral("Quitar el filtro «%1»").arg(filter.caption));
    // Copied by value because the rebuild that follows a removal replaces the filter list this
    // reference points into.
    const QString name = filter.name;
    connect(remove, &QPushButton::clicked, this, [this, name] {
      // GuardedAction handles errors raised while the query removes the filter.
      GuardedAction([&] {
        if (m_query) m_query->RemoveFilter(name);
      });
    });
    line->addWidget(remove);
    m_rows->addWidget(row);
  }
}
