/*
 * Keeps prepared statements in a list, most recently given first, indexed by SQL text in a
 * multi-hash so one text may have several. Take passes a statement's ownership to the caller; Give
 * takes it back and finalizes the oldest beyond the capacity.
 */
#include "platform/zul/TStatementCache.h"

#include <sqlite3.h>

TStatementCache::TStatementCache(int capacity) : m_capacity(capacity) {}

TStatementCache::~TStatementCache() { Clear(); }

sqlite3_stmt* TStatementCache::Take(const QByteArray& sql, TColumnFlags* flags) {
  auto found = m_index.find(sql);
  if (found == m_index.end()) return nullptr;
  auto it = found.value();
  m_index.erase(found);
  sqlite3_stmt* stmt = it->stmt;
  if (flags) *flags = std::move(it->flags);
  m_items.erase(it);
  return stmt;
}

void TStatementCache::Give(const QByteArray& sql, sqlite3_stmt* stmt, TColumnFlags flags) {
  if (!stmt) return;
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  m_items.push_front(Item{sql, stmt, std::move(flags)});
  m_index.insert(sql, m_items.begin());
  while (static_cast<int>(m_items.size()) > m_capacity) {
    auto last = std::prev(m_items.end());
    // Removing by key and iterator drops only this entry's index pair, keeping other statements of
    // the same text.
    m_index.remove(last->sql, last);
    sqlite3_finalize(last->stmt);
    m_items.erase(last);
  }
}

void TStatementCache::ForgetColumnFlags() {
  for (auto& item : m_items) item.flags.clear();
}

void TStatementCache::Clear() {
  for (auto& item : m_items) sqlite3_finalize(item.stmt);
  m_items.clear();
  m_index.clear();
}
