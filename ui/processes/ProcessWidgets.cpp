/*
 * Builders for the controls the process windows share, each given an object name so language files
 * and tests can find it. Each call makes a new widget owned by `parent`, and nothing is shared
 * between calls.
 */
#include "ui/processes/ProcessWidgets.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

#include "ui/processes/TProcessDateEdit.h"
#include "ui/processes/WidgetNames.h"

QLabel* TitleLabel(const QString& text, QWidget* parent) {
  auto* title = Named(new QLabel(text, parent), "stCaptionTitulo");
  QFont bold = title->font();
  bold.setBold(true);
  // The 1.3 factor is applied to the parent-derived font's point size.
  bold.setPointSizeF(bold.pointSizeF() * 1.3);
  title->setFont(bold);
  return title;
}

TProcessDateEdit* DateEdit(QWidget* parent, const char* name) {
  return Named(new TProcessDateEdit(parent), name);
}

QTableWidget* RowsTable(QWidget* parent, const char* name, const QStringList& columns) {
  // The table starts with no rows and one column per title; callers add the rows.
  auto* table = new QTableWidget(0, static_cast<int>(columns.size()), parent);
  table->setObjectName(QString::fromLatin1(name));
  table->setHorizontalHeaderLabels(columns);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->verticalHeader()->hide();
  table->horizontalHeader()->setStretchLastSection(true);
  table->setWordWrap(false);
  return table;
}
