/*
 * Turns report texts into printed text and decides print conditions. ExpandReportText scans for
 * bracketed references and sends each one to a registered or built-in function, to a page mark, or
 * to TReportScope::Value followed by FormatReportValue. ReportCondition resolves names through the
 * same Value lookup. Functions registered at run time live in one process-wide map, which
 * CallFunction consults before the built-in names.
 */
#include "reports/ReportText.h"

#include <QDateTime>
#include <map>
#include <optional>

#include "platform/core/ProcessSlots.h"
#include "platform/core/Variants.h"
#include "platform/zul/TParametres.h"
#include "reports/ReportDefinition.h"

namespace {

// The map is a function-local static, so it is built on first use. That makes registration safe
// even from other static initialisers.
std::map<QString, TReportFunction>& Functions() {
  static std::map<QString, TReportFunction> functions;
  static const ProcessSlots::Registration slot{ProcessSlots::ValueSlot("Reports.Functions", functions)};
  return functions;
}

QString Text(const QVariant& v) { return Var::IsNullOrEmpty(v) ? QString() : v.toString(); }

// Spaces are removed first. Every character except the last four becomes '*', then a space goes in
// every four characters counting from the right: "123456789012" gives "**** **** 9012" and
// "123456" gives "** 3456". An empty or null field gives an empty text.
QString MaskedAccount(const TReportScope& scope, const QString& field) {
  const QString account = Text(scope.Value(field)).remove(QLatin1Char(' '));
  if (account.isEmpty()) return QString();
  QString masked = QString(qMax(0, account.size() - 4), QLatin1Char('*')) + account.right(4);
  for (int i = masked.size() - 4; i > 0; i -= 4) masked.insert(i, QLatin1Char(' '));
  return masked;
}

const TReportSettings& SettingsOf(const TReportScope& scope) {
  static const TReportSettings defaults;
  return scope.settings ? *scope.settings : defaults;
}

// A stored creditor identifier wins. Otherwise one is built by the settings' function from the
// suffix and the presenter's NIF; with no NIF or no function the result is empty.
QString CreditorId(const TReportScope& scope) {
  const QString id = Text(scope.Value(QStringLiteral("AcreedorIdentificadorT17"))).trimmed();
  if (!id.isEmpty()) return id;
  const QString nif = Text(scope.Value(QStringLiteral("NIFPresentadorT17"))).trimmed();
  const auto& make = SettingsOf(scope).creditorId;
  if (nif.isEmpty() || !make) return QString();
  return make(Text(scope.Value(QStringLiteral("SufijoT17"))), nif);
}

// A registered function with the same name takes precedence over a built-in. An unknown name
// prints as "[@Name?]", so the mistake shows on the page.
QString CallFunction(const QString& name, const QString& argument, const TReportScope& scope) {
  const auto it = Functions().find(name);
  if (it != Functions().end()) return it->second(scope, argument);
  if (name == QLatin1String("CuentaOculta")) return MaskedAccount(scope, argument);
  if (name == QLatin1String("IdentificadorAcreedor")) return CreditorId(scope);
  return QStringLiteral("[@%1?]").arg(name);
}

bool IsNumber(const QVariant& v) {
  switch (Var::Kind(v)) {
    case VariantKind::Currency:
    case VariantKind::Double:
    case VariantKind::Single:
    case VariantKind::Integer:
    case VariantKind::Int64:
    case VariantKind::SmallInt:
    case VariantKind::Byte:
    case VariantKind::ShortInt:
    case VariantKind::Word:
    case VariantKind::LongWord:
    case VariantKind::UInt64:
      return true;
    default:
      return false;
  }
}

}  // namespace

// The first match wins: detail row, then master row, then the report's constants in list order.
// Only after those does a name beginning with "Empresa" read the parameter "PRMA" + name.
QVariant TReportScope::Value(const QString& name) const {
  for (const QVariantMap* row : {detail, master}) {
    if (row) {
      const auto it = row->constFind(name);
      if (it != row->constEnd()) return *it;
    }
  }
  if (report) {
    for (const auto& [key, value] : report->constants) {
      if (key == name) return value;
    }
  }
  if (name.startsWith(QLatin1String("Empresa"))) {
    return Parametres().AsString(QStringLiteral("PRMA") + name);
  }
  return QVariant();
}

QString FormatReportValue(const QVariant& value, const QString& mask, const TReportSettings& settings) {
  if (Var::IsNullOrEmpty(value)) return QString();
  if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate) {
    // Turning "mm" into "MM" makes the usual "dd/mm/yyyy" ask Qt for the month, so a lower-case
    // "mm" in a mask always means month here.
    QString qtMask = mask.isEmpty() ? QStringLiteral("dd/MM/yyyy") : mask;
    qtMask.replace(QLatin1String("mm"), QLatin1String("MM"));
    return value.toDateTime().toString(qtMask);
  }
  if (value.typeId() == QMetaType::Bool) return value.toBool() ? QStringLiteral("Sí") : QStringLiteral("No");
  if (IsNumber(value)) {
    const Currency amount = Var::ToCurrency(value);
    if (!mask.isEmpty()) return FormatCurrencyMask(amount, mask);
    // Without a mask, only Currency values take the settings' currency mask. Other numbers print
    // with up to four decimals through "0.####".
    if (Var::Kind(value) == VariantKind::Currency) {
      const QString& own = settings.currencyMask;
      return FormatCurrencyMask(amount, own.isEmpty() ? QString::fromLatin1(kDefaultCurrencyMask) : own);
    }
    return FormatCurrencyMask(amount, QStringLiteral("0.####"));
  }
  return value.toString();
}

QString ExpandReportText(const QString& text, const TReportScope& scope) {
  QString out;
  out.reserve(text.size());
  int i = 0;
  while (i < text.size()) {
    const int open = text.indexOf(QLatin1Char('['), i);
    // A '[' with no later ']' ends the scan, and the rest of the text is copied unchanged.
    const int close = open < 0 ? -1 : text.indexOf(QLatin1Char(']'), open);
    if (close < 0) {
      out += QStringView(text).mid(i);
      break;
    }
    out += QStringView(text).mid(i, open - i);
    const QString ref = text.mid(open + 1, close - open - 1);
    // Only the first colon splits name from argument, so the mask may contain colons:
    // "[Importe:#,##0.00]" looks up "Importe" with the mask "#,##0.00".
    const int colon = ref.indexOf(QLatin1Char(':'));
    const QString name = colon < 0 ? ref : ref.left(colon);
    const QString arg = colon < 0 ? QString() : ref.mid(colon + 1);
    if (name.startsWith(QLatin1Char('@'))) {
      out += CallFunction(name.mid(1), arg, scope);
    } else if (name == QLatin1String("Pagina")) {
      out += kPageMark;
    } else if (name == QLatin1String("Paginas")) {
      out += kPageCountMark;
    } else {
      out += FormatReportValue(scope.Value(name), arg, SettingsOf(scope));
    }
    i = close + 1;
  }
  return out;
}

bool ReportCondition(const QString& condition, const TReportScope& scope) {
  if (condition.isEmpty()) return true;
  // The '!' is stripped and the rest evaluated again, so "!!Campo" means the same as "Campo".
  if (condition.startsWith(QLatin1Char('!'))) return !ReportCondition(condition.mid(1), scope);
  const int ne = condition.indexOf(QLatin1String("<>"));
  const int eq = condition.indexOf(QLatin1Char('='));
  // This test runs before any comparison, so everything after '?' is taken as a field name, even
  // if it holds '='.
  if (condition.startsWith(QLatin1Char('?'))) return !Var::IsNullOrEmpty(scope.Value(condition.mid(1)));
  if (ne < 0 && eq < 0) {
    const QVariant v = scope.Value(condition);
    if (Var::IsNullOrEmpty(v)) return false;
    if (v.typeId() == QMetaType::Bool) return v.toBool();
    if (v.typeId() == QMetaType::QString) return !v.toString().isEmpty();
    // A value that is not a number, text or bool, such as a date, counts as true whenever it is
    // not null.
    return !IsNumber(v) || !Var::ToCurrency(v).IsZero();
  }
  // "<>" is searched first and wins over '='. For "Curso <> 2" the field "Curso" is compared with
  // "2" and the result is inverted.
  const int at = ne >= 0 ? ne : eq;
  const QVariant v = scope.Value(condition.left(at).trimmed());
  const QString wanted = condition.mid(at + (ne >= 0 ? 2 : 1)).trimmed();
  bool same = false;
  if (IsNumber(v)) {
    // When the wanted text does not parse as an amount, the values are never equal, so "<>" yields
    // true.
    const std::optional<Currency> w = Currency::TryParse(wanted);
    same = w && *w == Var::ToCurrency(v);
  } else {
    same = Text(v) == wanted;
  }
  return ne >= 0 ? !same : same;
}

void RegisterReportFunction(const QString& name, TReportFunction function) {
  Functions()[name] = std::move(function);
}

void UnregisterReportFunction(const QString& name) { Functions().erase(name); }
