/*
 * Serves lookup choices to a view through Qt's list-model interface, with row 0 the empty choice
 * and the rows read so far after it. SetQuery translates the Jet query once and keeps its SQL and
 * parameters. ReadPage then appends pages of kPageSize, each offset by the rows already held,
 * while a fixed list from SetItems is filtered whole in Reset. canFetchMore lets a view page only
 * after Start or SetFilter, until the end is reached, once per event-loop turn and while the
 * optional gate allows it. DisplayText answers a key from the rows read, else with one keyed query
 * whose answer is cached.
 */
#include "platform/zul/TZULLookupModel.h"

#include <QTimer>

#include "platform/core/Exceptions.h"
#include "platform/core/Variants.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TDataSetFetcher.h"
#include "platform/zul/TPreparedStatement.h"
#include "platform/zul/dialect/JetQueryShapes.h"
#include "platform/zul/dialect/JetTranslator.h"

namespace {

// A column of the current row as it is stored; nothing for a column not there.
QVariant ColumnValue(const TPreparedStatement& query, int column) {
  return column < 0 ? QVariant() : TDataSetFetcher::ReadValue(query, column, TFieldType::ftUnknown);
}

}  // namespace

TZULLookupModel::TZULLookupModel(QObject* parent) : QAbstractListModel(parent) {}

void TZULLookupModel::SetQuery(TDataBaseZUL* database, const QString& jetSql, const QString& keyField,
                               const QString& displayField) {
  beginResetModel();
  // Cleared first: when the translation throws, the model stays without a query and, with m_items
  // emptied, Reset leaves only the empty choice.
  m_database = nullptr;
  m_items.clear();
  m_values.clear();
  m_keyField = keyField;
  m_displayField = displayField;
  m_cachedKey = QVariant();
  m_cachedText.clear();
  try {
    const JetTranslation translation = JetTranslator::Translate(jetSql);
    // A statement that returns no rows, or that translates into several, cannot be paged, so it is
    // refused like a failed translation.
    if (!translation.isQuery || translation.statements.size() != 1)
      throw EDatabaseError(QStringLiteral("La consulta de la lista no devuelve filas: ") + jetSql);
    m_sql = translation.statements.front().sql;
    m_params = translation.statements.front().params;
    m_database = database;
  } catch (const Exception& e) {
    qWarning("Lista de valores %s: %s", qUtf8Printable(jetSql), e.what());
  }
  Reset();
  endResetModel();
}

void TZULLookupModel::SetItems(const QStringList& items, const QVariantList& values) {
  beginResetModel();
  m_database = nullptr;
  m_items = items;
  m_values = values;
  Reset();
  endResetModel();
}

void TZULLookupModel::Reset() {
  m_rows.clear();
  m_atEnd = false;
  // With a query nothing is read here; the first page waits for Start, SetFilter or fetchMore.
  if (m_database) return;
  // A fixed list is all there at once, filtered here.
  for (int i = 0; i < m_items.size(); ++i) {
    if (!m_items[i].startsWith(m_filter, Qt::CaseInsensitive)) continue;
    // Without values the 0-based position is the key: items "a", "b" give keys 0 and 1.
    m_rows.push_back(Choice{m_values.isEmpty() ? QVariant(i) : m_values.value(i), m_items[i]});
  }
  m_atEnd = true;
}

void TZULLookupModel::Start() {
  if (m_started) return;
  m_started = true;
  if (m_database && !m_atEnd) ReadPage();
}

void TZULLookupModel::SetFilter(const QString& prefix) {
  // Read again each time: the look-up table may have changed since.
  beginResetModel();
  m_filter = prefix;
  // Marks the model started, so that views may fetch the pages after the one read below.
  m_started = true;
  m_cachedKey = QVariant();
  m_cachedText.clear();
  Reset();
  endResetModel();
  // Read after endResetModel, so that the new rows reach views as an insertion into the reset
  // model.
  if (m_database) ReadPage();
}

void TZULLookupModel::ReadPage() {
  // The offset is the count of rows held: with 200 rows read, the next page starts at 200 under
  // the same filter.
  const SqliteStatement statement = JetQueryShapes::Page(SqliteStatement{m_sql, m_params}, m_displayField,
                                                         m_filter, kPageSize, qint64(m_rows.size()));
  std::vector<Choice> page;
  try {
    ++m_queries;
    TPreparedStatement query(*m_database, statement);
    const int key = query.ColumnIndex(m_keyField);
    const int display = query.ColumnIndex(m_displayField);
    if (key < 0 || display < 0)
      throw EDatabaseError(QStringLiteral("La lista no tiene los campos ") + m_keyField +
                           QStringLiteral(", ") + m_displayField);
    while (query.Step()) {
      page.push_back(Choice{ColumnValue(query, key), ColumnValue(query, display).toString()});
    }
  } catch (const Exception& e) {
    // The combo stays usable (it shows the rows it has); the reason goes to the log.
    qWarning("Lista de valores %s: %s", qUtf8Printable(m_sql), e.what());
    // At the end, so that canFetchMore stops asking and a failing query is not run again on each
    // scroll.
    m_atEnd = true;
    return;
  }
  // A short page is the last: 37 rows mean no more; exactly 100 means one more read, which may
  // come back empty.
  m_atEnd = static_cast<int>(page.size()) < kPageSize;
  // A view asks for more while its scroll bar is still at the end, before its layout
  // has caught up with the rows just added: one page per turn of the event loop.
  m_pageJustRead = true;
  QTimer::singleShot(0, this, [this] { m_pageJustRead = false; });
  if (page.empty()) return;
  // Rows shift by one for the empty choice: with 100 rows held, a page of 100 goes in as rows 101
  // to 200.
  const int first = static_cast<int>(m_rows.size()) + 1;
  beginInsertRows(QModelIndex(), first, first + static_cast<int>(page.size()) - 1);
  for (Choice& c : page) m_rows.push_back(std::move(c));
  endInsertRows();
}

QVariant TZULLookupModel::Key(int row) const {
  // Row r is kept at index r-1 of m_rows; row 0 and rows past the end give a null key.
  if (row < 1 || row > static_cast<int>(m_rows.size())) return QVariant();
  return m_rows[static_cast<size_t>(row - 1)].key;
}

QString TZULLookupModel::Text(int row) const {
  if (row < 1 || row > static_cast<int>(m_rows.size())) return QString();
  return m_rows[static_cast<size_t>(row - 1)].text;
}

int TZULLookupModel::RowOfKey(const QVariant& key) const {
  // -1 tells the caller the key is not among the rows read, so DisplayText looks it up another
  // way.
  if (Var::IsNullOrEmpty(key)) return 0;
  for (size_t i = 0; i < m_rows.size(); ++i) {
    if (Var::SameValue(m_rows[i].key, key)) return static_cast<int>(i) + 1;
  }
  return -1;
}

QString TZULLookupModel::DisplayText(const QVariant& key) {
  if (Var::IsNullOrEmpty(key)) return QString();
  const int row = RowOfKey(key);
  if (row > 0) return Text(row);
  if (!m_database) {
    // A fixed list is searched whole, whatever the filter.
    for (int i = 0; i < m_items.size(); ++i) {
      if (Var::SameValue(m_values.isEmpty() ? QVariant(i) : m_values.value(i), key)) return m_items[i];
    }
    return QString();
  }
  // Only the last keyed read is kept: alternating between two keys not yet paged in queries each
  // time.
  if (!Var::IsNullOrEmpty(m_cachedKey) && Var::SameValue(m_cachedKey, key)) return m_cachedText;
  const SqliteStatement statement =
      JetQueryShapes::RowOfKey(SqliteStatement{m_sql, m_params}, m_keyField, key);
  QString text;
  try {
    ++m_queries;
    TPreparedStatement query(*m_database, statement);
    // A key with no row gives an empty text, and that answer is cached too, so the same missing
    // key is not queried again.
    if (query.Step()) text = ColumnValue(query, query.ColumnIndex(m_displayField)).toString();
  } catch (const Exception& e) {
    qWarning("Lista de valores %s: %s", qUtf8Printable(m_sql), e.what());
    // An error is not cached, so the next call for this key queries again.
    return QString();
  }
  m_cachedKey = key;
  m_cachedText = text;
  return text;
}

int TZULLookupModel::rowCount(const QModelIndex& parent) const {
  // One more than the rows read, for the empty choice; a list has no children, so any valid parent
  // has none.
  return parent.isValid() ? 0 : static_cast<int>(m_rows.size()) + 1;
}

QVariant TZULLookupModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return QVariant();
  if (role == Qt::DisplayRole || role == Qt::EditRole) return Text(index.row());
  if (role == Qt::UserRole) return Key(index.row());
  return QVariant();
}

bool TZULLookupModel::canFetchMore(const QModelIndex& parent) const {
  // Needs m_database: a fixed list holds all its rows after Reset and never fetches.
  return !parent.isValid() && m_started && m_database && !m_atEnd && !m_pageJustRead && (!m_gate || m_gate());
}

void TZULLookupModel::fetchMore(const QModelIndex& parent) {
  // Checked again because a view may call fetchMore without asking canFetchMore first.
  if (canFetchMore(parent)) ReadPage();
}
