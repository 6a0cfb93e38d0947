#pragma once
// The framework's database object: one SQLite file, Jet SQL text in, datasets out.
// With its prepared statements and the dialect layer it is the only code that talks to
// SQLite; the rest of the program goes through this interface.
// All Jet-to-SQLite translation goes through JetTranslator; values enter SQL text
// only through ConvertToSqlString and GetSQLDateTime.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/zul/FieldType.h"
#include "platform/zul/TOpenMode.h"

class QObject;
class TSQLDataSet;
class TStatementCache;
class TDataSetFetcher;
class TPreparedStatement;
class TEngineRights;
class TConnectionSafety;
struct sqlite3;

// Another program holds the file (opening, reading or writing); the text says so.
LUMA_DECLARE_EXCEPTION(EDatabaseInUse, EDatabaseError)

// A column of a table as the file declares it.
struct TTableColumn {
  QString name;
  QString declaredType;
  QString defaultSql;  // the default as written in the definition ("" when none)
  bool notNull = false;
  bool primaryKey = false;
};

// The kinds of object in a file's catalogue.
enum class TSchemaObject { Table, View, Index };

// A function statements can call: takes the arguments (null, qint64, double, QString or
// QByteArray), gives the result; an Exception it raises fails the statement with its text.
using TScalarFunction = std::function<QVariant(const QVariantList& args)>;

class TDataBaseZUL {
public:
  TDataBaseZUL();
  ~TDataBaseZUL();
  TDataBaseZUL(const TDataBaseZUL&) = delete;
  TDataBaseZUL& operator=(const TDataBaseZUL&) = delete;

  // Opens an existing file; raises EDatabaseError with a Spanish message when the
  // file is missing, empty or not a database (such a file is left as it is, and a
  // missing one is not created), and EDatabaseInUse when another program holds it.
  // A transaction left half done by a writer that died is undone first, also when
  // opening read-only.
  void Open(const QString& fileName, TOpenMode mode = TOpenMode::ReadWrite);
  // Creates (or opens) a file for writing; used to build new databases.
  void Create(const QString& fileName);
  // Closes; an open transaction is rolled back.
  void Close();
  bool IsOpen() const { return m_db != nullptr; }
  bool IsReadOnly() const { return m_readOnly; }
  const QString& FileName() const { return m_fileName; }

  // Runs a Jet statement; returns the number of rows it changed.
  int ExecuteSQL(const QString& jetSql);
  // Runs SQLite text as it stands (schema building, pragmas); no translation. Unlike
  // the Jet statements it may hold several statements.
  void ExecuteNativeSQL(const QString& sqliteSql);
  // Runs one SQLite statement with "?" placeholders bound to `params` (null, qint64,
  // double, QString or QByteArray), prepared once per text through the statement
  // cache; returns the rows it changed. For a loop that writes many rows of one shape.
  int ExecuteBound(const QString& sqliteSql, const QVariantList& params);

  // A new dataset over a Jet query. The caller opens it, reads it and frees it.
  // The owner is the form the dataset serves (it does not take ownership). A read-only
  // dataset is a result to read; a read-write one may later be edited.
  std::unique_ptr<TSQLDataSet> GetTSQLDataSet(const QString& jetSql, QObject* owner = nullptr,
                                              TOpenMode mode = TOpenMode::ReadOnly);
  // A dataset over a whole table.
  std::unique_ptr<TSQLDataSet> GetTDataSet(const QString& tableName, QObject* owner = nullptr,
                                           TOpenMode mode = TOpenMode::ReadOnly);

  // SQL literals.
  QString GetSQLDateTime(const QVariant& value) const;
  QString ConvertToSqlString(TFieldType fieldType, const QVariant& value) const;

  // Transactions: BeginTrans gives a token; nested begins become savepoints.
  // Commit or roll back with the token of the innermost open level; rolling back an
  // outer level undoes the inner levels with it.
  int BeginTrans();
  void CommitTrans(int token);
  void RollbackTrans(int token);
  int TransactionDepth() const { return static_cast<int>(m_tokens.size()); }
  bool InTransaction() const { return !m_tokens.empty(); }
  // True while the level of the token has been neither committed nor rolled back
  // (rolling back an outer level, or closing, ends it too).
  bool TransactionOpen(int token) const;
  // True while the engine is inside a transaction, whoever began it (a native
  // statement may begin one the tokens know nothing of).
  bool EngineInTransaction() const;
  // Takes the file's exclusive lock until Close: no other program reads or writes it
  // meanwhile. EDatabaseInUse when another program holds it.
  void LockExclusively();
  // Writes what the file holds committed into the new file `fileName`, page by page
  // through the engine's online backup, and closes the copy: what another connection
  // has not committed is not copied. The copy is made through a connection of this
  // object, with the guards of every connection. EDatabaseError when `fileName`
  // exists or this connection has a transaction open (its changes are not yet the
  // file's); EDatabaseInUse when another program keeps the file locked past the busy
  // timeout. A copy that fails leaves no file behind.
  void CopyTo(const QString& fileName);

  // The catalogue. Names of the user's tables, views or indexes (the engine's own
  // left out), sorted without regard to case.
  QStringList ObjectNames(TSchemaObject kind);
  // The columns of a table in their order; none when there is no such table.
  std::vector<TTableColumn> TableColumns(const QString& table);
  // The key the last insert on this connection gave its row.
  qint64 LastInsertedKey() const;
  // A temporary table of this connection named `name`, one integer column "IDClave"
  // holding `keys` (emptied first): Jet statements read it like any table, for
  // example "... IN (SELECT IDClave FROM name)". It lasts until the connection
  // closes. The name is a plain identifier.
  void FillKeyTable(const QString& name, const QList<qint32>& keys);
  // Detaches every file that statements attached; returns how many there were.
  int DetachAttached();
  // Adds (or replaces) a function for the statements of this connection until it
  // closes.
  void AddFunction(const QString& name, int argumentCount, TScalarFunction function);
  // The SQLite text that a Jet statement becomes (for people: literals inline).
  static QString TranslateSQL(const QString& jetSql);

  // The rights of the person using the connection, enforced by the engine (nullptr:
  // every right). They are kept across Close and Open until replaced.
  void SetEngineRights(std::unique_ptr<TEngineRights> rights);
  const TEngineRights* EngineRights() const { return m_rights.get(); }

  // How long a statement waits for another program to release the file before it
  // fails with EDatabaseInUse; kept across Close and Open.
  void SetBusyTimeout(int milliseconds);
  int BusyTimeout() const { return m_busyTimeout; }

  // The text of EDatabaseInUse.
  static QString InUseText();

  // Datasets still reading their result register here. Before anything writes (or a
  // rollback), they read the rest of their rows, so that no open read ever sees a
  // change half made, and rules may change the rows they are walking. A statement
  // that writes while a dataset reads it (a PRAGMA that sets and answers) leaves its
  // own reader alone: finishing it would release the statement being stepped.
  void AddReader(TDataSetFetcher* reader);
  void RemoveReader(TDataSetFetcher* reader);
  void FinishReaders(const TPreparedStatement* running = nullptr);

  // The object of type T that belongs to this database object: made on first use from
  // the database (T(TDataBaseZUL&)), one per type, and destroyed with it. Higher
  // layers keep what they know of a database here (its application parameters)
  // without this layer knowing them.
  template <typename T>
  T& Attached();

private:
  struct TAttachment {
    virtual ~TAttachment() = default;
  };
  template <typename T>
  struct THeld final : TAttachment {
    explicit THeld(TDataBaseZUL& db) : value(db) {}
    T value;
  };

  friend class TPreparedStatement;
  // Its read-only mode and read-only check work on the connection itself.
  friend class TConnectionSafety;
  // The connection itself, for tests and benchmarks that look at the engine directly
  // (tests/support/NativeHandle.h); production code goes through this interface.
  friend struct TDataBaseZULNative;
  // Raises EDatabaseError with a Spanish text for the engine's result code and the
  // connection's last error.
  [[noreturn]] void RaiseError(int code, const QString& sql = QString()) const;
  void OpenWithFlags(const QString& fileName, int flags, TOpenMode mode);
  void AttachRights();
  void Exec(const char* sql);
  void RequireOpen() const;

  sqlite3* m_db = nullptr;
  QString m_fileName;
  bool m_readOnly = false;
  std::vector<int> m_tokens;
  int m_nextToken = 1;
  std::unique_ptr<TStatementCache> m_cache;
  // Counts the moments the schema may have changed (schema statements, rollbacks,
  // reconnections): what the cached statements know of their columns is then stale.
  quint64 m_schemaGeneration = 0;
  void SchemaMayChange();
  std::vector<TDataSetFetcher*> m_readers;
  std::unique_ptr<TEngineRights> m_rights;
  std::unique_ptr<TConnectionSafety> m_safety;
  int m_busyTimeout = 5000;
  // Destroyed first by the destructor, while the connection is still open.
  std::vector<std::pair<std::type_index, std::unique_ptr<TAttachment>>> m_attachments;
};

template <typename T>
T& TDataBaseZUL::Attached() {
  const std::type_index type(typeid(T));
  for (auto& [held, attachment] : m_attachments) {
    if (held == type) return static_cast<THeld<T>&>(*attachment).value;
  }
  auto attachment = std::make_unique<THeld<T>>(*this);
  T& value = attachment->value;
  m_attachments.emplace_back(type, std::move(attachment));
  return value;
}
