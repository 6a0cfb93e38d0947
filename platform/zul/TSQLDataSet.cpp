/*
 * Implements a dataset over one Jet SQL query. Open translates and prepares it, builds a TField
 * per result column and gives the statement to a TDataSetFetcher, which appends rows to m_rows
 * only as far as FetchTo asks. Edits go to m_buffer with m_modified flags. Post writes them as an
 * INSERT or UPDATE in a transaction, reads the stored row back, and puts m_rows back if anything
 * fails. State changes and edits run the data-event procedures through Raise, and dataChanged is
 * sent unless controls are disabled.
 */
#include "platform/zul/TSQLDataSet.h"

#include <algorithm>
#include <utility>

#include "platform/core/Exceptions.h"
#include "platform/core/Variants.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TDataSetFetcher.h"
#include "platform/zul/TPreparedStatement.h"
#include "platform/zul/TProcedureZUL.h"
#include "platform/zul/TTransaction.h"
#include "platform/zul/dialect/JetQueryShapes.h"
#include "platform/zul/dialect/JetTranslator.h"

namespace {

// A value set on a field becomes the kind the field's type reads back as.
QVariant Coerce(const QVariant& value, TFieldType type) {
  // An empty or null value becomes false for a boolean and Null for every other type, so a boolean
  // field never reads back null.
  if (Var::IsNullOrEmpty(value)) return type == TFieldType::ftBoolean ? QVariant(false) : Var::Null();
  switch (type) {
    case TFieldType::ftBoolean:
      return QVariant(Var::ToBool(value));
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftWord:
    case TFieldType::ftAutoInc:
      return QVariant(Var::ToInt(value));
    case TFieldType::ftLargeint:
      return QVariant(Var::ToInt64(value));
    case TFieldType::ftFloat:
      return QVariant(Var::ToDouble(value));
    case TFieldType::ftCurrency:
      return Var::FromCurrency(Var::ToCurrency(value));
    case TFieldType::ftDate:
    case TFieldType::ftTime:
    case TFieldType::ftDateTime:
      // Date, time and date-time fields all go through the same date-time conversion.
      return Var::FromDate(Var::ToDateTime(value));
    case TFieldType::ftString:
    case TFieldType::ftWideString:
    case TFieldType::ftMemo:
      return QVariant(Var::ToString(value));
    // Other types, such as blobs, keep the value as given.
    default:
      return value;
  }
}

// A column default of the schema as a value ("0", "1", "'España'", NULL).
QVariant DefaultValue(const QString& sql, TFieldType type) {
  const QString text = sql.trimmed();
  if (text.isEmpty() || text.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) {
    return type == TFieldType::ftBoolean ? QVariant(false) : Var::Null();
  }
  // A quoted default loses its quotes and has doubled quotes undone: 'it''s' becomes it's.
  if (text.size() >= 2 && text.startsWith(QLatin1Char('\'')) && text.endsWith(QLatin1Char('\''))) {
    return Coerce(text.mid(1, text.size() - 2).replace(QLatin1String("''"), QLatin1String("'")), type);
  }
  // Unquoted text such as 0 or 1 is converted to the field's type; a text the conversion rejects
  // gives Null instead of an error.
  try {
    return Coerce(text, type);
  } catch (const Exception&) {
    return Var::Null();
  }
}

}  // namespace

// Indexed by the enum's value, so the table must keep the order of TDataSetEvent; the first entry
// gives ProcedureZULDataEvent_BEFOREOPEN.
QString DataSetEventProcedure(TDataSetEvent event) {
  static const char* const names[] = {"BEFOREOPEN",   "AFTEROPEN",   "BEFOREEDIT",   "AFTEREDIT",
                                      "BEFOREPOST",   "AFTERPOST",   "BEFOREDELETE", "AFTERDELETE",
                                      "BEFOREINSERT", "AFTERINSERT", "STATECHANGE"};
  return QStringLiteral("ProcedureZULDataEvent_") + QLatin1String(names[static_cast<int>(event)]);
}

TSQLDataSet::TSQLDataSet(TDataBaseZUL* database, QString jetSql, QObject* owner, TOpenMode mode)
    : m_database(database), m_sql(std::move(jetSql)), m_owner(owner), m_mode(mode) {}

TSQLDataSet::~TSQLDataSet() = default;

void TSQLDataSet::SetSQL(const QString& jetSql) {
  Close();
  m_sql = jetSql;
}

void TSQLDataSet::SetUpdateTable(const QString& table, const QString& keyField) {
  m_updateTable = table;
  m_keyField = keyField;
}

// Without an explicit table, the table of the first field that came from one; empty when every
// field is an expression.
QString TSQLDataSet::UpdateTable() const {
  if (!m_updateTable.isEmpty()) return m_updateTable;
  for (const auto& f : m_fields) {
    if (!f->Origin().isEmpty()) return f->Origin();
  }
  return QString();
}

// Without an explicit key, the first autoincrement field from the update table; empty when there
// is none, which blocks updates and deletes.
QString TSQLDataSet::KeyField() const {
  if (!m_keyField.isEmpty()) return m_keyField;
  const QString table = UpdateTable();
  for (const auto& f : m_fields) {
    if (f->DataType() == TFieldType::ftAutoInc && f->Origin().compare(table, Qt::CaseInsensitive) == 0) {
      return f->FieldName();
    }
  }
  return QString();
}

// Does nothing without procedures; otherwise runs the event's procedure with 0, 0, the data object
// id and this dataset.
void TSQLDataSet::Raise(TDataSetEvent event) {
  if (!m_procedures) return;
  m_procedures->ExecuteProcedure(DataSetEventProcedure(event), this,
                                 {0, 0, m_dataObjectId, QVariant::fromValue<QObject*>(this)});
}

// Setting the current state again does nothing. Going inactive emits stateChanged but runs no
// STATECHANGE procedure.
void TSQLDataSet::SetState(TDataSetState state) {
  if (m_state == state) return;
  m_state = state;
  emit stateChanged();
  if (state != TDataSetState::dsInactive) Raise(TDataSetEvent::StateChange);
}

// Suppressed while controls are disabled; EnableControls, and the callers of ReopenQuietly, send
// it afterwards.
void TSQLDataSet::NotifyRecord() {
  if (!ControlsDisabled()) emit dataChanged(nullptr);
}

// Open on an active dataset does nothing, and BEFOREOPEN runs before the query is prepared.
void TSQLDataSet::Open() {
  if (Active()) return;
  if (!m_database) throw EDatabaseError(QStringLiteral("El conjunto de datos no tiene base de datos"));
  Raise(TDataSetEvent::BeforeOpen);
  std::unique_ptr<TPreparedStatement> prepared = PrepareQuery();
  const int columns = prepared->ColumnCount();
  std::vector<std::unique_ptr<TField>> fields;
  m_types.assign(columns, TFieldType::ftUnknown);
  for (int c = 0; c < columns; ++c) {
    const TResultColumn column = prepared->Column(c);
    // A column without a declared type, such as an expression, is given its type after the first
    // rows are fetched.
    TDeclaredType ct = FromDeclaredType(column.declaredType);
    // A table column under another name ("SerieT18 AS SerieSerie") is shown, not
    // written: the table has no column of that name.
    const bool fromTable =
        !column.table.isEmpty() && column.column.compare(column.name, Qt::CaseInsensitive) == 0;
    const bool readOnly = m_mode == TOpenMode::ReadOnly || !fromTable;
    // An integer autoincrement primary key becomes ftAutoInc, which is always read-only and never
    // written by WriteRecord.
    if (ct.type == TFieldType::ftInteger && column.primaryKey && column.autoIncrement) {
      ct.type = TFieldType::ftAutoInc;
    }
    m_types[c] = ct.type;
    auto field = std::make_unique<TField>(this, c, column.name, ct.type, ct.size);
    if (fromTable) field->SetOrigin(column.table);
    field->SetReadOnly(readOnly || ct.type == TFieldType::ftAutoInc);
    fields.push_back(std::move(field));
  }
  m_fields = std::move(fields);
  m_rows.clear();
  // m_types is passed by address so the fetcher can fill in the type of an untyped column from its
  // values, which the retyping loop below reads.
  m_fetcher = std::make_unique<TDataSetFetcher>(
      *m_database, std::move(prepared), &m_types,
      [this](TDataSetFetcher::Row&& row) { m_rows.push_back(std::move(row)); });
  try {
    // Only the first row is read now. On failure the fetcher and fields are dropped and the state
    // stays inactive.
    FetchTo(0);
  } catch (...) {
    m_fetcher.reset();
    m_fields.clear();
    throw;
  }
  // Expressions took the type of their first value.
  for (int c = 0; c < columns; ++c) {
    if (m_fields[c]->DataType() == TFieldType::ftUnknown && m_types[c] != TFieldType::ftUnknown) {
      auto& f = m_fields[c];
      auto typed = std::make_unique<TField>(this, c, f->FieldName(), m_types[c], 0);
      typed->SetOrigin(f->Origin());
      typed->SetReadOnly(f->ReadOnly());
      f = std::move(typed);
    }
  }
  // The cursor starts on the first row, and Eof is true only when there are no rows.
  m_current = 0;
  m_bof = true;
  m_eof = m_rows.empty();
  SetState(TDataSetState::dsBrowse);
  emit rowsChanged();
  Raise(TDataSetEvent::AfterOpen);
  NotifyRecord();
}

// A translation may give several statements: all but the last are run at once, and the last is the
// one whose rows are read.
std::unique_ptr<TPreparedStatement> TSQLDataSet::PrepareQuery() {
  auto prepare = [this](const QString& sql) {
    const JetTranslation translation = JetTranslator::Translate(sql);
    if (translation.statements.empty()) throw EDatabaseError(QStringLiteral("La consulta está vacía"));
    for (size_t s = 0; s + 1 < translation.statements.size(); ++s) {
      TPreparedStatement(*m_database, translation.statements[s]).Run();
    }
    return std::make_unique<TPreparedStatement>(*m_database, translation.statements.back());
  };
  // The ordered query is kept only when its result has a column with the sort field's name. Any
  // Exception from that attempt is swallowed and the plain query is prepared. If that also fails,
  // its error propagates before the sort field is cleared.
  if (!m_sortField.isEmpty()) {
    try {
      auto sorted = prepare(JetQueryShapes::OrderedBy(m_sql, m_sortField, m_sortDescending));
      if (sorted->ColumnIndex(m_sortField) >= 0) return sorted;
    } catch (const Exception&) {
    }
    // This query has no such field (a column of its tables that it does not show
    // counts as none): the query's own order stands. When the query itself fails, its
    // error stands and the person's order is kept for the next one.
    auto plain = prepare(m_sql);
    // Sort checks this cleared field afterwards to report that the order could not be applied.
    m_sortField.clear();
    m_sortDescending = false;
    return plain;
  }
  return prepare(m_sql);
}

// On an inactive dataset only the order for the next Open is stored. Otherwise the field is
// checked, the key value is noted, and the query is reopened in the new order. Up to keepWithin
// rows are then read, and the cursor returns to the noted record only if it is among them;
// otherwise it stays on the first row. keepWithin below 1 counts as 1.
void TSQLDataSet::Sort(const QString& fieldName, bool descending, int keepWithin) {
  QString name = fieldName.trimmed();
  if (!name.isEmpty() && Active()) {
    TField* field = FindField(name);
    if (!field) throw EDatabaseError(QStringLiteral("No se ha encontrado el campo «%1»").arg(name));
    if (field->DataType() == TFieldType::ftMemo || field->DataType() == TFieldType::ftBlob) {
      throw EDatabaseError(QStringLiteral("No se puede ordenar por el campo «%1»").arg(name));
    }
    // The field's own name is stored, so its case follows the result's column.
    name = field->FieldName();
  }
  // Names with brackets are refused whether or not the dataset is open.
  if (name.contains(QLatin1Char(']')) || name.contains(QLatin1Char('['))) {
    throw EDatabaseError(QStringLiteral("No se puede ordenar por el campo «%1»").arg(name));
  }
  if (!Active()) {
    m_sortField = name;
    m_sortDescending = !name.isEmpty() && descending;
    return;
  }
  if (Modifying()) {
    throw EDatabaseError(QStringLiteral("Guarde o cancele los cambios del registro antes de ordenar"));
  }
  const QString key = KeyField();
  // Without a key there is no bookmark, and after sorting the cursor is on the first row.
  const QVariant bookmark = key.isEmpty() ? QVariant() : Bookmark();
  m_sortField = name;
  m_sortDescending = !name.isEmpty() && descending;
  // The returned count is restored below, after positioning, so a single NotifyRecord goes out.
  const int disable = ReopenQuietly();
  // Only the first rows of the new order are looked at: the rest stay unread.
  FetchTo(std::max(1, keepWithin) - 1);
  if (!Var::IsNullOrEmpty(bookmark)) {
    const int index = FieldByName(key).Index();
    for (int r = 0; r < RecordCountFetched(); ++r) {
      if (Var::SameValue(m_rows[r][index], bookmark)) {
        m_current = r;
        m_bof = m_eof = false;
        break;
      }
    }
  }
  m_disableCount = disable;
  NotifyRecord();
  // PrepareQuery cleared the sort field, so the list was reopened in the query's own order; the
  // caller is still told the order was refused.
  if (!name.isEmpty() && m_sortField.isEmpty()) {
    throw EDatabaseError(QStringLiteral("No se puede ordenar por el campo «%1»").arg(name));
  }
}

// Does nothing when inactive. The SQL and the sort order are kept.
void TSQLDataSet::Close() {
  if (!Active()) return;
  m_fetcher.reset();
  m_fields.clear();
  m_rows.clear();
  m_buffer.clear();
  m_current = 0;
  m_eof = m_bof = true;
  SetState(TDataSetState::dsInactive);
  emit rowsChanged();
}

// Reads until index `row` exists. When the fetcher runs out it is dropped and false is returned,
// so later calls read nothing more. Example: with 3 rows read, FetchTo(4) reads on; if only one
// more row exists it returns false with 4 rows.
bool TSQLDataSet::FetchTo(int row) {
  while (static_cast<int>(m_rows.size()) <= row) {
    if (!m_fetcher || !m_fetcher->FetchOne()) {
      m_fetcher.reset();
      return false;
    }
  }
  return true;
}

void TSQLDataSet::FetchAll() {
  if (m_fetcher) m_fetcher->FetchAll();
  m_fetcher.reset();
}

bool TSQLDataSet::MoreRows() const { return m_fetcher && !m_fetcher->Done(); }

// Pending edits are posted first. The query is then reopened, and the cursor returns to the
// bookmarked record, else the same record number, else the last row read. Example: on record 10
// whose key is gone, with only 7 rows now, FetchTo(9) fails and SetRecNo(7) follows.
void TSQLDataSet::Refresh() {
  RequireActive();
  if (Modifying()) Post();
  const QVariant bookmark = Bookmark();
  const int recNo = RecNo();
  const int disable = ReopenQuietly();
  const bool found = !Var::IsNullOrEmpty(bookmark) && GotoBookmark(bookmark);
  if (!found && recNo > 1) SetRecNo(FetchTo(recNo - 1) ? recNo : RecordCountFetched());
  m_disableCount = disable;
  NotifyRecord();
}

// The state is set directly, bypassing SetState, so the close runs no STATECHANGE procedure. A
// disable count of 1 keeps Open from notifying. If Open throws, the caller's count comes back
// before the rethrow.
int TSQLDataSet::ReopenQuietly() {
  const int disable = m_disableCount;
  m_disableCount = 1;  // one notification, which the caller sends when it is done
  m_fetcher.reset();
  m_state = TDataSetState::dsInactive;
  try {
    Open();
  } catch (...) {
    m_disableCount = disable;
    throw;
  }
  return disable;
}

void TSQLDataSet::RequireActive() const {
  if (!Active()) throw EDatabaseError(QStringLiteral("El conjunto de datos está cerrado"));
}

// dsSetKey counts as modifying, so reads and writes of fields go to the buffer in that state too.
bool TSQLDataSet::Modifying() const {
  return m_state == TDataSetState::dsEdit || m_state == TDataSetState::dsInsert ||
         m_state == TDataSetState::dsSetKey;
}

// Called before moving. An edit or insert is posted, which may raise; a key search is cancelled.
void TSQLDataSet::LeaveModifying() {
  if (m_state == TDataSetState::dsEdit || m_state == TDataSetState::dsInsert) Post();
  if (m_state == TDataSetState::dsSetKey) Cancel();
}

void TSQLDataSet::RequireWritable() const {
  if (m_mode == TOpenMode::ReadOnly)
    throw EDatabaseError(QStringLiteral("No se puede modificar un conjunto de datos de solo lectura"));
  if (UpdateTable().isEmpty()) {
    throw EDatabaseError(
        QStringLiteral("No se puede modificar: la consulta no indica qué tabla se modifica"));
  }
}

// Already editing or inserting does nothing; on an empty dataset an append starts instead.
void TSQLDataSet::Edit() {
  RequireActive();
  if (m_state == TDataSetState::dsEdit || m_state == TDataSetState::dsInsert) return;
  if (m_state == TDataSetState::dsSetKey) Cancel();
  if (IsEmpty()) {
    Append();
    return;
  }
  RequireWritable();
  Raise(TDataSetEvent::BeforeEdit);
  // The buffer starts as a copy of the current row with nothing marked modified, so the UPDATE
  // touches only fields that are set.
  m_buffer = m_rows[m_current];
  m_modified.assign(m_fields.size(), false);
  SetState(TDataSetState::dsEdit);
  Raise(TDataSetEvent::AfterEdit);
}

void TSQLDataSet::Append() {
  RequireActive();
  LeaveModifying();
  RequireWritable();
  Raise(TDataSetEvent::BeforeInsert);
  m_buffer = NewRecord();
  m_modified.assign(m_fields.size(), false);
  SetState(TDataSetState::dsInsert);
  NotifyRecord();
  Raise(TDataSetEvent::AfterInsert);
}

void TSQLDataSet::Insert() { Append(); }

// All fields start Null. Fields from the update table whose name matches a table column, ignoring
// case, get that column's default; other boolean fields stay Null.
std::vector<QVariant> TSQLDataSet::NewRecord() {
  std::vector<QVariant> record(m_fields.size(), Var::Null());
  const QString table = UpdateTable();
  if (table.isEmpty()) return record;
  for (const TTableColumn& column : m_database->TableColumns(table)) {
    for (auto& f : m_fields) {
      if (f->Origin().compare(table, Qt::CaseInsensitive) == 0 &&
          f->FieldName().compare(column.name, Qt::CaseInsensitive) == 0) {
        record[f->Index()] = DefaultValue(column.defaultSql, f->DataType());
      }
    }
  }
  return record;
}

// The buffer holds search values only: SetRawValue lets read-only fields be set here, and Post
// merely cancels.
void TSQLDataSet::SetKey() {
  RequireActive();
  LeaveModifying();
  m_buffer.assign(m_fields.size(), Var::Null());
  m_modified.assign(m_fields.size(), false);
  SetState(TDataSetState::dsSetKey);
}

// Outside the modifying states this does nothing.
void TSQLDataSet::Cancel() {
  if (!Modifying()) return;
  m_buffer.clear();
  m_modified.clear();
  SetState(TDataSetState::dsBrowse);
  NotifyRecord();
}

void TSQLDataSet::Post() {
  if (m_state == TDataSetState::dsSetKey) {
    Cancel();
    return;
  }
  if (m_state != TDataSetState::dsEdit && m_state != TDataSetState::dsInsert) {
    throw EDatabaseError(QStringLiteral("El conjunto de datos no está en modo de edición o inserción"));
  }
  const TDataSetState before = m_state;
  m_postStartState = before;
  try {
    // The rules of the post write other tables too: all of it is one transaction,
    // undone when anything fails.
    TTransaction transaction(*m_database);
    Raise(TDataSetEvent::BeforePost);
    WriteRecord();
    SetState(TDataSetState::dsBrowse);  // AFTERPOST sees the record as stored
    Raise(TDataSetEvent::AfterPost);
    transaction.Commit();
  } catch (...) {
    if (m_pendingRow >= 0) UndoStoredRow();
    // m_state is restored directly and the buffer is kept, so the record stays in edit with what
    // was typed and can be posted again.
    if (m_state != before) {
      m_state = before;  // back to editing what the user typed
      emit stateChanged();
    }
    throw;
  }
  // Cleared only after the commit; m_pendingRow is set by WriteRecord alone.
  m_pendingRow = -1;
  m_pendingOld.clear();
  m_buffer.clear();
  m_modified.clear();
  NotifyRecord();
}

// An inserted row is removed and the cursor clamped into range; an updated row gets its old values
// back.
void TSQLDataSet::UndoStoredRow() {
  if (m_pendingInsert) {
    m_rows.erase(m_rows.begin() + m_pendingRow);
    m_current = std::max(0, std::min(m_current, RecordCountFetched() - 1));
  } else {
    m_rows[m_pendingRow] = m_pendingOld;
  }
  m_pendingRow = -1;
  m_pendingOld.clear();
}

int TSQLDataSet::RecordCountFetched() const { return static_cast<int>(m_rows.size()); }

// Only fields from the update table are written, and autoincrement fields never are. On insert, a
// field is written when it holds a value or was set, so an explicit clear writes NULL; on update,
// only set fields are written. Example: an insert with only Name set to A gives INSERT INTO [T]
// ([Name]) VALUES (...).
void TSQLDataSet::WriteRecord() {
  const QString table = UpdateTable();
  const QString key = KeyField();
  const bool inserting = m_state == TDataSetState::dsInsert;
  QStringList names;
  QStringList values;
  for (const auto& f : m_fields) {
    if (f->Origin().compare(table, Qt::CaseInsensitive) != 0) continue;
    if (f->DataType() == TFieldType::ftAutoInc) continue;
    const QVariant& v = m_buffer[f->Index()];
    if (inserting ? (Var::IsNullOrEmpty(v) && !m_modified[f->Index()]) : !m_modified[f->Index()]) continue;
    names << QStringLiteral("[%1]").arg(f->FieldName());
    values << m_database->ConvertToSqlString(f->DataType(), v);
  }
  QVariant newKey;
  if (inserting) {
    // With nothing to write, the table's defaults fill the whole row.
    if (names.isEmpty()) {
      m_database->ExecuteSQL(QStringLiteral("INSERT INTO [%1] DEFAULT VALUES").arg(table));
    } else {
      m_database->ExecuteSQL(
          QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
              .arg(table, names.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))));
    }
    // The new row's key comes from LastInsertedKey and is used to read the row back.
    newKey = QVariant(m_database->LastInsertedKey());
  } else {
    if (key.isEmpty()) {
      throw EDatabaseError(
          QStringLiteral("No se puede modificar: la consulta no incluye la clave de la tabla %1").arg(table));
    }
    // The old key is taken from the stored row, not the buffer, so the UPDATE still finds the row
    // when the key itself was changed. Key values are always converted as large integers.
    const QVariant oldKey = m_rows[m_current][FieldByName(key).Index()];
    // With no set fields no UPDATE runs, but the row is still read back.
    if (!names.isEmpty()) {
      QStringList sets;
      for (int i = 0; i < names.size(); ++i) sets << names[i] + QStringLiteral(" = ") + values[i];
      m_database->ExecuteSQL(QStringLiteral("UPDATE [%1] SET %2 WHERE [%3] = %4")
                                 .arg(table, sets.join(QStringLiteral(", ")), key,
                                      m_database->ConvertToSqlString(TFieldType::ftLargeint, oldKey)));
    }
    newKey = oldKey;
  }
  // Read the stored record back: the database's defaults and conversions count.
  std::vector<QVariant> row = m_buffer;
  if (!key.isEmpty()) {
    QStringList columns;
    for (const auto& f : m_fields) {
      if (f->Origin().compare(table, Qt::CaseInsensitive) == 0)
        columns << QStringLiteral("[%1]").arg(f->FieldName());
    }
    auto stored =
        m_database->GetTSQLDataSet(QStringLiteral("SELECT %1 FROM [%2] WHERE [%3] = %4")
                                       .arg(columns.join(QStringLiteral(", ")), table, key,
                                            m_database->ConvertToSqlString(TFieldType::ftLargeint, newKey)),
                                   nullptr, TOpenMode::ReadOnly);
    stored->Open();
    // The stored dataset's columns come in the same order as the table's fields here, so c walks
    // them in step; when no row is found, the buffer stands.
    if (!stored->IsEmpty()) {
      int c = 0;
      for (const auto& f : m_fields) {
        if (f->Origin().compare(table, Qt::CaseInsensitive) == 0) {
          row[f->Index()] = Coerce(stored->Fields(c++).Value(), f->DataType());
        }
      }
    }
  }
  if (inserting) {
    // Reading every remaining row first keeps the new one last, with no unread rows able to follow
    // it.
    FetchAll();  // a new record goes at the end of the whole set
    m_rows.push_back(std::move(row));
    m_current = RecordCountFetched() - 1;
    m_pendingInsert = true;
    m_pendingRow = m_current;
  } else {
    // The old row is kept so UndoStoredRow can restore it if AFTERPOST or the commit fails.
    m_pendingOld = m_rows[m_current];
    m_rows[m_current] = std::move(row);
    m_pendingInsert = false;
    m_pendingRow = m_current;
  }
  m_eof = false;
}

// In insert or key-search mode this only cancels. An edit is cancelled, then the current record is
// deleted.
void TSQLDataSet::Delete() {
  RequireActive();
  if (m_state == TDataSetState::dsInsert || m_state == TDataSetState::dsSetKey) {
    Cancel();
    return;
  }
  if (m_state == TDataSetState::dsEdit) Cancel();
  if (IsEmpty()) throw EDatabaseError(QStringLiteral("No hay ningún registro que borrar"));
  RequireWritable();
  const QString key = KeyField();
  if (key.isEmpty()) {
    throw EDatabaseError(QStringLiteral("No se puede borrar: la consulta no incluye la clave de la tabla %1")
                             .arg(UpdateTable()));
  }
  {
    TTransaction transaction(*m_database);
    Raise(TDataSetEvent::BeforeDelete);
    const QVariant keyValue = m_rows[m_current][FieldByName(key).Index()];
    m_database->ExecuteSQL(
        QStringLiteral("DELETE FROM [%1] WHERE [%2] = %3")
            .arg(UpdateTable(), key, m_database->ConvertToSqlString(TFieldType::ftLargeint, keyValue)));
    Raise(TDataSetEvent::AfterDelete);
    transaction.Commit();
  }
  // Reached only after the commit; if anything in the block throws, the row stays in m_rows.
  // Example: deleting row 3 of 5 leaves the cursor on what was row 4.
  m_rows.erase(m_rows.begin() + m_current);
  FetchTo(m_current);
  if (m_current >= RecordCountFetched()) m_current = std::max(0, RecordCountFetched() - 1);
  m_eof = m_rows.empty();
  emit rowsChanged();
  NotifyRecord();
}

// Calls nest: dataChanged goes out once the count drops back to zero, and an extra EnableControls
// does nothing.
void TSQLDataSet::DisableControls() { ++m_disableCount; }

void TSQLDataSet::EnableControls() {
  if (m_disableCount > 0 && --m_disableCount == 0) NotifyRecord();
}

// Unlike Last, First reads no further rows.
void TSQLDataSet::First() {
  RequireActive();
  LeaveModifying();
  m_current = 0;
  m_bof = true;
  m_eof = m_rows.empty();
  NotifyRecord();
}

void TSQLDataSet::Last() {
  RequireActive();
  LeaveModifying();
  FetchAll();
  m_current = m_rows.empty() ? 0 : RecordCountFetched() - 1;
  m_eof = true;
  m_bof = m_rows.empty();
  NotifyRecord();
}

// At the end, Next sets Eof and stays on the last row without notifying.
void TSQLDataSet::Next() {
  RequireActive();
  LeaveModifying();
  m_bof = false;
  if (FetchTo(m_current + 1)) {
    ++m_current;
    NotifyRecord();
  } else {
    m_eof = true;
  }
}

void TSQLDataSet::Prior() {
  RequireActive();
  LeaveModifying();
  m_eof = false;
  if (m_current > 0) {
    --m_current;
    NotifyRecord();
  } else {
    m_bof = true;
  }
}

// An inactive dataset counts as both Eof and Bof.
bool TSQLDataSet::Eof() const { return !Active() || m_eof; }
bool TSQLDataSet::Bof() const { return !Active() || m_bof; }
bool TSQLDataSet::IsEmpty() const { return m_rows.empty(); }

// Reads every remaining row; RecordCountFetched counts only those already read.
int TSQLDataSet::RecordCount() {
  if (!Active()) return 0;
  FetchAll();
  return RecordCountFetched();
}

int TSQLDataSet::RecNo() const { return (Active() && !m_rows.empty()) ? m_current + 1 : 0; }

// An out-of-range number is ignored before edits are left; a valid one posts pending edits first.
void TSQLDataSet::SetRecNo(int recNo) {
  RequireActive();
  if (recNo < 1 || !FetchTo(recNo - 1)) return;
  LeaveModifying();
  m_current = recNo - 1;
  m_bof = m_eof = false;
  NotifyRecord();
}

// Scans from the first row, reading as it goes, so a missing value reads the whole result; an
// unknown field raises.
bool TSQLDataSet::Locate(const QString& fieldName, const QVariant& value) {
  RequireActive();
  const int index = FieldByName(fieldName).Index();
  for (int r = 0; FetchTo(r); ++r) {
    if (Var::SameValue(m_rows[r][index], value)) {
      SetRecNo(r + 1);
      return true;
    }
  }
  return false;
}

// The key value when the key field is in the result, else the record number.
QVariant TSQLDataSet::Bookmark() const {
  if (!Active() || m_rows.empty()) return Var::Null();
  const QString key = KeyField();
  if (!key.isEmpty()) {
    for (const auto& f : m_fields) {
      if (f->FieldName().compare(key, Qt::CaseInsensitive) == 0) return m_rows[m_current][f->Index()];
    }
  }
  return QVariant(RecNo());
}

// Takes a 0-based row and reads up to it; without a key the bookmark is row + 1.
QVariant TSQLDataSet::RowBookmark(int row) {
  if (!FetchTo(row)) return Var::Null();
  const QString key = KeyField();
  if (!key.isEmpty()) {
    if (TField* f = FindField(key)) return m_rows[row][f->Index()];
  }
  return QVariant(row + 1);
}

// A key bookmark is found with Locate; otherwise the bookmark is read as a record number.
bool TSQLDataSet::GotoBookmark(const QVariant& bookmark) {
  RequireActive();
  if (Var::IsNullOrEmpty(bookmark)) return false;
  const QString key = KeyField();
  if (!key.isEmpty() && FindField(key)) return Locate(key, bookmark);
  const int recNo = Var::VarAEnter(bookmark);
  if (recNo < 1 || !FetchTo(recNo - 1)) return false;
  SetRecNo(recNo);
  return true;
}

TField& TSQLDataSet::Fields(int index) {
  RequireActive();
  if (index < 0 || index >= FieldCount()) {
    throw EDatabaseError(QStringLiteral("Índice de campo fuera de rango: %1").arg(index));
  }
  return *m_fields[index];
}

TField* TSQLDataSet::FindField(const QString& name) {
  for (auto& f : m_fields) {
    if (f->FieldName().compare(name, Qt::CaseInsensitive) == 0) return f.get();
  }
  return nullptr;
}

TField& TSQLDataSet::FieldByName(const QString& name) {
  RequireActive();
  if (TField* f = FindField(name)) return *f;
  throw EDatabaseError(QStringLiteral("No se ha encontrado el campo «%1»").arg(name));
}

QStringList TSQLDataSet::FieldNames() const {
  QStringList names;
  for (const auto& f : m_fields) names << f->FieldName();
  return names;
}

// While modifying, the buffer is returned; during an insert it is not any row of m_rows.
QVariant TSQLDataSet::RawValue(int fieldIndex) const {
  RequireActive();
  if (fieldIndex < 0 || fieldIndex >= FieldCount()) return Var::Null();
  if (Modifying()) return m_buffer[fieldIndex];
  if (m_rows.empty()) return Var::Null();
  return m_rows[m_current][fieldIndex];
}

// The buffer is shown only for the row being edited; during an insert, the stored rows stay as
// they are.
QVariant TSQLDataSet::RowValue(int row, int fieldIndex) {
  if (!Active() || fieldIndex < 0 || fieldIndex >= FieldCount() || !FetchTo(row)) return Var::Null();
  if (Modifying() && row == m_current && m_state == TDataSetState::dsEdit) return m_buffer[fieldIndex];
  return m_rows[row][fieldIndex];
}

// The value is coerced to the field's type and marked modified. Read-only fields may be set only
// in key-search mode.
void TSQLDataSet::SetRawValue(int fieldIndex, const QVariant& value) {
  RequireActive();
  if (!Modifying())
    throw EDatabaseError(QStringLiteral("El conjunto de datos no está en modo de edición o inserción"));
  TField& field = Fields(fieldIndex);
  if (field.ReadOnly() && m_state != TDataSetState::dsSetKey) {
    throw EDatabaseError(QStringLiteral("El campo «%1» no se puede modificar").arg(field.FieldName()));
  }
  m_buffer[fieldIndex] = Coerce(value, field.DataType());
  m_modified[fieldIndex] = true;
  if (!ControlsDisabled()) emit dataChanged(&field);
}
