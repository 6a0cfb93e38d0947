#pragma once
// A list grid drawn over a TDBGrid: rows come as the view scrolls (the model reads
// them in batches), the current row and the dataset's current record follow each
// other, the rows the person selects are kept by the model as bookmarks, and typing
// over the list moves to the first row whose sorted column (else the current one)
// begins with the typed text, without regard to case or accents. A right click
// gives the list's own menu: copy, search, search again, select all.
// A click on a column header orders the rows by it (again: descending). The cells
// of an editable grid are edited in place: Enter goes to the next cell and, at the
// row's end, saves the record; leaving the row saves it; Escape cancels it.

#include <QElapsedTimer>
#include <QPointer>
#include <QTableView>
#include <functional>

#include "platform/zul/TDBGrid.h"
#include "platform/zul/TSQLDataSet.h"  // TDBGrid.h needs it whole

class QAction;
class QMenu;

class TZULDBGridView : public QTableView {
  Q_OBJECT
public:
  explicit TZULDBGridView(TDBGrid* grid, QWidget* parent = nullptr);

  TDBGrid* Grid() const { return m_grid; }
  // Runs before the grid moves the dataset (the form writes what was typed);
  // false keeps the record where it is.
  void SetBeforeMove(std::function<bool()> beforeMove) { m_beforeMove = std::move(beforeMove); }

  void keyboardSearch(const QString& search) override;
  // The list's right-click menu (its actions also work by their keys).
  QMenu* CreateContextMenu(QWidget* parent);
  // The rows selected (else the current one): visible cells, tab-separated.
  QString CopyText() const;
  // "Buscar…": asks a text and goes to the next row whose search column holds it.
  void AskSearch();
  void FindNext();
  // A text without accents and case, as searches compare it.
  static QString Folded(const QString& text);
  // The text a cell shows (amounts through the currency mask).
  static QString CellText(const QModelIndex& index);

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

private:
  class CellDelegate;

  void AddActions();
  int SearchColumn() const;
  // Goes to the first row from `from` (wrapping round) whose search column begins
  // with (or, not `prefix`, contains) the text.
  bool Find(const QString& text, int from, bool prefix);
  void SelectAllRows();
  void OnHeaderClicked(int section);
  void SyncSortIndicator();
  void OnEditFailed();
  // After Enter on a cell: the next editable cell of the row, or the record saved.
  void Advance(const QModelIndex& index);
  void CancelRecord();
  void OnCurrentChanged(const QModelIndex& current);
  void OnSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
  void SyncCurrent();
  void ReapplySelection(int first, int last);  // rows the model holds as selected
  void ApplyColumnWidths();
  bool MoveTo(int row);

  QPointer<TDBGrid> m_grid;
  std::function<bool()> m_beforeMove;
  bool m_syncing = false;
  bool m_editFailed = false;  // the last cell stored was refused
  QString m_search;
  QString m_lastFind;
  QAction* m_copyAction = nullptr;
  QAction* m_findAction = nullptr;
  QAction* m_findNextAction = nullptr;
  QAction* m_selectAllAction = nullptr;
  QElapsedTimer m_searchTimer;
};
