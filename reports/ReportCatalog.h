#pragma once
// The reports a program can print, by number: the built-in ones shipped with the
// programs and the definitions kept in the resource store (kinds 101 invoice, 102
// receipt, 103 to 199 lists). A resource with a built-in's number replaces it.

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

class TRecursosZUL;
struct TReportDefinition;

inline constexpr int kReportKindInvoice = 101;
inline constexpr int kReportKindReceipt = 102;
inline constexpr int kReportKindLast = 199;
// The built-in reports' numbers.
inline constexpr int kBuiltInInvoiceReport = 101;
inline constexpr int kBuiltInReceiptReport = 102;
inline constexpr int kBuiltInInvoiceListReport = 103;
inline constexpr int kBuiltInStudentListReport = 104;
// One page per enrolment of a report card (condition "IDBoletinNotasT25=card").
inline constexpr int kBuiltInReportCardReport = 105;
// One page per settlement with its lines (condition on "IDLiquidacionCabT27").
inline constexpr int kBuiltInSettlementReport = 106;
// The table of the invoices list (data object 208), whose reports print invoices.
inline constexpr char kInvoicesDataObject[] = "T15FacturasCab";

struct TReportEntry {
  int id = 0;
  int kind = 0;
  QString dataObject;
  QString name;
  QByteArray definition;  // the JSON text
  bool builtIn = false;
};

// Every report in number order; resources that do not hold a valid definition are left out.
QList<TReportEntry> ListReports(const TRecursosZUL& resources);
std::optional<TReportEntry> FindReport(const TRecursosZUL& resources, int id);
// The invoice and receipt formats (kinds 101 and 102 over the invoices), in number order.
QList<TReportEntry> InvoiceFormats(const TRecursosZUL& resources);
// A definition as the catalogue takes it: well formed, of a report kind (101 to 199)
// and named. Raises Exception with a Spanish message otherwise.
TReportDefinition ValidReportDefinition(const QByteArray& json);
