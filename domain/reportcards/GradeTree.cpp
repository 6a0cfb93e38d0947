/*
 * Builds the editable tree of a student's grades, one grade row at a time, from the report card
 * that row points to. For items 1 to 8 that have a definition, it adds either a single value node
 * or a header node followed by one node per subconcept. It also keeps a menu of possible values
 * headed by "(No asignado)". Pick changes a node and writes the item's grade back to the row,
 * restoring the node if the row refuses. When m_nota is non-zero, both building and writing are
 * limited to that item.
 */
#include "domain/reportcards/GradeTree.h"

#include "domain/dispatch/RuleDataBase.h"
#include "domain/reportcards/GradeCodec.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"

const QString TGradeTree::kNoAsignado = QStringLiteral("(No asignado)");

namespace {

QString Name(const char* stem, int item, const char* suffix) {
  // For example, ("ValoresConc", 3, "T24") gives "ValoresConc3T24".
  return QString::fromLatin1(stem) + QString::number(item) + QString::fromLatin1(suffix);
}

QString Text(TSQLDataSet& dataSet, const QString& field) {
  TField* f = dataSet.FindField(field);
  // A field that is missing or null reads as empty text.
  return f == nullptr || f->IsNull() ? QString() : f->AsString();
}

}  // namespace

void TGradeTree::Build(TSQLDataSet* grade) {
  // Clearing comes first, so every early return below leaves an empty tree.
  m_nodes.clear();
  m_menus.clear();
  if (grade == nullptr || !grade->Active() || grade->IsEmpty()) return;
  const TField& key = grade->FieldByName(QStringLiteral("IDBoletinNotasT25"));
  if (key.IsNull() || key.AsInteger() <= 0) return;
  auto card = RuleDataBase::Of(*grade).GetTSQLDataSet(
      QStringLiteral("SELECT * FROM T24BoletinesNotas WHERE IDBoletinNotasT24=") +
      QString::number(key.AsInteger()));
  card->Open();
  if (card->IsEmpty()) return;
  for (int i = 1; i <= 8; ++i) {
    if (m_nota != 0 && m_nota != i) continue;
    const QString definitionText = Text(*card, Name("ValoresConc", i, "T24"));
    if (definitionText.isEmpty()) continue;
    // A grade's values are matched to subconcepts by position; a missing position reads as empty
    // through value().
    const QStringList values = GradeCodec::DecodeGrade(Text(*grade, Name("ValorConc", i, "T25")));
    const GradeCodec::TDefinition definition = GradeCodec::DecodificaValoresConcepto(definitionText);
    m_menus[i] = QStringList{kNoAsignado} + definition.valores;
    const QString name = Text(*card, Name("NombreConc", i, "T24"));
    if (definition.subconceptos.isEmpty()) {
      // Without subconcepts, the concept node itself carries the single value at level 0.
      m_nodes.push_back({name, 0, i, true, values.value(0)});
      continue;
    }
    // The header carries no value. Its subconcepts follow it at level 1, in definition order.
    m_nodes.push_back({name, 0, i, false, QString()});
    for (int s = 0; s < definition.subconceptos.size(); ++s)
      m_nodes.push_back({definition.subconceptos.at(s), 1, i, true, values.value(s)});
  }
}

QStringList TGradeTree::Menu(int item) const {
  const auto it = m_menus.find(item);
  return it == m_menus.end() ? QStringList() : it->second;
}

bool TGradeTree::IsPossible(int node) const {
  const TGradeNode& n = m_nodes.at(static_cast<size_t>(node));
  // An unassigned node holds empty text, which is not in the menu unless an empty possible value
  // was defined.
  return Menu(n.item).contains(n.value);
}

void TGradeTree::Pick(int node, const QString& entry, TSQLDataSet& grade) {
  TGradeNode& n = m_nodes.at(static_cast<size_t>(node));
  const QString before = n.value;
  // Picking "(No asignado)" stores empty text, not the label.
  n.value = entry == kNoAsignado ? QString() : entry;
  try {
    WriteBack(grade, n.item);
  } catch (...) {
    n.value = before;  // the row refused it: the node shows what the row holds
    throw;
  }
}

void TGradeTree::WriteBack(TSQLDataSet& grade, int item) const {
  // The row is put into edit mode only if it is not already being modified.
  if (!grade.Modifying()) grade.Edit();
  for (int i = 1; i <= 8; ++i) {
    // Item 0 writes every item, and m_nota still limits which items those are.
    if ((item != 0 && item != i) || (m_nota != 0 && m_nota != i)) continue;
    QStringList values;
    for (const TGradeNode& n : m_nodes) {
      // Values are collected in node order, which is subconcept order. An item with no
      // value-carrying nodes leaves its field unchanged.
      if (n.item == i && n.carriesValue) values << n.value;
    }
    if (!values.isEmpty())
      grade.FieldByName(Name("ValorConc", i, "T25")).SetValue(GradeCodec::EncodeGrade(values));
  }
}
