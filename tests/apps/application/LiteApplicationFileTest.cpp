// The lite edition's application file, made from the full one at build time: its own
// root node, none of the forms, grids or buttons of what the lite edition lacks, the
// receipts' captions, and everything else as in the full file.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <functional>

#include "domain/dispatch/RulesEdition.h"
#include "domain/registration/RegisterLibrary.h"
#include "platform/zul/TTreeZUL.h"
#include "platform/zul/TZULAppFile.h"
#include "schema/SchemaDefinition.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempDir.h"

namespace {

TZULAppFile Load(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  TZULAppFile app;
  app.LoadFromStream(file);
  return app;
}

// Pre-order: each control is visited before its children, at every depth.
void ForEachControl(const std::vector<TZULControlDef>& controls,
                    const std::function<void(const TZULControlDef&)>& visit) {
  for (const TZULControlDef& c : controls) {
    visit(c);
    ForEachControl(c.controls, visit);
  }
}

// There is no early stop, so with duplicate names the last control in visiting order is returned,
// and nullptr when none has the name. The pointer points into the form, so it is valid only while
// the form lives.
const TZULControlDef* FindControl(const TZULFormDef& form, const char* name) {
  const TZULControlDef* found = nullptr;
  ForEachControl(form.controls, [&](const TZULControlDef& c) {
    if (c.name == QLatin1String(name)) found = &c;
  });
  return found;
}

class LiteApplicationFileTest : public ::testing::Test {
protected:
  const TZULAppFile full = Load(QStringLiteral(LUMA_APPLICATION_FILE));
  // The lite file is read from the binaries' folder, where the build writes it. Both files are
  // loaded anew for each test.
  const TZULAppFile lite = Load(BinDir() + QStringLiteral("/ZULLumaresca2014LITE.ZUL"));
};

TEST_F(LiteApplicationFileTest, ItsRootNamesTheLiteEdition) {
  const QList<int> roots = lite.Tree().RootNodes();
  ASSERT_FALSE(roots.isEmpty());
  // The whole text is compared, with nothing stripped after an '='.
  EXPECT_EQ(lite.Tree().FindNode(roots.first())->text, QStringLiteral("ZUL-Lumaresca 2014 LITE"));
}

TEST_F(LiteApplicationFileTest, FormsAndMenuEntriesOfTheMissingDataAreLeftOut) {
  // Every node must be a form in the full file. kept says whether the lite file has it both as a
  // form and as a tree node.
  const struct {
    int node;
    bool kept;
  } cases[] = {
      {11342, true},  {11780, true},  {11781, true},  {11778, true},  {11779, true},  {11782, true},
      {11783, true},  {11784, true},  {11785, true},  {11786, true},  {11787, true},  {10723, true},
      {10724, true},  {11165, true},  {11336, true},  {11337, true},  {11788, false}, {11632, false},
      {10725, false}, {11162, false}, {11163, false}, {11164, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.node);
    ASSERT_NE(full.FindForm(c.node), nullptr);
    EXPECT_EQ(lite.FindForm(c.node) != nullptr, c.kept);
    EXPECT_EQ(lite.Tree().Exists(c.node), c.kept);
  }
  // Six fewer forms is the number of rows above whose kept is false (11788, 11632, 10725, 11162,
  // 11163 and 11164), so no other form may go missing.
  EXPECT_EQ(lite.Forms().size(), full.Forms().size() - 6);
  EXPECT_EQ(lite.Reports().size(), full.Reports().size());
}

TEST_F(LiteApplicationFileTest, NothingReadsAMissingTableOrRunsAMissingProcedure) {
  QStringList missing;
  const QStringList liteTables = SchemaDefinition::CaptionList(SchemaEdition::Lite).split(u'\n');
  for (const QString& line : SchemaDefinition::CaptionList(SchemaEdition::Full).split(u'\n')) {
    // These are the tables in the full caption list but not in the lite one, taken by the name
    // before '=': "T22TiposIva=Tipos de IVA" gives "T22TiposIva".
    if (!liteTables.contains(line)) missing << line.section(u'=', 0, 0);
  }
  ASSERT_EQ(missing.size(), 8);
  // The procedures are listed with the rules set to the lite edition. The flag is a process-wide
  // setting, so it is set back at once.
  RulesEdition::SetLite(true);
  QSet<QString> registered;
  for (const TRegisteredProcedure& p : RegisteredProcedures()) registered.insert(p.name);
  RulesEdition::SetLite(false);
  for (const TZULFormDef& form : lite.Forms()) {
    // All SQL and table names of the form and its controls go into one string, so one substring
    // search per missing table covers them all.
    QString sql = form.sql + u' ' + form.updateTable;
    ForEachControl(form.controls, [&](const TZULControlDef& c) {
      sql += u' ' + c.lookup.sql + u' ' + c.detail.sql + u' ' + c.detail.updateTable;
      if (!c.procedure.isEmpty()) {
        // Every procedure a control runs must be one that the lite rules register.
        EXPECT_TRUE(registered.contains(c.procedure)) << form.node << " " << c.procedure.toStdString();
      }
    });
    for (const QString& table : missing)
      EXPECT_FALSE(sql.contains(table)) << form.node << " " << table.toStdString();
  }
  // The enrolments keep their form, without the absences grid.
  const TZULFormDef* enrolments = lite.FindForm(11782);
  ASSERT_NE(enrolments, nullptr);
  EXPECT_EQ(FindControl(*enrolments, "ZULgrdFaltas"), nullptr);
  EXPECT_NE(FindControl(*enrolments, "ZULsbAltaBaja"), nullptr);
}

TEST_F(LiteApplicationFileTest, CaptionsSpeakOfReceipts) {
  // Matches "factura" or "facturas" as a whole word in any case. With Unicode properties, accented
  // letters count as word characters, so a longer word such as "facturación" is not matched.
  const QRegularExpression invoice(
      QStringLiteral("(?<!\\w)facturas?(?!\\w)"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
  QStringList texts;
  // Walks every node under each root; the children of a skipped note are still walked.
  const std::function<void(int)> walk = [&](int node) {
    const TTreeNodeZUL* n = lite.Tree().FindNode(node);
    if (n->kind != 0) texts << n->text;  // the designer's notes are not shown
    for (const int child : n->children) walk(child);
  };
  for (const int root : lite.Tree().RootNodes()) walk(root);
  for (const TZULFormDef& form : lite.Forms()) {
    texts << form.caption;
    for (const TZULColumnDef& column : form.columns) texts << column.caption;
    ForEachControl(form.controls, [&](const TZULControlDef& c) { texts << c.caption; });
  }
  for (const TZULReportDef& report : lite.Reports()) texts << report.name;
  for (const QString& text : texts) EXPECT_FALSE(invoice.match(text).hasMatch()) << text.toStdString();
  const struct {
    int node;
    const char* caption;
  } captions[] = {
      {10723, "Recibos"}, {10724, "Recibos pendientes de cobro"}, {11165, "Recibos cobrados y devueltos"}};
  for (const auto& c : captions) {
    EXPECT_EQ(lite.FindForm(c.node)->caption, QString::fromUtf8(c.caption));
    EXPECT_EQ(lite.Tree().FindNode(c.node)->text.section(u'=', 0, 0), QString::fromUtf8(c.caption));
  }
  // The whole text is compared, including its ellipsis character, so the expected value is built
  // from UTF-8.
  EXPECT_EQ(lite.Tree().FindNode(10726)->text, QString::fromUtf8("Generar recibos del mes…"));
  // The receipts' state columns agree with them.
  QStringList columns;
  for (const TZULColumnDef& column : lite.FindForm(10723)->columns) columns << column.caption;
  EXPECT_TRUE(columns.contains(QStringLiteral("Cobrado")) && columns.contains(QStringLiteral("Devuelto")))
      << columns.join(u',').toStdString();
}

}  // namespace
