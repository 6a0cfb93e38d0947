/*
 * Registers the data rules for settlement headers and lines. Deleting a header cascades through
 * DeletionCascades. Posting a line computes its amount before the post and the header total after
 * it. Deleting a line computes again the total of the header remembered before the deletion.
 * Editing the price or the units computes the line amount at once.
 */
#include "domain/settlements/SettlementRules.h"

#include "domain/dispatch/DataChangeGuard.h"
#include "domain/dispatch/DataObjects.h"
#include "domain/dispatch/DisabledControls.h"
#include "domain/dispatch/EventRules.h"
#include "domain/dispatch/RecordChecks.h"
#include "domain/dispatch/RuleDataBase.h"
#include "domain/records/DeletionCascades.h"
#include "domain/settlements/Settlements.h"
#include "platform/core/ProcessSlots.h"
#include "platform/zul/TDataSource.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"

namespace SettlementRules {

namespace {

// The settlement of the line being deleted, from BEFOREDELETE to AFTERDELETE.
int& RememberedSettlement() {
  // A single value shared by all line datasets. BeforeDelete stores it while the line's fields can
  // still be read, and AfterDelete uses it.
  static int settlement = 0;
  static const ProcessSlots::Registration slot{ProcessSlots::ValueSlot("SettlementRules", settlement)};
  return settlement;
}

TField& F(TSQLDataSet& dataSet, const char* name) { return dataSet.FieldByName(QString::fromLatin1(name)); }

int Settlement(TSQLDataSet& dataSet) {
  const TField& header = F(dataSet, "IDLiquidacionCabT28");
  // A line with no header gives 0.
  return header.IsNull() ? 0 : header.AsInteger();
}

void ImporteLinea(TSQLDataSet& dataSet) {
  // The rule works only while the row is being edited, and never inside another guarded change.
  // While the hold lives, any further call to this function returns at once.
  if (!dataSet.Modifying() || DataChangeGuard::Active()) return;
  const DataChangeGuard::Hold guard;
  const TDisabledControls held(dataSet);
  const Currency amount = Settlements::ImporteLinea(F(dataSet, "PrecioUnitarioT28").AsCurrency(),
                                                    F(dataSet, "UnidadesT28").AsCurrency());
  F(dataSet, "ImporteLineaT28").SetValue(QVariant::fromValue(amount));
}

bool Is(const TField* field, const char* name) {
  // A null field is never a match, and field names are compared ignoring case.
  return field != nullptr && field->FieldName().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

}  // namespace

void RegisterRules() {
  using E = TDataSetEvent;
  EventRules::Register(E::BeforeDelete, DataObjects::kLiquidaciones, QStringLiteral("EliminaLiquidacion"),
                       [](TSQLDataSet& dataSet, int) {
                         // Deleting a header, like totalling after a post, requires an open
                         // transaction on the dataset's database.
                         RecordChecks::ExigeTransaccion(RuleDataBase::Of(dataSet));
                         DeletionCascades::EliminaLiquidacion(
                             RuleDataBase::Of(dataSet), F(dataSet, "IDLiquidacionCabT27").AsInteger(), false);
                       });
  const int lines = DataObjects::kLineasLiquidacion;
  EventRules::Register(E::BeforePost, lines, QStringLiteral("ImporteLinea"),
                       [](TSQLDataSet& dataSet, int) { ImporteLinea(dataSet); });
  EventRules::Register(E::AfterPost, lines, QStringLiteral("TotalLiquidacion"),
                       [](TSQLDataSet& dataSet, int) {
                         RecordChecks::ExigeTransaccion(RuleDataBase::Of(dataSet));
                         Settlements::TotalLiquidacion(RuleDataBase::Of(dataSet), Settlement(dataSet));
                       });
  EventRules::Register(E::BeforeDelete, lines, QStringLiteral("RecuerdaLiquidacion"),
                       [](TSQLDataSet& dataSet, int) { RememberedSettlement() = Settlement(dataSet); });
  EventRules::Register(E::AfterDelete, lines, QStringLiteral("TotalLiquidacion"),
                       [](TSQLDataSet& dataSet, int) {
                         Settlements::TotalLiquidacion(RuleDataBase::Of(dataSet), RememberedSettlement());
                       });
  EventRules::RegisterDataChange(
      lines, QStringLiteral("ImporteLinea"), [](TDataSource& source, TField* field, int) {
        TSQLDataSet* dataSet = source.DataSet();
        // Only changes to the price or the units trigger the amount; other fields, or a source
        // with no dataset, are ignored.
        if (dataSet != nullptr && (Is(field, "PrecioUnitarioT28") || Is(field, "UnidadesT28")))
          ImporteLinea(*dataSet);
      });
}

}  // namespace SettlementRules
