// The identifiers the program names (domain/dispatch/DataObjects.h) against the application
// file: each is there and is what its row says.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <functional>
#include <utility>

#include "domain/dispatch/DataObjects.h"
#include "platform/zul/TTreeZUL.h"
#include "platform/zul/TZULAppFile.h"
#include "tests/support/QtPrinters.h"

namespace {

using DataObjects::TNamedId;
using DataObjects::TNamedIdKind;

// The application file's path, given to the build as LUMA_APPLICATION_FILE; kept as a QString for
// both the loader and the failure message.
const QString kAppFile = QStringLiteral(LUMA_APPLICATION_FILE);

TZULAppFile LoadAppFile() {
  TZULAppFile file;
  QFile stream(kAppFile);
  // EXPECT rather than ASSERT, because gtest's ASSERT macros return void and cannot be used in a
  // function that returns a value; a failed open is recorded and loading goes on.
  EXPECT_TRUE(stream.open(QIODevice::ReadOnly)) << qPrintable(kAppFile);
  file.LoadFromStream(stream);
  return file;
}

// Depth-first: the children of every control are searched too, grids included, so a grid nested at
// any depth is visited.
void ForEachGrid(const std::vector<TZULControlDef>& controls,
                 const std::function<void(const TZULDetailDef&)>& visit) {
  for (const TZULControlDef& c : controls) {
    if (c.kind == TZULControlKind::Grid) visit(c.detail);
    ForEachGrid(c.controls, visit);
  }
}

// The table a detail shows: the one it writes, else the first its query reads.
QString DetailTable(const TZULDetailDef& detail) {
  if (!detail.updateTable.isEmpty()) return detail.updateTable;
  // With no table to write, this takes the first word after FROM, past any opening brackets and
  // spaces, in any case: "select * from ( Alumnos a" gives "Alumnos". With no FROM, the capture is
  // empty.
  static const QRegularExpression from(QStringLiteral(R"(\bFROM\s+\(*\s*(\w+))"),
                                       QRegularExpression::CaseInsensitiveOption);
  return from.match(detail.sql).captured(1);
}

// The tables behind every use of an identifier of this kind; empty when the file has none.
QStringList TablesOf(const TZULAppFile& file, TNamedIdKind kind, int id) {
  // One entry per use, so an identifier used by two forms gives two tables and both are checked.
  // Menu and FormNode kinds match no branch and give an empty list.
  QStringList tables;
  for (const TZULFormDef& form : file.Forms()) {
    if (kind == TNamedIdKind::DataObject && form.dataObjectId == id) tables << form.updateTable;
    if (kind == TNamedIdKind::FormObject && form.formObjectId == id) tables << form.updateTable;
    if (kind == TNamedIdKind::DetailDataObject) {
      ForEachGrid(form.controls, [&](const TZULDetailDef& detail) {
        if (detail.dataObjectId == id) tables << DetailTable(detail);
      });
    }
  }
  return tables;
}

// A node's caption without its shortcut ("Alumnos=Ctrl+A").
QString Caption(const QString& text) { return text.section(QLatin1Char('='), 0, 0); }

TEST(DataObjectsTest, EveryNamedIdentifierIsInTheApplicationFileAsWhatItsRowSays) {
  const TZULAppFile file = LoadAppFile();
  const TTreeZUL& tree = file.Tree();
  // Keyed by kind and id together: one id may appear under two kinds, but not twice under the same
  // kind.
  QSet<std::pair<int, int>> listed;
  for (const TNamedId& named : DataObjects::kNamedIds) {
    const QString what = QString::fromUtf8(named.what);
    SCOPED_TRACE(QStringLiteral("%1 %2").arg(named.id).arg(what).toStdString());
    EXPECT_FALSE(listed.contains({static_cast<int>(named.kind), named.id})) << "listed twice";
    listed.insert({static_cast<int>(named.kind), named.id});

    // Menus and form nodes live in the tree, so they are checked there and skip the table check
    // below.
    if (named.kind == TNamedIdKind::Menu || named.kind == TNamedIdKind::FormNode) {
      const TTreeNodeZUL* node = tree.FindNode(named.id);
      ASSERT_NE(node, nullptr);
      EXPECT_EQ(Caption(node->text), what);
      if (named.kind == TNamedIdKind::Menu) {
        EXPECT_EQ(node->kind, TreeKind::Menu);
      } else {
        // A form node's id names both a tree node and a form, and both must carry the row's text.
        const TZULFormDef* form = file.FindForm(named.id);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->caption, what);
      }
      continue;
    }
    const QStringList tables = TablesOf(file, named.kind, named.id);
    EXPECT_FALSE(tables.isEmpty()) << "not in the file";
    for (const QString& table : tables) EXPECT_EQ(table, what);
  }
}

}  // namespace
