/*
 * Collects report definitions from the built-in JSON files in resources and from the stored
 * resources of a report kind, merged by id so that a stored one replaces the built-in with the
 * same id. Each definition is parsed and validated, and one that fails is dropped without notice.
 * FindReport and InvoiceFormats filter the full list, which is rebuilt on every call.
 */
#include "reports/ReportCatalog.h"

#include <QFile>
#include <map>
#include <utility>

#include "platform/core/Exceptions.h"
#include "platform/zul/TRecursosZUL.h"
#include "reports/ReportDefinition.h"

namespace {

bool IsReportKind(int kind) { return kind >= kReportKindInvoice && kind <= kReportKindLast; }

const std::pair<int, const char*> kBuiltIns[] = {
    {kBuiltInInvoiceReport, "Factura.json"},
    {kBuiltInReceiptReport, "Recibo.json"},
    {kBuiltInInvoiceListReport, "ListadoFacturas.json"},
    {kBuiltInStudentListReport, "ListadoAlumnos.json"},
    {kBuiltInReportCardReport, "BoletinNotas.json"},
    {kBuiltInSettlementReport, "Liquidacion.json"},
};

std::optional<TReportEntry> Entry(int id, const QByteArray& json, bool builtIn) {
  try {
    const TReportDefinition d = ValidReportDefinition(json);
    return TReportEntry{id, d.kind, d.dataObject, d.name, json, builtIn};
  } catch (const Exception&) {
    return std::nullopt;
  }
}

QByteArray BuiltIn(const char* file) {
  QFile f(QStringLiteral(":/reports/") + QLatin1String(file));
  // A file that cannot be opened gives an empty array here, which is left to Entry's validation.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

QList<TReportEntry> ListReports(const TRecursosZUL& resources) {
  // The embedded definitions need their resource registered from the static library.
  Q_INIT_RESOURCE(reports);
  // The map keeps ids sorted, so the list comes out in ascending id order, and a later entry
  // replaces an earlier one with the same id.
  std::map<int, TReportEntry> byId;
  for (const auto& [id, file] : kBuiltIns) {
    if (auto e = Entry(id, BuiltIn(file), true)) byId[e->id] = *e;
  }
  for (int i = 0; i < resources.Count(); ++i) {
    const TRecursoZUL& r = resources.Item(i);
    if (!IsReportKind(r.kind)) continue;
    if (auto e = Entry(r.id, r.data, false)) {
      // The stored resource's kind always wins, and its name wins unless it is empty.
      e->kind = r.kind;
      if (!r.name.isEmpty()) e->name = r.name;
      byId[r.id] = *e;
    }
  }
  QList<TReportEntry> list;
  for (auto& [id, entry] : byId) list.append(entry);
  return list;
}

std::optional<TReportEntry> FindReport(const TRecursosZUL& resources, int id) {
  for (const TReportEntry& e : ListReports(resources)) {
    if (e.id == id) return e;
  }
  return std::nullopt;
}

QList<TReportEntry> InvoiceFormats(const TRecursosZUL& resources) {
  QList<TReportEntry> formats;
  for (const TReportEntry& e : ListReports(resources)) {
    if ((e.kind == kReportKindInvoice || e.kind == kReportKindReceipt) &&
        e.dataObject == QLatin1String(kInvoicesDataObject))
      formats.append(e);
  }
  return formats;
}

TReportDefinition ValidReportDefinition(const QByteArray& json) {
  TReportDefinition d = TReportDefinition::FromJson(json);
  // The kind must lie from the invoice kind to the last kind inclusive, and the name may not be
  // blank after trimming.
  if (!IsReportKind(d.kind)) {
    throw Exception(QStringLiteral("El tipo de informe %1 no es válido (de %2 a %3)")
                        .arg(d.kind)
                        .arg(kReportKindInvoice)
                        .arg(kReportKindLast));
  }
  if (d.name.trimmed().isEmpty()) throw Exception(QStringLiteral("El informe no tiene nombre"));
  return d;
}
