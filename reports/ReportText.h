#pragma once
// The texts of a report's items: field references "[Campo]" and "[Campo:máscara]",
// report functions "[@Funcion]" and "[@Funcion:argumento]", and the print
// conditions of bands and items. A name is looked up in the detail row, the master
// row, the report's constants and the company data ("EmpresaNombre"...), in that order.

#include <QString>
#include <QVariantMap>
#include <functional>

struct TReportDefinition;

struct TReportScope {
  const TReportDefinition* report = nullptr;
  const QVariantMap* master = nullptr;
  const QVariantMap* detail = nullptr;
  // The value of a name (null when unknown or null).
  QVariant Value(const QString& name) const;
};

// The page numbers are written after the layout: the layout leaves these marks.
inline constexpr QChar kPageMark = QChar(0xE000);       // [Pagina]: page within the record (or report)
inline constexpr QChar kPageCountMark = QChar(0xE001);  // [Paginas]

// A value as text: amounts through the mask ("#,##0.00 €") or the program's currency
// text, dates through a date mask ("dd/mm/yyyy", the default) and numbers with the
// decimal comma.
QString FormatReportValue(const QVariant& value, const QString& mask);
QString ExpandReportText(const QString& text, const TReportScope& scope);

// Conditions: "Campo" (not null, not empty, not false, not zero), "?Campo" (not null),
// "!condición" (the opposite),
// "Campo=valor" and "Campo<>valor" (numbers compared as numbers). Empty: true.
bool ReportCondition(const QString& condition, const TReportScope& scope);

// Report functions, by name: the built-in ones are "CuentaOculta:Campo" (an account
// number with all but its last four characters hidden) and
// "IdentificadorAcreedor" (the payment method's creditor identifier, or the one made
// from its suffix and presenter NIF). Registering a name again replaces it.
using TReportFunction = std::function<QString(const TReportScope&, const QString& argument)>;
void RegisterReportFunction(const QString& name, TReportFunction function);
void UnregisterReportFunction(const QString& name);
