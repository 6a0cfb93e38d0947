
/*
 * Tests editing through TQuerySQL datasets whose rules are procedures registered in a
 * TProcedureZUL, and the TDBGrid model over such datasets. EventRecorder registers a handler for
 * each data event, so a test sees the order the events are raised in and can make any one of them
 * throw or abort. DataSetEditingTest seeds three students and counts rows with fresh datasets,
 * apart from the dataset under test; GridModelTest replaces them with 5000 generated rows and
 * opens a writable query with a grid over it, fetching only its first rows.
 */
#include "platform/core/DayDate.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Variants.h"
#include "platform/zul/TDBGrid.h"
#include "platform/zul/TDataSource.h"
#include "platform/zul/TProcedureZUL.h"
#include "platform/zul/TQuerySQL.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/TZULDisplayFormats.h"
#include "platform/zul/TZULForm.h"
#include "tests/platform/zul/ZulFixture.h"

namespace {

// Splits a space-separated list of event names, as the expected lists are written.
QStringList Events(const char* names) { return QString::fromLatin1(names).split(QLatin1Char(' ')); }

// Records the events raised, and lets a test make one of them raise.
class EventRecorder {
public:
  // Registers "ProcedureZULDataEvent_" plus each event name; the dataset is expected to call these
  // passing the data object identifier at index 2 and the dataset at index 3.
  explicit EventRecorder(TProcedureZUL& procedures) {
    const QStringList names = {
        QStringLiteral("BEFOREOPEN"),   QStringLiteral("AFTEROPEN"),   QStringLiteral("BEFOREEDIT"),
        QStringLiteral("AFTEREDIT"),    QStringLiteral("BEFOREPOST"),  QStringLiteral("AFTERPOST"),
        QStringLiteral("BEFOREDELETE"), QStringLiteral("AFTERDELETE"), QStringLiteral("BEFOREINSERT"),
        QStringLiteral("AFTERINSERT"),  QStringLiteral("STATECHANGE")};
    for (const QString& n : names) {
      procedures.RegisterProcedure(QStringLiteral("ProcedureZULDataEvent_") + n, QString(),
                                   [this, n](QObject*, const QVariantList& args) { Record(n, args); });
    }
    // The data change procedure gets the changed field at index 4; when there is one, its name is
    // added to the entry.
    procedures.RegisterProcedure(QStringLiteral("ProcedureZULDataChangeEvent_DATACHANGE"), QString(),
                                 [this](QObject*, const QVariantList& args) {
                                   auto* field = args.value(4).value<TField*>();
                                   events << (field ? QStringLiteral("DATACHANGE:") + field->FieldName()
                                                    : QStringLiteral("DATACHANGE"));
                                 });
  }
  // The event is logged before anything raises, so an event that fails still shows in the list;
  // failOn throws a plain Exception, abortOn calls Abort, which the tests expect as EAbort.
  void Record(const QString& name, const QVariantList& args) {
    events << name;
    lastId = args.value(2).toInt();
    lastDataSet = qobject_cast<TSQLDataSet*>(args.value(3).value<QObject*>());
    if (onEvent) onEvent(name);
    if (name == failOn) throw Exception(QStringLiteral("Regla: no se permite"));
    if (name == abortOn) Abort();
  }
  // Returns the log and clears it, so each check sees only the events since the previous call.
  QStringList Take() {
    QStringList e = events;
    events.clear();
    return e;
  }
  QStringList events;
  int lastId = 0;
  TSQLDataSet* lastDataSet = nullptr;
  QString failOn;
  QString abortOn;
  // Runs for every recorded event, before failOn and abortOn are checked; tests use it to act in
  // the middle of an operation.
  std::function<void(const QString&)> onEvent;
};

class DataSetEditingTest : public ZulFixture {
protected:
  // Three students, 'Alumno 1' to 'Alumno 3' with codes 1 to 3, committed in one transaction; the
  // tests rely on their keys being 1 to 3.
  void SetUp() override {
    ZulFixture::SetUp();
    const int token = db.BeginTrans();
    for (int i = 1; i <= 3; ++i) {
      db.ExecuteSQL(
          QStringLiteral("INSERT INTO T01Alumnos (NombreT01, CodigoT01) VALUES ('Alumno %1', %1)").arg(i));
    }
    db.CommitTrans(token);
  }
  // Counts matching rows through a fresh dataset, so it sees what was written to the table rather
  // than what a dataset under test holds.
  int Count(const QString& where = QStringLiteral("TRUE")) {
    auto q = db.GetTSQLDataSet(QStringLiteral("SELECT COUNT(*) AS N FROM T01Alumnos WHERE ") + where);
    q->Open();
    return q->Fields(0).AsInteger();
  }
  TProcedureZUL procedures;
  // Declared after procedures, so it is built after it and registers into a constructed object.
  EventRecorder recorder{procedures};
};

TEST_F(DataSetEditingTest, EventsComeInOrderWithTheDataObjectIdentifier) {
  // 3 is the data object identifier that each event hands back as lastId.
  TQuerySQL query(&db, QStringLiteral("SELECT * FROM T01Alumnos ORDER BY IDAlumnoT01"), 3, &procedures);
  TSQLDataSet* ds = query.DataSet();
  query.Open();
  EXPECT_EQ(recorder.Take(), (Events("BEFOREOPEN STATECHANGE AFTEROPEN DATACHANGE")));
  EXPECT_EQ(recorder.lastId, 3);
  EXPECT_EQ(recorder.lastDataSet, ds);
  ds->Edit();
  ds->FieldByName(QStringLiteral("NombreT01")).SetValue(QStringLiteral("Cambiado"));
  // AFTERPOST sees the record written.
  int storedAtAfterPost = -1;
  // BEFOREPOST stores the count before the write, AFTERPOST adds ten times the count after it: 0 +
  // 10 × 1 = 10 means unwritten before and written after.
  recorder.onEvent = [&](const QString& name) {
    if (name == QLatin1String("BEFOREPOST"))
      storedAtAfterPost = Count(QStringLiteral("NombreT01='Cambiado'"));
    if (name == QLatin1String("AFTERPOST"))
      storedAtAfterPost += 10 * Count(QStringLiteral("NombreT01='Cambiado'"));
  };
  ds->Post();
  EXPECT_EQ(storedAtAfterPost, 10);  // 0 before the write, 1 after
  EXPECT_EQ(recorder.Take(), (Events("BEFOREEDIT STATECHANGE AFTEREDIT DATACHANGE:NombreT01 BEFOREPOST "
                                     "STATECHANGE AFTERPOST DATACHANGE")));
  recorder.onEvent = nullptr;
  ds->Append();
  EXPECT_EQ(recorder.Take(), (Events("BEFOREINSERT STATECHANGE DATACHANGE AFTERINSERT")));
  ds->Cancel();
  // Cancel leaves the insert (STATECHANGE, DATACHANGE), then Delete removes the current record,
  // leaving two rows.
  ds->Delete();
  EXPECT_EQ(recorder.Take(), (Events("STATECHANGE DATACHANGE BEFOREDELETE AFTERDELETE DATACHANGE")));
  EXPECT_EQ(Count(), 2);
}

TEST_F(DataSetEditingTest, ARuleThatRaisesCancelsTheOperation) {
  TQuerySQL query(&db, QStringLiteral("SELECT * FROM T01Alumnos ORDER BY IDAlumnoT01"), 3, &procedures);
  TSQLDataSet* ds = query.DataSet();
  query.Open();
  struct Case {
    const char* failOn;
    bool abort;
  };
  // An error and an abort in BEFOREPOST, and an error in AFTERPOST: after each, nothing is stored,
  // no transaction is left open and the typed value is still being edited.
  for (const Case& c : {Case{"BEFOREPOST", false}, Case{"BEFOREPOST", true}, Case{"AFTERPOST", false}}) {
    SCOPED_TRACE(std::string(c.failOn) + (c.abort ? " abort" : " error"));
    ds->Edit();
    ds->FieldByName(QStringLiteral("NombreT01")).SetValue(QStringLiteral("No guardado"));
    (c.abort ? recorder.abortOn : recorder.failOn) = QLatin1String(c.failOn);
    if (c.abort) {
      EXPECT_THROW(ds->Post(), EAbort);
    } else {
      EXPECT_THROW(ds->Post(), Exception);
    }
    recorder.abortOn.clear();
    recorder.failOn.clear();
    // Nothing written, still editing what the user typed.
    EXPECT_EQ(ds->State(), TDataSetState::dsEdit);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("NombreT01")).AsString(), QStringLiteral("No guardado"));
    EXPECT_EQ(Count(QStringLiteral("NombreT01='No guardado'")), 0);
    EXPECT_EQ(db.TransactionDepth(), 0);
    ds->Cancel();
    // Cancel brings back the stored value of the first record.
    EXPECT_EQ(ds->FieldByName(QStringLiteral("NombreT01")).AsString(), QStringLiteral("Alumno 1"));
  }
  // A rejected insert adds nothing; a rejected delete removes nothing; a rejected edit does not start.
  ds->Append();
  ds->FieldByName(QStringLiteral("NombreT01")).SetValue(QStringLiteral("Nuevo"));
  recorder.failOn = QStringLiteral("BEFOREPOST");
  EXPECT_THROW(ds->Post(), Exception);
  EXPECT_EQ(ds->State(), TDataSetState::dsInsert);
  ds->Cancel();
  // The cancelled insert leaves the three records there were.
  EXPECT_EQ(ds->RecordCount(), 3);
  recorder.failOn = QStringLiteral("BEFOREDELETE");
  EXPECT_THROW(ds->Delete(), Exception);
  EXPECT_EQ(Count(), 3);
  recorder.failOn = QStringLiteral("BEFOREEDIT");
  EXPECT_THROW(ds->Edit(), Exception);
  // A rejected BEFOREEDIT leaves the dataset browsing.
  EXPECT_EQ(ds->State(), TDataSetState::dsBrowse);
}

TEST_F(DataSetEditingTest, PostingWritesThroughSqlAndReadsBackTheKey) {
  TQuerySQL query(&db, QStringLiteral("SELECT * FROM T01Alumnos ORDER BY IDAlumnoT01"), 3, &procedures);
  TSQLDataSet* ds = query.DataSet();
  query.Open();
  ds->Append();
  // A new record starts from the column defaults: code 0, active false.
  EXPECT_EQ(ds->FieldByName(QStringLiteral("CodigoT01")).AsInteger(), 0);  // the column default
  EXPECT_FALSE(ds->FieldByName(QStringLiteral("ActivoT01")).AsBoolean());
  ds->FieldByName(QStringLiteral("NombreT01")).SetValue(QStringLiteral("D'Artagnan"));
  // "12,5" with a decimal comma is read as 12.5, stored as raw 125000.
  ds->FieldByName(QStringLiteral("SaldoT01")).SetValue(QStringLiteral("12,5"));
  ds->FieldByName(QStringLiteral("FechaNacT01")).SetValue(Var::FromDate(40000.25));
  ds->FieldByName(QStringLiteral("ActivoT01")).SetValue(true);
  ds->Post();
  // The key read back after posting is 4, the next after the three seeded, and the new record is
  // the fourth and current one.
  EXPECT_EQ(ds->FieldByName(QStringLiteral("IDAlumnoT01")).AsInteger(), 4);
  EXPECT_EQ(ds->RecNo(), 4);
  EXPECT_EQ(ds->RecordCount(), 4);
  auto stored = db.GetTSQLDataSet(QStringLiteral("SELECT * FROM T01Alumnos WHERE IDAlumnoT01=4"));
  stored->Open();
  EXPECT_EQ(stored->FieldByName(QStringLiteral("NombreT01")).AsString(), QStringLiteral("D'Artagnan"));
  EXPECT_EQ(stored->FieldByName(QStringLiteral("SaldoT01")).AsCurrency(), Currency::FromRaw(125000));
  EXPECT_EQ(stored->FieldByName(QStringLiteral("FechaNacT01")).AsDateTime(), 40000.25);
  EXPECT_TRUE(stored->FieldByName(QStringLiteral("ActivoT01")).AsBoolean());
  // Editing changes only the fields set.
  db.ExecuteSQL(QStringLiteral("UPDATE T01Alumnos SET CodigoT01 = 99 WHERE IDAlumnoT01 = 4"));
  ds->Edit();
  ds->FieldByName(QStringLiteral("NombreT01")).SetValue(Var::Null());
  ds->Post();
  stored->Refresh();
  EXPECT_TRUE(stored->FieldByName(QStringLiteral("NombreT01")).IsNull());
  EXPECT_EQ(stored->FieldByName(QStringLiteral("CodigoT01")).AsInteger(), 99);
  EXPECT_EQ(ds->FieldByName(QStringLiteral("CodigoT01")).AsInteger(), 99);  // read back
  // The key cannot be set by hand; a read-only result set cannot be edited.
  ds->Edit();
  // The key field refuses a value set by hand.
  EXPECT_THROW(ds->FieldByName(QStringLiteral("IDAlumnoT01")).SetValue(7), EDatabaseError);
  ds->Cancel();
  // stored came from GetTSQLDataSet without a mode and refuses Edit; the last line sets a field on
  // ds while it is browsing, outside any edit, and must throw too.
  EXPECT_THROW(stored->Edit(), EDatabaseError);
  EXPECT_THROW(ds->FieldByName(QStringLiteral("NombreT01")).SetValue(QStringLiteral("x")), EDatabaseError);
}

// A form may show a column a second time under another name: posting writes the
// table's own column and leaves the alias, which the table lacks, read-only.
TEST_F(DataSetEditingTest, AColumnShownUnderAnotherNameIsNotWritten) {
  TQuerySQL query(&db, QStringLiteral("SELECT T01Alumnos.*, NombreT01 AS Nombre FROM T01Alumnos"), 3,
                  &procedures);
  TSQLDataSet* ds = query.DataSet();
  query.Open();
  ds->Append();
  ds->FieldByName(QStringLiteral("NombreT01")).SetValue(QStringLiteral("Eva"));
  // Nombre has no column in the table, so it is read-only, and the post writes NombreT01 alone.
  EXPECT_TRUE(ds->FieldByName(QStringLiteral("Nombre")).ReadOnly());
  ASSERT_NO_THROW(ds->Post());
  EXPECT_EQ(ds->FieldByName(QStringLiteral("NombreT01")).AsString(), QStringLiteral("Eva"));
}

// AFTERPOST rules ask the dataset whether the record it wrote was new; another
// dataset posted by a rule inside the post keeps its own answer.
TEST_F(DataSetEditingTest, PostStartStateIsKeptPerDataSet) {
  TQuerySQL query(&db, QStringLiteral("SELECT * FROM T01Alumnos ORDER BY IDAlumnoT01"), 3, &procedures);
  TSQLDataSet* ds = query.DataSet();
  query.Open();
  // A second, writable dataset over record 1, with no rules of its own.
  auto other = db.GetTSQLDataSet(QStringLiteral("SELECT * FROM T01Alumnos WHERE IDAlumnoT01=1"), nullptr,
                                 TOpenMode::ReadWrite);
  other->Open();
  // Before any post, PostStartState is inactive.
  EXPECT_EQ(ds->PostStartState(), TDataSetState::dsInactive);

  std::vector<TDataSetState> atAfterPost;
  // Each BEFOREPOST of ds posts other, adding 10 to record 1's code: 1 becomes 11 and then 21 over
  // the two posts of ds.
  recorder.onEvent = [&](const QString& name) {
    if (name == QStringLiteral("BEFOREPOST")) {
      // A rule that writes another record in the middle of this post.
      other->Edit();
      other->FieldByName(QStringLiteral("CodigoT01"))
          .SetValue(other->FieldByName(QStringLiteral("CodigoT01")).AsInteger() + 10);
      other->Post();
    }
    if (name == QStringLiteral("AFTERPOST")) atAfterPost.push_back(ds->PostStartState());
  };
  ds->Append();
  ds->Post();
  ds->Edit();
  ds->Post();
  // ds answers insert and then edit, untouched by the edit other posted inside each of its posts.
  EXPECT_EQ(atAfterPost, (std::vector<TDataSetState>{TDataSetState::dsInsert, TDataSetState::dsEdit}));
  EXPECT_EQ(other->PostStartState(), TDataSetState::dsEdit);
  EXPECT_EQ(Count(QStringLiteral("CodigoT01=21")), 1);

  // A post that a rule stops still began as an insert; leaving the set-key state is no post.
  recorder.onEvent = nullptr;
  recorder.failOn = QStringLiteral("BEFOREPOST");
  ds->Append();
  EXPECT_THROW(ds->Post(), Exception);
  ds->Cancel();
  // The post stopped in BEFOREPOST still reports insert, even after Cancel.
  EXPECT_EQ(ds->PostStartState(), TDataSetState::dsInsert);
  recorder.failOn.clear();
  // Posting out of the set-key state leaves the recorded start state as it was.
  ds->SetKey();
  ds->Post();
  EXPECT_EQ(ds->PostStartState(), TDataSetState::dsInsert);
}

TEST_F(DataSetEditingTest, SetKeyCountsAsModifyingAndCancelLeavesIt) {
  TQuerySQL query(&db, QStringLiteral("SELECT * FROM T01Alumnos"), 3, &procedures);
  query.Open();
  TSQLDataSet* ds = query.DataSet();
  ds->SetKey();
  EXPECT_EQ(ds->State(), TDataSetState::dsSetKey);
  // The set-key state counts as modifying; Cancel returns to browsing.
  EXPECT_TRUE(ds->Modifying());
  ds->Cancel();
  EXPECT_EQ(ds->State(), TDataSetState::dsBrowse);
}

TEST_F(DataSetEditingTest, RulesMayChangeTheRowsTheyWalk) {
  const int token = db.BeginTrans();
  // 597 more rows, 600 in all, inserted in one transaction.
  for (int i = 4; i <= 600; ++i) {
    db.ExecuteSQL(
        QStringLiteral("INSERT INTO T01Alumnos (NombreT01, CodigoT01) VALUES ('Alumno %1', %1)").arg(i));
  }
  db.CommitTrans(token);
  auto walk =
      db.GetTSQLDataSet(QStringLiteral("SELECT IDAlumnoT01, CodigoT01 FROM T01Alumnos ORDER BY IDAlumnoT01"));
  walk->Open();
  // Fewer than 600 rows are fetched at opening; the rest are read as the walk needs them.
  EXPECT_LT(walk->RecordCountFetched(), 600);  // read as needed
  int seen = 0;
  for (; !walk->Eof(); walk->Next()) {
    ++seen;
    // Each step deletes the row just visited and inserts a new one with a higher key; the walk
    // neither revisits nor reaches the new rows, and the table ends with the 600 new rows only.
    db.ExecuteSQL(
        QStringLiteral("DELETE FROM T01Alumnos WHERE IDAlumnoT01 = %1").arg(walk->Fields(0).AsInteger()));
    db.ExecuteSQL(QStringLiteral("INSERT INTO T01Alumnos (NombreT01) VALUES ('nuevo')"));
  }
  // The walk saw the rows as they were when it began, each once.
  EXPECT_EQ(seen, 600);
  EXPECT_EQ(Count(QStringLiteral("NombreT01='nuevo'")), 600);
  EXPECT_EQ(Count(), 600);
}

TEST_F(DataSetEditingTest, GridFollowsTheDataSetAndKeepsSelectionsAsKeys) {
  TQuerySQL query(
      &db, QStringLiteral("SELECT IDAlumnoT01, NombreT01, ActivoT01 FROM T01Alumnos ORDER BY IDAlumnoT01"), 3,
      &procedures);
  query.Open();
  TDBGrid grid(query.DataSet());
  while (grid.canFetchMore(QModelIndex())) grid.fetchMore(QModelIndex());
  ASSERT_EQ(grid.rowCount(), 3);
  EXPECT_EQ(grid.columnCount(), 3);
  EXPECT_EQ(grid.data(grid.index(1, 1)).toString(), QStringLiteral("Alumno 2"));
  // A false boolean is shown as an unchecked check state.
  EXPECT_EQ(grid.data(grid.index(1, 2), Qt::CheckStateRole).toInt(), Qt::Unchecked);
  // Setting the grid's current row moves the dataset's current record.
  grid.SetCurrentRow(2);
  EXPECT_EQ(query.DataSet()->FieldByName(QStringLiteral("NombreT01")).AsString(), QStringLiteral("Alumno 3"));
  grid.SelectRow(2);
  grid.SelectRow(0);
  // Selecting an already selected row again does not add it twice; bookmarks are keys in the order
  // first selected, 3 then 1.
  grid.SelectRow(2);  // once
  EXPECT_EQ(grid.SelectedBookmarks(), (QVariantList{3, 1}));
  // The selection stays on the same records when the query is re-run.
  db.ExecuteSQL(QStringLiteral("DELETE FROM T01Alumnos WHERE IDAlumnoT01 = 2"));
  // With key 2 gone the rows are keys 1 and 3; the selection maps back to rows 0 and 1, and key 3
  // stays current.
  query.RefrescaSQL();
  EXPECT_EQ(grid.rowCount(), 2);
  EXPECT_EQ(query.DataSet()->FieldByName(QStringLiteral("IDAlumnoT01")).AsInteger(), 3);  // still current
  EXPECT_TRUE(grid.IsSelected(1));
  EXPECT_TRUE(grid.IsSelected(0));
  // Passing false deselects the row.
  grid.SelectRow(0, false);
  EXPECT_EQ(grid.SelectedBookmarks(), (QVariantList{3}));
}

// The grid model over a bigger table: sorting through the query, editing cells.
class GridModelTest : public DataSetEditingTest {
protected:
  void SetUp() override {
    DataSetEditingTest::SetUp();
    db.ExecuteNativeSQL(QStringLiteral("DELETE FROM T01Alumnos"));
    // Codes 1..5000; the names go the other way round; centres 1..5.
    db.ExecuteNativeSQL(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
                       "INSERT INTO T01Alumnos (CodigoT01, NombreT01, IDCentroT01) "
                       "SELECT i, printf('Alumno %05d', 5001 - i), 1 + i % 5 FROM n"));
  }
  // A writable query over the students, in code order.
  void OpenQuery(const QString& where = QStringLiteral("TRUE")) {
    query = std::make_unique<TQuerySQL>(
        &db,
        QStringLiteral("SELECT IDAlumnoT01, NombreT01, CodigoT01, ActivoT01, SaldoT01, FechaNacT01, "
                       "ComentariosT01 FROM T01Alumnos WHERE %1 ORDER BY CodigoT01")
            .arg(where),
        3, &procedures);
    // Names the table and key that posts through this query write to.
    query->DataSet()->SetUpdateTable(QStringLiteral("T01Alumnos"), QStringLiteral("IDAlumnoT01"));
    query->Open();
    grid = std::make_unique<TDBGrid>(query->DataSet());
    // A single fetch, so most of the 5000 rows stay unread.
    grid->fetchMore(QModelIndex());  // as a view showing the first rows
  }
  TSQLDataSet* ds() const { return query->DataSet(); }
  // The name shown in grid column 1 for a row.
  QString Name(int row) const { return grid->data(grid->index(row, 1)).toString(); }
  int Id() const { return ds()->FieldByName(QStringLiteral("IDAlumnoT01")).AsInteger(); }

  std::unique_ptr<TQuerySQL> query;
  std::unique_ptr<TDBGrid> grid;
};

TEST_F(GridModelTest, SortsByAColumnBothWaysReadingOnlyTheFirstRows) {
  OpenQuery();
  grid->SetCurrentRow(3);
  grid->SelectRow(2);
  grid->SelectRow(4);
  const QVariantList selected = grid->SelectedBookmarks();

  // Ascending by name reverses the code order, so the first row is code 5000, 'Alumno 00001'.
  grid->ToggleSort(1);
  EXPECT_EQ(grid->SortColumn(), 1);
  EXPECT_EQ(grid->SortOrder(), Qt::AscendingOrder);
  EXPECT_EQ(Name(0), QStringLiteral("Alumno 00001"));
  for (int row = 1; row < grid->rowCount(); ++row) ASSERT_LT(Name(row - 1), Name(row)) << row;
  EXPECT_LE(ds()->RecordCountFetched(), 300) << "the sorted set is read lazily";
  EXPECT_TRUE(ds()->MoreRows());
  EXPECT_EQ(grid->rowCount(), ds()->RecordCountFetched());
  // The record was not among the rows read in the new order: the first is current.
  EXPECT_EQ(grid->CurrentRow(), 0);
  EXPECT_EQ(grid->SelectedBookmarks(), selected) << "the selection is by key";
  // The selection is kept by key, but those records are not among the rows read, so row 2 is not
  // selected.
  EXPECT_FALSE(grid->IsSelected(2));

  grid->ToggleSort(1);
  EXPECT_EQ(grid->SortOrder(), Qt::DescendingOrder);
  EXPECT_EQ(Name(0), QStringLiteral("Alumno 05000"));
  // Descending by name restores the code order, so rows 2 and 4 are again the selected records.
  EXPECT_TRUE(grid->IsSelected(2));
  EXPECT_TRUE(grid->IsSelected(4));
  EXPECT_LE(ds()->RecordCountFetched(), 300);
  // A third time: the query's own order again, and then ascending once more.
  grid->ToggleSort(1);
  EXPECT_EQ(grid->SortColumn(), -1);
  EXPECT_EQ(ds()->SortField(), QString());
  grid->ToggleSort(1);
  EXPECT_EQ(grid->SortOrder(), Qt::AscendingOrder);
  EXPECT_EQ(Name(0), QStringLiteral("Alumno 00001"));
  // Leaves column 1 descending, which is code order, so sorting by code below keeps the current
  // record at row 7.
  grid->ToggleSort(1);

  // Another column starts ascending; a record among the rows read stays current.
  grid->SetCurrentRow(7);
  const int id = Id();
  grid->ToggleSort(2);
  EXPECT_EQ(grid->SortColumn(), 2);
  EXPECT_EQ(grid->SortOrder(), Qt::AscendingOrder);
  EXPECT_EQ(grid->CurrentRow(), 7);
  EXPECT_EQ(Id(), id);
  // Memo columns have no order; names are never pasted into the query.
  EXPECT_FALSE(grid->Sortable(6));
  // Column 6 is the memo ComentariosT01.
  EXPECT_THROW(grid->SortBy(6, Qt::AscendingOrder), EDatabaseError);
  // A sort field naming no column is refused; the final count of 5000 shows nothing was deleted.
  EXPECT_THROW(ds()->Sort(QStringLiteral("CodigoT01]; DELETE FROM T01Alumnos; --"), false), EDatabaseError);
  EXPECT_EQ(grid->SortColumn(), 2);
  grid->ClearSort();
  EXPECT_EQ(grid->SortColumn(), -1);
  // After ClearSort the query's own order is back, with code 1 first.
  EXPECT_EQ(grid->data(grid->index(0, 2)).toInt(), 1);
  EXPECT_EQ(Id(), id) << "still current, among the first rows";
  EXPECT_EQ(Count(), 5000);
}

TEST_F(GridModelTest, SortIsRefusedWhileTheRecordIsEdited) {
  OpenQuery();
  grid->SetCurrentRow(2);
  ds()->Edit();
  ds()->FieldByName(QStringLiteral("NombreT01")).SetValue(QStringLiteral("A medio escribir"));
  // The sort is refused, and the typed value and the edit state survive it.
  EXPECT_THROW(grid->ToggleSort(1), EDatabaseError);
  EXPECT_EQ(ds()->State(), TDataSetState::dsEdit);
  EXPECT_EQ(ds()->FieldByName(QStringLiteral("NombreT01")).AsString(), QStringLiteral("A medio escribir"));
  EXPECT_EQ(grid->SortColumn(), -1);
  ds()->Cancel();
}

TEST_F(GridModelTest, ADetailKeepsItsLinkAndItsOrderWhenItsQueryChanges) {
  // A detail's query has the master's value in it; re-reading for another master
  // keeps the person's order while the field exists.
  auto detail = db.GetTSQLDataSet(QStringLiteral(
      "SELECT IDAlumnoT01, CodigoT01, IDCentroT01 FROM T01Alumnos WHERE IDCentroT01 = 2 ORDER BY CodigoT01"));
  detail->Open();
  TDBGrid detailGrid(detail.get());
  // Column 1 is CodigoT01, sorted descending.
  detailGrid.SortBy(1, Qt::DescendingOrder);
  struct Case {
    const char* where;
    int centre;
    int firstCode;
  };
  // Centre 2 holds the codes with i % 5 == 1, up to 4996; centre 3 those with i % 5 == 2, up to
  // 4997; 1000 rows each.
  for (const Case& c : {Case{"IDCentroT01 = 2", 2, 4996}, Case{"IDCentroT01 = 3", 3, 4997}}) {
    if (c.centre != 2) {
      // The new query has no ORDER BY; the grid's descending sort on CodigoT01 is expected to
      // carry over to it.
      detail->SetSQL(QStringLiteral("SELECT IDAlumnoT01, CodigoT01, IDCentroT01 FROM T01Alumnos WHERE ") +
                     QLatin1String(c.where));
      detail->Open();
    }
    EXPECT_EQ(detail->FieldByName(QStringLiteral("CodigoT01")).AsInteger(), c.firstCode) << c.where;
    EXPECT_EQ(detail->RecordCount(), 1000) << c.where;
    for (detail->First(); !detail->Eof(); detail->Next())
      ASSERT_EQ(detail->FieldByName(QStringLiteral("IDCentroT01")).AsInteger(), c.centre);
    EXPECT_EQ(detailGrid.SortColumn(), 1);
  }
  // A query without the field opens in its own order; so does one whose TOP would
  // pick other rows in another order.
  detail->SetSQL(
      QStringLiteral("SELECT IDAlumnoT01 FROM T01Alumnos WHERE IDCentroT01 = 4 ORDER BY IDAlumnoT01"));
  detail->Open();
  // Without CodigoT01 the sort is dropped and the query opens in its own order.
  EXPECT_TRUE(detail->SortField().isEmpty());
  EXPECT_EQ(detail->RecordCount(), 1000);
  detail->SetSQL(QStringLiteral("SELECT TOP 3 IDAlumnoT01, CodigoT01 FROM T01Alumnos ORDER BY CodigoT01"));
  detail->Open();
  // Sorting a TOP query is refused; its own ORDER BY keeps code 1 first.
  EXPECT_THROW(detailGrid.SortBy(1, Qt::DescendingOrder), EDatabaseError);
  EXPECT_EQ(detail->FieldByName(QStringLiteral("CodigoT01")).AsInteger(), 1);
  EXPECT_EQ(detail->RecordCount(), 3);
}

TEST_F(GridModelTest, EditingACellGoesThroughTheFieldAndPostsOnLeavingTheRow) {
  OpenQuery();
  grid->SetReadOnly(false);
  EXPECT_FALSE(grid->flags(grid->index(0, 0)) & Qt::ItemIsEditable) << "the key is the database's";
  EXPECT_TRUE(grid->flags(grid->index(0, 1)) & Qt::ItemIsEditable);
  EXPECT_TRUE(grid->flags(grid->index(0, 3)) & Qt::ItemIsUserCheckable);
  EXPECT_FALSE(grid->flags(grid->index(0, 3)) & Qt::ItemIsEditable);
  EXPECT_FALSE(grid->flags(grid->index(0, 6)) & Qt::ItemIsEditable) << "memos are edited in the record";
  recorder.Take();

  // Editing row 1 first moves there (DATACHANGE) and then starts an edit of that record.
  ASSERT_TRUE(grid->setData(grid->index(1, 1), QStringLiteral("Nuevo nombre")));
  EXPECT_EQ(recorder.Take(), (Events("DATACHANGE BEFOREEDIT STATECHANGE AFTEREDIT DATACHANGE:NombreT01")));
  EXPECT_EQ(ds()->State(), TDataSetState::dsEdit);
  EXPECT_EQ(ds()->RecNo(), 2);
  EXPECT_EQ(Name(1), QStringLiteral("Nuevo nombre"));
  ASSERT_TRUE(grid->setData(grid->index(1, 3), Qt::Checked, Qt::CheckStateRole));
  // Dot for thousands and comma for decimals: 1234.56.
  ASSERT_TRUE(grid->setData(grid->index(1, 4), QStringLiteral("1.234,56")));
  // Day first: 5 March 2024.
  ASSERT_TRUE(grid->setData(grid->index(1, 5), QStringLiteral("05/03/2024")));
  EXPECT_EQ(Count(QStringLiteral("NombreT01 = 'Nuevo nombre'")), 0) << "not saved before leaving the row";
  recorder.Take();
  // Leaving the row posts it; only the first three events are checked.
  grid->SetCurrentRow(0);
  EXPECT_EQ(recorder.Take().mid(0, 3), (Events("BEFOREPOST STATECHANGE AFTERPOST")));
  auto stored = db.GetTSQLDataSet(QStringLiteral(
      "SELECT NombreT01, ActivoT01, SaldoT01, FechaNacT01 FROM T01Alumnos WHERE CodigoT01 = 2"));
  stored->Open();
  EXPECT_EQ(stored->Fields(0).AsString(), QStringLiteral("Nuevo nombre"));
  EXPECT_TRUE(stored->Fields(1).AsBoolean());
  EXPECT_EQ(stored->Fields(2).AsCurrency().ToDouble(), 1234.56);
  EXPECT_EQ(stored->Fields(3).AsDateTime(), DayDate::Encode(2024, 3, 5));
  // Amounts with a decimal comma, as shown.
  ASSERT_TRUE(grid->setData(grid->index(0, 4), QStringLiteral("12,5")));
  ds()->Post();
  EXPECT_EQ(Count(QStringLiteral("CodigoT01 = 1 AND SaldoT01 = 12.5")), 1);
}

TEST_F(GridModelTest, ARuleErrorOnSaveKeepsTheTypedRecord) {
  OpenQuery();
  grid->SetReadOnly(false);
  recorder.failOn = QStringLiteral("BEFOREPOST");
  ASSERT_TRUE(grid->setData(grid->index(2, 1), QStringLiteral("Rechazado")));
  // Leaving the row tries to post; BEFOREPOST throws, so the move is undone and row 2 stays in
  // edit.
  EXPECT_THROW(grid->SetCurrentRow(5), Exception);
  EXPECT_EQ(ds()->State(), TDataSetState::dsEdit);
  EXPECT_EQ(grid->CurrentRow(), 2);
  EXPECT_EQ(Name(2), QStringLiteral("Rechazado"));
  // Editing another row tries to save this one first: refused the same way.
  EXPECT_FALSE(grid->setData(grid->index(4, 1), QStringLiteral("Otro")));
  EXPECT_THROW(std::rethrow_exception(grid->TakeEditError()), Exception);
  EXPECT_EQ(Name(2), QStringLiteral("Rechazado"));
  // Row 4 is code 5, named for 5001 - 5 = 4996; row 2 is code 3, hence 'Alumno 04998' after
  // Cancel.
  EXPECT_EQ(Name(4), QStringLiteral("Alumno 04996"));
  recorder.failOn.clear();
  ds()->Cancel();
  EXPECT_EQ(Name(2), QStringLiteral("Alumno 04998"));
  EXPECT_EQ(Count(QStringLiteral("NombreT01 = 'Rechazado'")), 0);
}

TEST_F(GridModelTest, BadTextIsRefusedWithNothingChanged) {
  OpenQuery();
  grid->SetReadOnly(false);
  struct Case {
    int column;
    const char* text;
  };
  // An impossible date, a word, hour 25, two decimal commas, a word for an amount, and a fraction
  // for the integer code.
  for (const Case& c : {Case{5, "31/02/2024"}, Case{5, "mañana"}, Case{5, "05/03/2024 25:00"},
                        Case{4, "12,5,3"}, Case{4, "doce"}, Case{2, "1,5"}}) {
    SCOPED_TRACE(c.text);
    EXPECT_FALSE(grid->setData(grid->index(3, c.column), QString::fromUtf8(c.text)));
    try {
      std::rethrow_exception(grid->TakeEditError());
    } catch (const EConvertError& e) {
      EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.text))) << e.Message().toStdString();
      EXPECT_TRUE(e.Message().contains(QStringLiteral("no es"))) << e.Message().toStdString();
    } catch (...) {
      ADD_FAILURE() << "not a conversion error";
    }
    EXPECT_EQ(ds()->State(), TDataSetState::dsBrowse);
    // Row 3 is never entered: the first record stays current and browsing.
    EXPECT_EQ(ds()->RecNo(), 1) << "nothing moved";
  }
  // Code 4, row 3, keeps its null date and zero amount.
  EXPECT_EQ(Count(QStringLiteral("FechaNacT01 IS NULL AND SaldoT01 = 0 AND CodigoT01 = 4")), 1);
}

TEST_F(GridModelTest, CellsAreShownAsInTheRecordAndAlignedByType) {
  db.ExecuteNativeSQL(
      QStringLiteral("UPDATE T01Alumnos SET SaldoT01 = 1234.5, FechaNacT01 = %1 WHERE CodigoT01 = 1")
          .arg(DayDate::Encode(2000, 1, 1, 9, 30), 0, 'g', 17));
  OpenQuery();
  auto cell = [&](int column, int role = Qt::DisplayRole) {
    return grid->data(grid->index(0, column), role);
  };
  // By default an amount is shown with a thousands dot and two decimals.
  EXPECT_EQ(cell(4).toString(), QStringLiteral("1.234,50"));
  EXPECT_EQ(cell(5).toString(), QStringLiteral("01/01/2000 09:30"));
  EXPECT_EQ(cell(3).toString(), QString()) << "a check box";
  EXPECT_EQ(cell(3, Qt::CheckStateRole), QVariant(Qt::Unchecked));
  TZULDisplayFormats::SetCurrencyFormatter([](Currency c) { return c.ToFixed(2) + QStringLiteral(" €"); });
  EXPECT_EQ(cell(4).toString(), QStringLiteral("1234.50 €")) << "the program's mask";
  // An empty formatter brings back the default.
  TZULDisplayFormats::SetCurrencyFormatter({});
  // Numbers, amounts and dates to the right, texts to the left, booleans centred.
  const int right = Qt::AlignRight | Qt::AlignVCenter;
  const int left = Qt::AlignLeft | Qt::AlignVCenter;
  const int centre = Qt::AlignCenter;
  // Columns in order: key, name, code, active, amount, date, memo.
  const std::vector<int> expected = {right, left, right, centre, right, right, left};
  for (int column = 0; column < 7; ++column)
    EXPECT_EQ(cell(column, Qt::TextAlignmentRole).toInt(), expected[column]) << column;
}

TEST_F(GridModelTest, AFieldDisplayShowsTheValueAsReadAndLeavesTheStoredOneToEditing) {
  OpenQuery();
  // Empty captions: the headers are expected as the field names made readable, "Nombre" and
  // "Código".
  grid->SetColumns({{QStringLiteral("NombreT01"), QString()}, {QStringLiteral("CodigoT01"), QString()}});
  EXPECT_EQ(grid->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nombre"))
      << "no caption: the name made readable";
  EXPECT_EQ(grid->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Código"));
  grid->SetReadOnly(false);
  const QModelIndex name = grid->index(0, 0);
  const QModelIndex code = grid->index(0, 1);
  ASSERT_TRUE(grid->flags(name) == grid->flags(code) && (grid->flags(name) & Qt::ItemIsEditable));
  // The field name is matched regardless of case.
  grid->SetFieldDisplay(QStringLiteral("nombret01"),
                        [](const QVariant& v) { return v.toString().toUpper(); });
  grid->SetFieldDisplay(QStringLiteral("CodigoT01"), [](const QVariant& v) { return v.toString(); });
  EXPECT_EQ(grid->data(name).toString(), QStringLiteral("ALUMNO 05000"));
  EXPECT_EQ(grid->data(name, Qt::EditRole).toString(), QStringLiteral("Alumno 05000"));
  // A display that changes the text makes the cell read-only; one that shows the stored text keeps
  // it editable.
  EXPECT_FALSE(grid->flags(name) & Qt::ItemIsEditable) << "shown other than stored";
  EXPECT_TRUE(grid->flags(code) & Qt::ItemIsEditable) << "shown as stored";
  // A display that raises (it runs while the view paints) shows the stored text.
  grid->SetFieldDisplay(QStringLiteral("NombreT01"),
                        [](const QVariant&) -> QString { throw Exception(QStringLiteral("Regla: fallo")); });
  EXPECT_EQ(grid->data(name).toString(), QStringLiteral("Alumno 05000"));
  // An empty display removes it and the cell is editable again.
  grid->SetFieldDisplay(QStringLiteral("NombreT01"), {});
  EXPECT_EQ(grid->data(name).toString(), QStringLiteral("Alumno 05000"));
  EXPECT_TRUE(grid->flags(name) & Qt::ItemIsEditable);
}

TEST_F(GridModelTest, AStylerStylesCellsByTheValuesOfTheirRow) {
  // Odd codes are active: row 0, code 1, is active, row 1, code 2, is not.
  db.ExecuteNativeSQL(QStringLiteral("UPDATE T01Alumnos SET ActivoT01 = 1 WHERE CodigoT01 % 2 = 1"));
  OpenQuery();
  // The styler may read fields the grid does not show.
  grid->SetColumns({{QStringLiteral("NombreT01"), QString()}, {QStringLiteral("CodigoT01"), QString()}});
  // -1 means no colour set.
  EXPECT_EQ(grid->CellStyle(1, 0, false).foreground, -1) << "no styler: the view's own look";
  int repaints = 0;
  // Counts dataChanged signals covering the whole grid, first cell to last; setting a styler must
  // send exactly one.
  QObject::connect(
      grid.get(), &QAbstractItemModel::dataChanged, [&](const QModelIndex& from, const QModelIndex& to) {
        if (from.row() == 0 && from.column() == 0 && to.row() == grid->rowCount() - 1 && to.column() == 1)
          ++repaints;
      });
  grid->SetCellStyler([](const TDBGrid& g, int row, int column, bool highlighted, TCellStyle& style) {
    if (!highlighted && !Var::ToBool(g.RowValue(row, QStringLiteral("ActivoT01"))))
      style.foreground = 0x808080;
    if (column == 1) style.bold = true;
  });
  EXPECT_EQ(repaints, 1) << "the whole grid is repainted";
  struct Case {
    int row, column;
    bool highlighted;
    int foreground;
    bool bold;
  };
  // Row 0 keeps the default, row 1 is greyed, column 1 is bold, a highlighted cell is not greyed,
  // and a row past those read gets the default.
  for (const Case& c :
       {Case{0, 0, false, -1, false}, Case{1, 0, false, 0x808080, false}, Case{1, 1, false, 0x808080, true},
        Case{1, 1, true, -1, true}, Case{200000, 1, false, -1, false}}) {
    SCOPED_TRACE(testing::Message() << c.row << "," << c.column << "," << c.highlighted);
    const TCellStyle style = grid->CellStyle(c.row, c.column, c.highlighted);
    EXPECT_EQ(style.foreground, c.foreground);
    EXPECT_EQ(style.bold, c.bold);
    EXPECT_EQ(style.background, -1);
    EXPECT_FALSE(style.italic);
  }
  EXPECT_TRUE(grid->HasField(QStringLiteral("ActivoT01")));
  EXPECT_FALSE(grid->HasField(QStringLiteral("NoExiste")));
  // RowValue is null for an unknown field or a row before the first.
  EXPECT_TRUE(grid->RowValue(0, QStringLiteral("NoExiste")).isNull());
  EXPECT_TRUE(grid->RowValue(-1, QStringLiteral("CodigoT01")).isNull());
  EXPECT_EQ(grid->RowValue(2, QStringLiteral("CodigoT01")).toInt(), 3);
  // A styler that raises (it runs while the view paints) leaves the default look.
  grid->SetCellStyler([](const TDBGrid&, int, int, bool, TCellStyle& style) {
    style.bold = true;
    throw Exception(QStringLiteral("Regla: fallo"));
  });
  EXPECT_FALSE(grid->CellStyle(0, 1, false).bold);
  grid->SetCellStyler({});
  EXPECT_EQ(grid->CellStyle(1, 1, false).foreground, -1);
  EXPECT_FALSE(grid->CellStyle(1, 1, false).bold);
}

TEST_F(GridModelTest, ReadOnlyGridsRefuseEditing) {
  OpenQuery();
  // Unless told otherwise; a form's list grid; a read-only detail control.
  TZULForm form(1, 3, QStringLiteral("ZULFormPrueba"));
  auto* list = new TDBGrid(ds(), &form);
  form.SetListGrid(list);
  auto* detailGrid = new TDBGrid(ds(), &form);
  TZULControl* control = form.AddControl(TZULControlKind::Grid, QStringLiteral("ZULgrdDetalle"));
  control->SetGrid(detailGrid);
  EXPECT_TRUE(grid->ReadOnly());
  // A form's list grid is read-only; a grid set on a form control is editable until the control is
  // made read-only.
  EXPECT_TRUE(list->ReadOnly());
  EXPECT_FALSE(detailGrid->ReadOnly());
  control->SetReadOnly(true);
  EXPECT_TRUE(detailGrid->ReadOnly());
  for (TDBGrid* g : {grid.get(), list, detailGrid}) {
    EXPECT_FALSE(g->flags(g->index(1, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(g->flags(g->index(1, 3)) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(g->setData(g->index(1, 1), QStringLiteral("No")));
    // A refused edit leaves an EDatabaseError to take.
    EXPECT_THROW(std::rethrow_exception(g->TakeEditError()), EDatabaseError);
  }
  // A read-only dataset, whatever the grid says.
  auto readOnly = db.GetTSQLDataSet(QStringLiteral("SELECT IDAlumnoT01, NombreT01 FROM T01Alumnos"));
  readOnly->Open();
  TDBGrid view(readOnly.get());
  // A read-only dataset keeps its cells uneditable whatever the grid is told.
  view.SetReadOnly(false);
  EXPECT_FALSE(view.flags(view.index(0, 1)) & Qt::ItemIsEditable);
  EXPECT_EQ(ds()->State(), TDataSetState::dsBrowse);
  EXPECT_EQ(Count(QStringLiteral("NombreT01 = 'No'")), 0);
}

}  // namespace
