#pragma once
// The reports a program can print, by number: the built-in ones shipped with the
// programs and the definitions kept in the resource store (kinds 101 invoice, 102
// receipt, 103 to 199 lists). A resource with a built-in's number replaces it.

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

class TRecursosZUL;

inline constexpr int kReportKindInvoice = 101;
inline constexpr int kReportKindReceipt = 102;
inline constexpr int kBuiltInInvoiceReport = 101;  // the built-in invoice's number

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
