#pragma once
// The texts of a report's items: field references "[Campo]" and "[Campo:máscara]",
// report functions "[@Funcion]" and "[@Funcion:argumento]", and the print
// conditions of bands and items. A name is looked up in the detail row, the master
// row, the report's constants and the company data ("EmpresaNombre"...), in that order.

#include <QString>
#include <QVariantMap>
#include <functional>

#include "platform/core/CurrencyMask.h"

struct TReportDefinition;

// What the program hands the engine for the texts of its reports.
struct TReportSettings {
  // Amounts that carry no mask of their own (the program's currency settings).
  QString currencyMask = QString::fromLatin1(kDefaultCurrencyMask);
  // The SEPA creditor identifier made from its business code and presenter's tax
  // identifier, for a payment method that stores none; without it such a payment
  // method prints no identifier.
  std::function<QString(const QString& suffix, const QString& taxId)> creditorId;
};

struct TReportScope {
  const TReportDefinition* report = nullptr;
  const QVariantMap* master = nullptr;
  const QVariantMap* detail = nullptr;
  const TReportSettings* settings = nullptr;  // none: the defaults
  // The value of a name (null when unknown or null).
  QVariant Value(const QString& name) const;
};

// The page numbers are written after the layout: the layout leaves these marks.
inline constexpr QChar kPageMark = QChar(0xE000);       // [Pagina]: page within the record (or report)
inline constexpr QChar kPageCountMark = QChar(0xE001);  // [Paginas]

// A value as text: amounts through the mask ("#,##0.00 €") or the settings' currency
// mask, dates through a date mask ("dd/mm/yyyy", the default) and numbers with the
// decimal comma.
QString FormatReportValue(const QVariant& value, const QString& mask, const TReportSettings& settings = {});
QString ExpandReportText(const QString& text, const TReportScope& scope);

// Conditions: "Campo" (not null, not empty, not false, not zero), "?Campo" (not null),
// "!condición" (the opposite),
// "Campo=valor" and "Campo<>valor" (numbers compared as numbers). Empty: true.
bool ReportCondition(const QString& condition, const TReportScope& scope);

// Report functions, by name: the built-in ones are "CuentaOculta:Campo" (an account
// number with all but its last four characters hidden) and
// "IdentificadorAcreedor" (the payment method's creditor identifier, or the one the
// settings make from its suffix and presenter NIF). Registering a name again replaces it.
using TReportFunction = std::function<QString(const TReportScope&, const QString& argument)>;
void RegisterReportFunction(const QString& name, TReportFunction function);
void UnregisterReportFunction(const QString& name);
