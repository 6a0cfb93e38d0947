#pragma once
// Named, typed settings stored in a company database (T99ParametrosAplicacion). Each
// database object has its own parameters object (`ParametrosApp(db)`), so a rule reads
// the settings of the database it works on. Each module declares its parameters once,
// with a description and a default, in a declaration procedure registered for the
// whole program; after every connection the procedures run on that database, so that
// an old or empty database receives the missing parameters while existing values stay.
// Typed reads never fail: anything wrong gives the caller's default.

#include <QHash>
#include <QString>
#include <QVariant>
#include <memory>

class TDataBaseZUL;
class TSQLDataSet;

class TParametrosApp {
public:
  // Type codes: the position of the value field in this list (0: none).
  enum TipoParametro : int {
    tpNinguno = 0,
    tpInteger = 1,
    tpCurrency = 2,
    tpFechaHora = 3,
    tpFecha = 4,
    tpBoolean = 5,
    tpTexto = 6,
    tpMemo = 7,
    tpOLE = 8,
  };
  // Declares the parameters of a module on the parameters given.
  using TDeclaration = void (*)(TParametrosApp&);

  // The parameters stored in `db`; made by `ParametrosApp(db)`, which keeps one per
  // database object.
  explicit TParametrosApp(TDataBaseZUL& db) : m_db(db) {}
  TParametrosApp(const TParametrosApp&) = delete;
  TParametrosApp& operator=(const TParametrosApp&) = delete;

  TDataBaseZUL& DataBase() const { return m_db; }

  // The stored value converted; the default when missing, null or not convertible,
  // and on the program's errors (Exception: closed connection, missing
  // table). Anything else (a fault, no memory) goes through.
  bool GetBoolean(const QString& name, bool def) const;
  int GetInteger(const QString& name, int def) const;
  QString GetString(const QString& name, const QString& def) const;
  // The stored value, or null when the parameter does not exist; raises on errors.
  QVariant GetValue(const QString& name) const;

  // Stores a value, creating the parameter (empty description, type from the value's
  // kind) when it does not exist. A value of no storable kind creates nothing.
  void SetValue(const QString& name, const QVariant& value);
  // Creates the parameter with this value when missing; otherwise updates its
  // description and, only when it is stored in another value field, moves it to the
  // declared type with this value. Errors of the table itself are swallowed.
  void DeclareParameter(const QString& name, const QString& description, const QVariant& value, int type);

  // The declaration procedures, one list for the whole program.
  static void RegisterDeclaration(TDeclaration procedure);
  static void UnregisterDeclaration(TDeclaration procedure);
  // Runs the declaration procedures in registration order on these parameters when
  // the database is connected and holds the parameters table.
  void NotifyParametersChanged();

  // Raises when the database is not connected.
  void CheckDataBase() const;

  // While one lives, values read are remembered and read again from memory (a long
  // process that reads the same settings for every record); SetValue and
  // DeclareParameter forget them. Only for work during which nothing else writes
  // the parameters.
  class TReadCache {
  public:
    explicit TReadCache(TParametrosApp& params);
    ~TReadCache();
    TReadCache(const TReadCache&) = delete;
    TReadCache& operator=(const TReadCache&) = delete;

  private:
    TParametrosApp& m_params;
  };

  // The value field of a type code ("" for 0 or out of range), and back (the first
  // code of a field name compared without regard to case, 0 when unknown).
  static QString ValueFieldName(int type);
  static int TypeOfField(const QString& fieldName);
  // The type a new parameter takes from the kind of its value (0: none).
  static int TypeOfValue(const QVariant& value);

private:
  std::unique_ptr<TSQLDataSet> OpenParameter(const QString& name, bool editable) const;
  bool HasParametersTable() const;

  TDataBaseZUL& m_db;
  int m_cacheScopes = 0;
  mutable QHash<QString, QVariant> m_readCache;  // by name in lower case
};

// The parameters of `db`: one object per database object, made on first use and
// destroyed with it.
TParametrosApp& ParametrosApp(TDataBaseZUL& db);
