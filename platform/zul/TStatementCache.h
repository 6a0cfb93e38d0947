#pragma once
// Prepared statements kept by their SQLite text. Translated Jet statements carry
// their literals as parameters, so the same statement shape reuses one prepared
// statement (the insert loop of an invoice run prepares once).

#include <QByteArray>
#include <QHash>
#include <list>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

class TStatementCache {
public:
  explicit TStatementCache(int capacity = 64);
  ~TStatementCache();
  TStatementCache(const TStatementCache&) = delete;
  TStatementCache& operator=(const TStatementCache&) = delete;

  // What is known of a statement's result columns (TPreparedStatement::Column), kept
  // with it: per column -1 when not asked yet, else its not-null, primary-key and
  // autoincrement bits.
  using TColumnFlags = std::vector<qint8>;

  // A statement for the text, taken out of the cache (or nullptr when none is kept),
  // with its column flags.
  sqlite3_stmt* Take(const QByteArray& sql, TColumnFlags* flags = nullptr);
  // Gives a statement back after use; it is reset and its bindings cleared.
  void Give(const QByteArray& sql, sqlite3_stmt* stmt, TColumnFlags flags = {});
  // The schema may have changed: what is known of the columns is forgotten.
  void ForgetColumnFlags();
  // Finalizes every kept statement (before closing the connection).
  void Clear();

private:
  struct Item {
    QByteArray sql;
    sqlite3_stmt* stmt;
    TColumnFlags flags;
  };
  int m_capacity;
  std::list<Item> m_items;  // most recently given first
  QMultiHash<QByteArray, std::list<Item>::iterator> m_index;
};
