/*
 * Reads a running statement row by row into rows of QVariants for a sink, and stays registered
 * with the database as a reader while the statement lives. Each FetchOne steps once and fills any
 * field type still unknown from the storage class of the first non-null value. It then converts
 * every column and hands the row over, reusing the storage the sink leaves behind. At the end, on
 * a failed step, or at destruction, Finish unregisters the reader and releases the statement.
 */
#include "platform/zul/TDataSetFetcher.h"

#include "platform/core/Variants.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TPreparedStatement.h"

namespace {

// Null maps to ftUnknown, so a column's type stays open until a row gives it a value.
TFieldType FromStorageClass(TColumnKind kind) {
  switch (kind) {
    case TColumnKind::Integer:
      return TFieldType::ftInteger;
    case TColumnKind::Float:
      return TFieldType::ftFloat;
    case TColumnKind::Text:
      return TFieldType::ftWideString;
    case TColumnKind::Blob:
      return TFieldType::ftBlob;
    case TColumnKind::Null:
      break;
  }
  return TFieldType::ftUnknown;
}

// Values that fit in 32 bits become int; others stay qint64. So 42 gives int and 3000000000 gives
// qint64.
QVariant IntegerValue(qint64 v) {
  if (v >= INT32_MIN && v <= INT32_MAX) return QVariant(static_cast<int>(v));
  return QVariant(static_cast<qint64>(v));
}

}  // namespace

TDataSetFetcher::TDataSetFetcher(TDataBaseZUL& db, std::unique_ptr<TPreparedStatement> statement,
                                 std::vector<TFieldType>* types, Sink sink)
    : m_db(db), m_statement(std::move(statement)), m_types(types), m_sink(std::move(sink)) {
  m_db.AddReader(this);
}

TDataSetFetcher::~TDataSetFetcher() { Finish(); }

void TDataSetFetcher::Finish() {
  if (!m_statement) return;
  m_db.RemoveReader(this);
  m_statement.reset();
}

bool TDataSetFetcher::FetchOne() {
  if (!m_statement) return false;
  bool row = false;
  try {
    row = m_statement->Step();
  } catch (...) {
    // A failed step also unregisters the reader before the error goes on.
    Finish();
    throw;
  }
  if (!row) {
    Finish();
    return false;
  }
  const TPreparedStatement& statement = *m_statement;
  // The column count comes from the types vector, which must have one entry per column of the
  // statement.
  const int columns = static_cast<int>(m_types->size());
  // The storage of a row the sink gave back is used again.
  Row values = std::move(m_spare);
  values.clear();
  values.reserve(columns);
  for (int c = 0; c < columns; ++c) {
    TFieldType& type = (*m_types)[c];
    const TColumnKind storage = statement.ColumnKind(c);
    if (type == TFieldType::ftUnknown) type = FromStorageClass(storage);
    // A stored text is read as text whatever the field's type (ReadValue).
    values.push_back(storage == TColumnKind::Text ? Text(c) : ReadValue(statement, c, type));
  }
  m_sink(std::move(values));
  m_spare = std::move(values);
  return true;
}

// Keeps each column's last UTF-8 bytes and their QVariant. Equal bytes return the kept QVariant,
// which shares its string instead of decoding again. An invalid value means nothing is kept yet.
QVariant TDataSetFetcher::Text(int col) {
  if (m_lastTexts.size() <= static_cast<size_t>(col)) m_lastTexts.resize(static_cast<size_t>(col) + 1);
  TLastText& last = m_lastTexts[static_cast<size_t>(col)];
  const QByteArrayView utf8 = m_statement->ColumnUtf8(col);
  if (!last.value.isValid() ||
      QByteArrayView(last.utf8.data(), static_cast<qsizetype>(last.utf8.size())) != utf8) {
    last.utf8.assign(utf8.data(), static_cast<size_t>(utf8.size()));
    last.value = QVariant(QString::fromUtf8(utf8));
  }
  return last.value;
}

void TDataSetFetcher::FetchAll() {
  while (FetchOne()) {
  }
}

// A column value as the field type wants it; values that do not fit the declared
// type (a text in a number column) are kept as they are rather than lost.
QVariant TDataSetFetcher::ReadValue(const TPreparedStatement& statement, int col, TFieldType type) {
  const TColumnKind storage = statement.ColumnKind(col);
  if (storage == TColumnKind::Null) return Var::Null();
  const bool numeric = storage == TColumnKind::Integer || storage == TColumnKind::Float;
  switch (type) {
    case TFieldType::ftBoolean:
      // Any nonzero number is true: 0.5 gives true.
      if (numeric) return QVariant(statement.ColumnDouble(col) != 0.0);
      break;
    case TFieldType::ftDate:
    case TFieldType::ftTime:
    case TFieldType::ftDateTime:
      if (numeric) return Var::FromDate(statement.ColumnDouble(col));
      break;
    case TFieldType::ftCurrency:
      if (storage == TColumnKind::Integer)
        return Var::FromCurrency(Currency::FromInt(statement.ColumnInt64(col)));
      if (storage == TColumnKind::Float)
        return Var::FromCurrency(Currency::FromDouble(statement.ColumnDouble(col)));
      break;
    case TFieldType::ftFloat:
      if (numeric) return QVariant(statement.ColumnDouble(col));
      break;
    default:
      break;
  }
  // No rule for the field type took the value, so it is kept by its storage class.
  switch (storage) {
    case TColumnKind::Integer:
      return IntegerValue(statement.ColumnInt64(col));
    case TColumnKind::Float:
      return QVariant(statement.ColumnDouble(col));
    case TColumnKind::Blob:
      return QVariant(statement.ColumnBlob(col));
    default:
      return QVariant(statement.ColumnText(col));
  }
}
