// Fuzz target of the report definition reader: the input read as a definition and,
// when it is one, laid out over a few records whose fields are of every kind (texts,
// amounts, dates, yes/no, numbers, nulls), so that field references, masks, report
// functions and print conditions all run. Reading and laying out may fail only with
// our errors.
#include <QDateTime>
#include <QVariantMap>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Variants.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportDefinition.h"
#include "reports/ReportLayout.h"

namespace {

QVariantMap Fields(int row) {
  return {
      {QStringLiteral("NombreT15"), QStringLiteral("Familia Pérez Núñez %1").arg(row)},
      {QStringLiteral("NombreT01"), QStringLiteral("Íñigo")},
      {QStringLiteral("ImporteTotalT15"), Var::FromCurrency(Currency::FromRaw(-1234500 * row))},
      {QStringLiteral("ImporteBaseT16"), Var::FromCurrency(Currency::FromRaw(10000005000))},
      {QStringLiteral("FechaT15"), QDateTime(QDate(2026, 9, 30), QTime(10, 30))},
      {QStringLiteral("ActivoT01"), row % 2 == 0},
      {QStringLiteral("CodigoT01"), row},
      {QStringLiteral("TPCIvaT16"), 21.5},
      {QStringLiteral("IBANT15"), QStringLiteral("ES91 2100 0418 4502 0005 1332")},
      {QStringLiteral("SerieT15"), QString()},
      {QStringLiteral("Linea01T15"), QVariant()},
  };
}

// Three records of four detail rows each.
TReportSource Records() {
  auto row = std::make_shared<int>(0);
  return [row](TReportRecord& record) {
    if (*row >= 3) return false;
    record.master = Fields(++*row);
    record.details.clear();
    for (int d = 0; d < 4; ++d) record.details.push_back(Fields(10 * *row + d));
    return true;
  };
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  try {
    const TReportDefinition report = ValidReportDefinition(bytes);
    const std::vector<TReportPage> pages = LayoutReport(report, Records());
    (void)pages;
  } catch (const Exception&) {
  }
  return 0;
}
