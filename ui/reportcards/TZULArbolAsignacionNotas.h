#pragma once
// The grade tree of the grade form: the concepts of the current grade row's card,
// with their subconcepts, each value-bearing node showing the student's value: red
// when empty, "(value)" in green when it is one of the concept's possible values, in
// blue when it is not (an older scale); concepts in bold; the selected value-bearing
// node on light yellow; every colour dark enough to read on white and on the yellow. A right click on a node,
// or Enter, Space or "V" on the selected one, opens the concept's menu ("(No asignado)" and its values, the
// current one checked); a pick is written into the grade row at once (TGradeTree).

#include <QColor>
#include <QPointer>
#include <QTreeWidget>

#include "domain/reportcards/GradeTree.h"

#include "platform/zul/TDataSource.h"
#include "platform/zul/TSQLDataSet.h"

class QMenu;
class TZULControl;

class TZULArbolAsignacionNotas : public QTreeWidget {
  Q_OBJECT
  Q_PROPERTY(int Nota READ Nota WRITE SetGrade)
public:
  explicit TZULArbolAsignacionNotas(QWidget* parent = nullptr);

  // The tree as a control class of the framework's data forms (kind 14, named after
  // the class): it follows the data source its control's dataset is shown through.
  static const char* const kClassName;  // "TZULArbolAsignacionNotas"
  static void RegisterControlClass();
  static void UnregisterControlClass();

  // The data source of the grade rows; the tree follows its record and value fields.
  void SetZULDataSource(TDataSource* source);
  TDataSource* ZULDataSource() const { return m_source; }
  // 0 shows all eight concepts, 1 to 8 only that one; other values count as 0.
  int Nota() const { return m_tree.Nota(); }
  void SetGrade(int nota);

  const TGradeTree& Model() const { return m_tree; }

  struct TColours {
    QColor base;      // background
    QColor selected;  // background of the selected value-bearing node
    QColor text;      // concepts, subconcepts and names
    QColor empty;     // a node without a value
    QColor possible;  // a value of the concept's scale
    QColor other;     // a value of another scale
  };
  static const TColours& Colours();
  // The menu of the selected value-bearing node (nullptr on another node), as it opens.
  QMenu* MenuFor(QTreeWidgetItem* item);
  void Rebuild();

protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  int NodeOf(const QTreeWidgetItem* item) const;
  void Open(QTreeWidgetItem* item, const QPoint& at);

  TGradeTree m_tree;
  QPointer<TDataSource> m_source;
  QMetaObject::Connection m_link;
  QMenu* m_menu = nullptr;  // owned by the tree, made again for every opening
  bool m_writing = false;
};
