#pragma once
// What the grade tree shows and writes, apart from drawing it: for the current grade
// row, a top node per concept in use on its card (only concept `nota` when it is 1 to
// 8), named after the concept; a concept without subconcepts carries the student's
// value itself, one with subconcepts has a child per subconcept carrying the value at
// the same position. Each concept offers "(No asignado)" and its possible values.
// Picking a value writes the concept back into the grade row, which is put in editing.

#include <QString>
#include <QStringList>
#include <map>
#include <vector>

class TSQLDataSet;

struct TGradeNode {
  QString text;
  int depth = 0;  // 0 a concept, 1 a subconcept
  int item = 0;   // the concept, 1 to 8
  bool carriesValue = false;
  QString value;
};

class TGradeTree {
public:
  static const QString kNoAsignado;  // "(No asignado)"

  // Shows every concept with 0; a value outside 1 to 8 counts as 0.
  void SetGrade(int nota) { m_nota = nota >= 1 && nota <= 8 ? nota : 0; }
  int Nota() const { return m_nota; }

  // Rebuilds from the grade row (nothing when it is closed or has no card).
  void Build(TSQLDataSet* grade);
  const std::vector<TGradeNode>& Nodes() const { return m_nodes; }
  // The concept's menu: "(No asignado)" and its possible values.
  QStringList Menu(int item) const;
  // Whether the node's value is one of its concept's menu entries (exact).
  bool IsPossible(int node) const;

  // Sets the node's value to the entry ("(No asignado)" empties it) and writes its
  // concept back; when the row refuses (its rules raise), the node keeps its value.
  void Pick(int node, const QString& entry, TSQLDataSet& grade);
  // Writes the concept (0: every concept shown) into the grade row: its value-bearing
  // nodes' values in node order, joined by "|". Concepts without such nodes stay.
  void WriteBack(TSQLDataSet& grade, int item = 0) const;

private:
  int m_nota = 0;
  std::vector<TGradeNode> m_nodes;
  std::map<int, QStringList> m_menus;
};
