/*
 * Stores named, typed parameters in a table where each row names, in NombreCampoValorT99, the
 * column that holds its value, and a type code is that column's position in kValueFields. Reads go
 * through GetValue, which finds the row, then reads the column it names. While any TReadCache
 * lives, GetValue remembers the results. SetValue and DeclareParameter write rows and always clear
 * that cache. A process-wide list of declaration procedures is kept, and NotifyParametersChanged
 * runs it against one database.
 */
#include "shell/parameters/TParametrosApp.h"

#include <algorithm>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/Variants.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/sql/SqlBuilders.h"

namespace {

const QString kTable = QStringLiteral("T99ParametrosAplicacion");
// The column whose text names the value column of the same row.
const QString kFieldName = QStringLiteral("NombreCampoValorT99");

// Indexed by type code, so entry 0 holds no field name. Codes 3 and 4 share one date column.
const char* const kValueFields[] = {"",
                                    "ValorIntegerT99",
                                    "ValorCurrencyT99",
                                    "ValorFechaHoraT99",
                                    "ValorFechaHoraT99",
                                    "ValorBooleanT99",
                                    "ValorTextoT99",
                                    "ValorMemoT99",
                                    "ValorOLET99"};
// The number of entries in kValueFields; valid codes are 1 to 8.
constexpr int kTypeCount = 9;

QString InvalidType() { return QStringLiteral("El tipo de parametro no es válido"); }

// The value in the kind its field stores, so that literals and reads agree.
QVariant AsTypeValue(const QVariant& value, int type) {
  // A null or empty value is stored as null whatever the type, which clears the parameter. The
  // default branch covers tpOLE, whose value passes through unconverted.
  if (Var::IsNullOrEmpty(value)) return Var::Null();
  switch (type) {
    case TParametrosApp::tpInteger:
      return QVariant::fromValue<qint64>(Var::ToInt64(value));
    case TParametrosApp::tpCurrency:
      return Var::FromCurrency(Var::ToCurrency(value));
    case TParametrosApp::tpFechaHora:
    case TParametrosApp::tpFecha:
      return Var::FromDate(Var::ToDateTime(value));
    case TParametrosApp::tpBoolean:
      return QVariant(Var::ToBool(value));
    case TParametrosApp::tpTexto:
    case TParametrosApp::tpMemo:
      return QVariant(Var::ToString(value));
    default:
      return value;
  }
}

// The declaration procedures of the program, in registration order.
std::vector<TParametrosApp::TDeclaration>& Declarations() {
  // A function-local static, constructed on first use, so it exists whenever a registration runs.
  static std::vector<TParametrosApp::TDeclaration> procedures;
  return procedures;
}

}  // namespace

void TParametrosApp::CheckDataBase() const {
  if (!m_db.IsOpen()) {
    throw EDatabaseError(QStringLiteral("La base de datos no está conectada\nNo se pueden leer parámetros"));
  }
}

QString TParametrosApp::ValueFieldName(int type) {
  // 0, negative codes and codes from 9 upward give an empty name.
  if (type <= 0 || type >= kTypeCount) return QString();
  return QString::fromLatin1(kValueFields[type]);
}

int TParametrosApp::TypeOfField(const QString& fieldName) {
  // Starts at 1 to skip entry 0. The first match wins, so "ValorFechaHoraT99" always gives 3 and
  // never 4.
  for (int type = 1; type < kTypeCount; ++type) {
    if (fieldName.compare(QLatin1String(kValueFields[type]), Qt::CaseInsensitive) == 0) return type;
  }
  return tpNinguno;
}

int TParametrosApp::TypeOfValue(const QVariant& value) {
  // Kinds not listed give tpNinguno, which SetValue takes as "create nothing".
  switch (Var::Kind(value)) {
    case VariantKind::SmallInt:
    case VariantKind::Integer:
    // Our values also arrive as 64-bit or unsigned integers; they are integers too.
    case VariantKind::ShortInt:
    case VariantKind::Word:
    case VariantKind::LongWord:
    case VariantKind::Int64:
    case VariantKind::UInt64:
      return tpInteger;
    case VariantKind::Single:
    case VariantKind::Double:
    case VariantKind::Byte:
      return tpFechaHora;
    case VariantKind::Currency:
      return tpCurrency;
    case VariantKind::Date:
      return tpFecha;
    case VariantKind::OleStr:
    case VariantKind::String:
    case VariantKind::UString:
      return tpTexto;
    case VariantKind::Boolean:
      return tpBoolean;
    default:
      return tpNinguno;
  }
}

// An editable query is opened read-write so the caller can Edit and Post on it.
std::unique_ptr<TSQLDataSet> TParametrosApp::OpenParameter(const QString& name, bool editable) const {
  TDataBaseZUL& db = m_db;
  // The name goes in as a LIKE pattern: '_' and '%' in it match any character(s).
  auto query =
      db.GetTSQLDataSet(QStringLiteral("SELECT * FROM T99ParametrosAplicacion WHERE ") +
                            QStringLiteral("NombreParametroT99 LIKE ") + ValorSQL(db, QVariant(name)),
                        nullptr, editable ? TOpenMode::ReadWrite : TOpenMode::ReadOnly);
  query->Open();
  return query;
}

TParametrosApp::TReadCache::TReadCache(TParametrosApp& params) : m_params(params) {
  // Counts nested scopes; the cache is used while the count is above zero.
  ++m_params.m_cacheScopes;
}

TParametrosApp::TReadCache::~TReadCache() {
  // Only the last scope to end clears the cache, so nested scopes share one set of remembered
  // values.
  if (--m_params.m_cacheScopes == 0) m_params.m_readCache.clear();
}

QVariant TParametrosApp::GetValue(const QString& name) const {
  CheckDataBase();
  // Lower-cased so that "Divisa" and "DIVISA" share one cache entry.
  const QString key = name.toLower();
  if (m_cacheScopes > 0) {
    const auto known = m_readCache.constFind(key);
    if (known != m_readCache.cend()) return known.value();
  }
  auto query = OpenParameter(name, false);
  QVariant value = Var::Null();
  // Two steps: it reads the row's field-name text, then reads the column that text names. Without
  // a row the value stays null.
  if (!query->IsEmpty()) value = query->FieldByName(query->FieldByName(kFieldName).AsString()).Value();
  // A missing parameter is remembered as null too, so reading it again in the scope does not query
  // the database.
  if (m_cacheScopes > 0) m_readCache.insert(key, value);
  return value;
}

bool TParametrosApp::GetBoolean(const QString& name, bool def) const {
  try {
    const QVariant value = GetValue(name);
    return Var::IsNullOrEmpty(value) ? def : Var::ToBool(value);
  } catch (const Exception&) {
    return def;
  }
}

int TParametrosApp::GetInteger(const QString& name, int def) const {
  try {
    const QVariant value = GetValue(name);
    return Var::IsNullOrEmpty(value) ? def : Var::ToInt(value);
  } catch (const Exception&) {
    return def;
  }
}

QString TParametrosApp::GetString(const QString& name, const QString& def) const {
  try {
    const QVariant value = GetValue(name);
    return Var::IsNullOrEmpty(value) ? def : Var::ToString(value);
  } catch (const Exception&) {
    return def;
  }
}

void TParametrosApp::SetValue(const QString& name, const QVariant& value) {
  CheckDataBase();
  // Cleared before the write, so it is cleared even when the write then fails.
  m_readCache.clear();
  auto query = OpenParameter(name, true);
  if (query->IsEmpty()) {
    // The query on this name is released before DeclareParameter opens its own query on the same
    // name.
    query.reset();
    const int type = TypeOfValue(value);
    if (type != tpNinguno) DeclareParameter(name, QString(), value, type);
    return;
  }
  // The stored column decides the type, and the value is converted to it. On an integer row, 100
  // is written as a 64-bit integer; on a text row, it is written as "100".
  const int type = TypeOfField(query->FieldByName(kFieldName).AsString());
  if (type == tpNinguno) throw EDatabaseError(InvalidType());
  query->Edit();
  try {
    query->FieldByName(ValueFieldName(type)).SetValue(AsTypeValue(value, type));
    query->Post();
  } catch (...) {
    // Takes the dataset out of edit mode before the error goes on to the caller.
    if (query->Modifying()) query->Cancel();
    throw;
  }
}

void TParametrosApp::DeclareParameter(const QString& name, const QString& description, const QVariant& value,
                                      int type) {
  CheckDataBase();
  m_readCache.clear();
  // This check is outside the try below, so a bad code reaches the caller, while table errors are
  // swallowed.
  if (type <= tpNinguno || type >= kTypeCount) throw EDatabaseError(InvalidType());
  const QString valueField = ValueFieldName(type);
  try {
    TDataBaseZUL& db = m_db;
    auto query = OpenParameter(name, true);
    if (query->IsEmpty()) {
      query.reset();
      // The new id is the largest existing id plus one: with 41 as the highest, the row gets 42.
      const int id = Var::VarAEnter(MaximValor(db, kTable, QStringLiteral("IDParamAplicT99"))) + 1;
      CreaRegistre(db, kTable,
                   {QStringLiteral("IDParamAplicT99"), QStringLiteral("NombreParametroT99"),
                    QStringLiteral("DescrParametroT99"), kFieldName, valueField},
                   {id, name, description, valueField, AsTypeValue(value, type)});
      return;
    }
    query->Edit();
    // The description is overwritten on every declaration of an existing row.
    query->FieldByName(QStringLiteral("DescrParametroT99")).SetValue(description);
    // Codes 3 and 4 share one field: the type changes only when the field does, so a
    // date declared again keeps its value.
    const QString storedField = query->FieldByName(kFieldName).AsString();
    // The field names are compared without regard to case. When they match, the stored value is
    // left alone, so a declared default never replaces a value already kept in the same column.
    if (storedField.compare(valueField, Qt::CaseInsensitive) != 0) {
      query->FieldByName(kFieldName).SetValue(valueField);
      query->FieldByName(valueField).SetValue(AsTypeValue(value, type));
    }
    try {
      query->Post();
    } catch (...) {
      if (query->Modifying()) query->Cancel();
      throw;
    }
  } catch (const Exception&) {
    // A damaged or missing table must not stop the program from starting.
  }
}

void TParametrosApp::RegisterDeclaration(TDeclaration procedure) {
  std::vector<TDeclaration>& declarations = Declarations();
  // A null pointer is ignored, and a procedure already in the list is not added again, so each
  // runs once per notification.
  if (!procedure) return;
  if (std::find(declarations.begin(), declarations.end(), procedure) == declarations.end()) {
    declarations.push_back(procedure);
  }
}

void TParametrosApp::UnregisterDeclaration(TDeclaration procedure) {
  std::vector<TDeclaration>& declarations = Declarations();
  // Removes every occurrence; a procedure not in the list leaves it unchanged.
  declarations.erase(std::remove(declarations.begin(), declarations.end(), procedure), declarations.end());
}

bool TParametrosApp::HasParametersTable() const {
  try {
    auto query = m_db.GetTSQLDataSet(
        QStringLiteral("SELECT IDParamAplicT99 FROM T99ParametrosAplicacion WHERE IDParamAplicT99 = 0"));
    query->Open();
    return true;
  } catch (const Exception&) {
    return false;
  }
}

void TParametrosApp::NotifyParametersChanged() {
  // Returns without doing anything when the connection is closed or the table is missing.
  if (!m_db.IsOpen() || !HasParametersTable()) return;
  // A copy: a procedure may register or unregister others while the list runs.
  const std::vector<TDeclaration> procedures = Declarations();
  for (TDeclaration procedure : procedures) procedure(*this);
}

TParametrosApp& ParametrosApp(TDataBaseZUL& db) { return db.Attached<TParametrosApp>(); }
