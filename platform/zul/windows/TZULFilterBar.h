#pragma once
// The bar over a list that says how the list is narrowed: one row per filter of the
// form's query, its caption and a button that removes it. Hidden while the list
// shows every record.

#include <QPointer>
#include <QWidget>

class QVBoxLayout;
class TQuerySQL;

class TZULFilterBar : public QWidget {
  Q_OBJECT
public:
  explicit TZULFilterBar(TQuerySQL* query, QWidget* parent = nullptr);

  // The text of the button of a filter: "Mostrar todos" for the last one left,
  // "Quitar el filtro" while others stay.
  static QString RemoveText(int filterCount);

private:
  void Rebuild();

  QPointer<TQuerySQL> m_query;
  QVBoxLayout* m_rows;
};
