// Only mdbtools and standard headers here (see MdbReader.h).
#include "services/import/MdbReader.h"

#include <mdbtools.h>

#include <algorithm>
#include <cstring>

namespace {

// Each column gets a buffer of this many bytes for every fetched row, and reported lengths are
// clamped to it.
constexpr size_t kBindSize = 65536;

// Any column type not listed here reads as Text.
TMdbReader::Kind KindOf(int type) {
  switch (type) {
    case MDB_BOOL:
      return TMdbReader::Kind::Boolean;
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
      return TMdbReader::Kind::Integer;
    case MDB_MONEY:
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_NUMERIC:
      return TMdbReader::Kind::Real;
    case MDB_DATETIME:
      return TMdbReader::Kind::DateTime;
    default:
      return TMdbReader::Kind::Text;
  }
}

}  // namespace

// The catalogue entries point into the open handle's catalogue, which the destructor closes.
struct TMdbReader::Data {
  MdbHandle* mdb = nullptr;
  std::vector<MdbCatalogEntry*> tables;
};

TMdbReader::TMdbReader() : m_data(std::make_unique<Data>()) {}

TMdbReader::~TMdbReader() {
  if (m_data->mdb) mdb_close(m_data->mdb);
}

bool TMdbReader::Open(const std::string& file) {
  m_data->mdb = mdb_open(file.c_str(), MDB_NOFLAGS);
  if (!m_data->mdb) return false;
  mdb_set_bind_size(m_data->mdb, kBindSize);
  // Stamps come out as 19 characters; lumaread turns one ending in 00:00:00 into a date.
  mdb_set_date_fmt(m_data->mdb, "%Y-%m-%d %H:%M:%S");
  mdb_set_shortdate_fmt(m_data->mdb, "%Y-%m-%d");
  // When the catalogue cannot be read the handle stays open until the destructor closes it.
  if (!mdb_read_catalog(m_data->mdb, MDB_TABLE)) return false;
  for (unsigned int i = 0; i < m_data->mdb->num_catalog; ++i) {
    auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(m_data->mdb->catalog, i));
    // Only user tables are kept, so Tables and Read both see them in catalogue order.
    if (entry->object_type == MDB_TABLE && !mdb_is_system_table(entry)) m_data->tables.push_back(entry);
  }
  return true;
}

std::vector<std::string> TMdbReader::Tables() const {
  std::vector<std::string> names;
  for (MdbCatalogEntry* entry : m_data->tables) names.emplace_back(entry->object_name);
  return names;
}

bool TMdbReader::Read(const std::string& name,
                      const std::function<void(const std::vector<std::string>&)>& columns,
                      const std::function<bool(const std::vector<Value>&)>& row) const {
  MdbCatalogEntry* entry = nullptr;
  for (MdbCatalogEntry* candidate : m_data->tables)
    if (name == candidate->object_name) entry = candidate;
  if (!entry) return false;
  MdbTableDef* def = mdb_read_table(entry);
  if (!def) return false;
  // From here on the table definition is freed on every path.
  if (!mdb_read_columns(def) || mdb_rewind_table(def) != 0) {
    mdb_free_tabledef(def);
    return false;
  }
  const unsigned int count = def->num_cols;
  // mdbtools writes each fetched value into its column's buffer and the value's length into
  // lengths[i].
  std::vector<std::vector<char>> buffers(count, std::vector<char>(kBindSize));
  std::vector<int> lengths(count, 0);
  std::vector<Kind> kinds(count);
  std::vector<std::string> names;
  for (unsigned int i = 0; i < count; ++i) {
    auto* column = static_cast<MdbColumn*>(g_ptr_array_index(def->columns, i));
    names.emplace_back(column->name);
    kinds[i] = KindOf(column->col_type);
    // mdbtools numbers columns from 1.
    mdb_bind_column(def, static_cast<int>(i + 1), buffers[i].data(), &lengths[i]);
  }
  // The names go out before any row, so the caller can write column frames first.
  columns(names);
  // values is reused for every row, so the row callback must copy whatever it keeps.
  std::vector<Value> values(count);
  while (mdb_fetch_row(def)) {
    for (unsigned int i = 0; i < count; ++i) {
      const char* text = buffers[i].data();
      // A negative or oversized length is clamped to 0..kBindSize, and strnlen stops at the first
      // NUL inside that span.
      const size_t length =
          strnlen(text, std::min<size_t>(static_cast<size_t>(std::max(lengths[i], 0)), kBindSize));
      // Booleans are read up to the first NUL whatever their reported length, so unlike other
      // kinds they never become null on a length of 0.
      if (kinds[i] == Kind::Boolean) {
        values[i] = {Kind::Boolean, std::string(text, strnlen(text, kBindSize))};
      } else if (lengths[i] > 0) {
        values[i] = {kinds[i], std::string(text, length)};
      } else {
        // A length of 0 or less gives a Null value with empty text.
        values[i] = {};
      }
    }
    // A false return only stops reading early; Read still returns true.
    if (!row(values)) break;
  }
  mdb_free_tabledef(def);
  return true;
}
