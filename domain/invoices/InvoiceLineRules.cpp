/*
 * Implements and registers the event rules of the invoice lines' data object. Before a line is
 * edited, posted or deleted, its invoice must be changeable. After a post or a delete, the
 * header's totals are recalculated; for a delete this uses the invoice remembered in BEFOREDELETE,
 * because the line is gone by then. An edit of an amount field recomputes the other amounts
 * through InvoiceLineAmounts. A process-wide guard keeps the rule's own writes from setting it off
 * again. A change without a field refreshes which fields and which unlink button are enabled.
 */
#include "domain/invoices/InvoiceLineRules.h"

#include <QString>
#include <QStringList>

#include "domain/concepts/VatRates.h"
#include "domain/dispatch/DataObjects.h"
#include "domain/dispatch/DisabledControls.h"
#include "domain/dispatch/EventRules.h"
#include "domain/dispatch/FormControls.h"
#include "domain/dispatch/RecordChecks.h"
#include "domain/dispatch/RuleDataBase.h"
#include "domain/invoices/InvoiceLineAmounts.h"
#include "domain/invoices/InvoiceState.h"
#include "domain/invoices/InvoiceTotals.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ProcessSlots.h"
#include "platform/zul/TDataSource.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/TZULForm.h"

namespace InvoiceLineRules {

namespace {

// A single instance for the process, held by the static in State and shared by every line rule
// call.
struct TLineState {
  int rememberedInvoice = 0;  // from a line's BEFOREDELETE to its AFTERDELETE
  bool guard = false;         // the amounts are being written by the rule itself
};

TLineState& State() {
  static TLineState state;
  static const ProcessSlots::Registration slot{ProcessSlots::ValueSlot("InvoiceLineRules", state)};
  return state;
}

TField& F(TSQLDataSet& dataSet, const char* name) { return dataSet.FieldByName(QString::fromLatin1(name)); }

// A line whose invoice key is null gives 0.
int Invoice(TSQLDataSet& dataSet) {
  const TField& invoice = F(dataSet, "IDFacturaCabT16");
  return invoice.IsNull() ? 0 : invoice.AsInteger();
}

bool Is(const TField& field, const char* name) {
  return field.FieldName().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// An edit of the price, base, units, discount or rate derives the base and the total from the
// price. An edit of the total derives the base and the price from it, and any other field leaves
// the amounts alone. A typed base counts as a price-side edit, so it is overwritten by units ×
// price × the share left after the discount.
void RecalculateAmounts(TSQLDataSet& dataSet, const TField& changed) {
  const bool fromPrice = Is(changed, "ImporteBaseT16") || Is(changed, "BaseImponibleT16") ||
                         Is(changed, "UnidadesT16") || Is(changed, "TPCDtoT16") || Is(changed, "TPCIvaT16");
  if (!fromPrice && !Is(changed, "ImporteIvaIncluidoT16")) return;
  TLineState& state = State();
  // The guard is needed because each SetValue below raises DataChange again. The Release
  // destructor clears it even when a write throws.
  state.guard = true;
  struct Release {
    ~Release() { State().guard = false; }
  } release;
  const TDisabledControls held(dataSet);
  InvoiceLineAmounts a;
  a.p = F(dataSet, "ImporteBaseT16").AsCurrency();
  a.u = F(dataSet, "UnidadesT16").AsCurrency();
  a.d = F(dataSet, "TPCDtoT16").AsCurrency();
  a.v = F(dataSet, "TPCIvaT16").AsCurrency();
  a.bi = F(dataSet, "BaseImponibleT16").AsCurrency();
  a.t = F(dataSet, "ImporteIvaIncluidoT16").AsCurrency();
  if (fromPrice)
    a.LineaDesdePrecio();
  else
    a.LineaDesdeTotal();
  // All three are written, even the field just typed, which may come back rounded; units, discount
  // and rate are never written here.
  F(dataSet, "ImporteBaseT16").SetValue(QVariant::fromValue(a.p));
  F(dataSet, "BaseImponibleT16").SetValue(QVariant::fromValue(a.bi));
  F(dataSet, "ImporteIvaIncluidoT16").SetValue(QVariant::fromValue(a.t));
}

// Nothing is done when the form has no data panel. The descriptive group's last argument is true
// only on a line without an enrolment, and the amount group always gets true.
void HabilitaCamposDescriptivos(TSQLDataSet& dataSet, TZULForm& form) {
  TZULControl* panel = FormControls::DataPanel(form);
  if (panel == nullptr) return;
  const QStringList descriptive = {QStringLiteral("CodigoCentroT16"), QStringLiteral("NombreCentroT16"),
                                   QStringLiteral("CodigoCursoT16"),  QStringLiteral("DescrCursoT16"),
                                   QStringLiteral("CodigoGrupoT16"),  QStringLiteral("DescrGrupoT16"),
                                   QStringLiteral("NMatriculaT16"),   QStringLiteral("NombreAlumnoT16")};
  const QStringList amounts = {QStringLiteral("CodConceptoT16"),
                               QStringLiteral("DescConceptoT16"),
                               QStringLiteral("BaseImponibleT16"),
                               QStringLiteral("ImporteBaseT16"),
                               QStringLiteral("ImporteIvaIncluidoT16"),
                               QStringLiteral("TPCDtoT16"),
                               QStringLiteral("TPCIvaT16"),
                               QStringLiteral("UnidadesT16")};
  FormControls::HabilitaCampos(panel, descriptive, false, F(dataSet, "IDMatriculaT16").IsNull());
  FormControls::HabilitaCampos(panel, amounts, false, true);
}

// Nothing happens without a form or without the button on it.
void BotonQuitarEnlace(TSQLDataSet& dataSet, TZULForm* form) {
  if (form == nullptr) return;
  if (TZULControl* button = form->FindControl(QStringLiteral("ZULsbQuitarEnlaceConcepto")))
    button->SetEnabled(!dataSet.Modifying() && !F(dataSet, "IDConceptoMatriculaT16").IsNull());
}

}  // namespace

void AntesDeEditar(TSQLDataSet& dataSet) {
  // A line whose invoice key is null is checked as invoice 0.
  ExigeFacturaModificable(RuleDataBase::Of(dataSet), Invoice(dataSet));
}

// Units, discount and price are always reset; the rate is filled with the default only when the
// new line has none yet.
void AfterInsert(TSQLDataSet& dataSet) {
  const TDisabledControls held(dataSet);
  F(dataSet, "UnidadesT16").SetValue(QVariant::fromValue(Currency::FromInt(1)));
  F(dataSet, "TPCDtoT16").SetValue(QVariant::fromValue(Currency()));
  F(dataSet, "ImporteBaseT16").SetValue(QVariant::fromValue(Currency()));
  if (F(dataSet, "TPCIvaT16").IsNull())
    F(dataSet, "TPCIvaT16").SetValue(QVariant::fromValue(IVAPorDefecto()));
}

// The checks run in this order: a transaction must be open, the line must name its invoice, the
// invoice must be changeable, and the rate must be valid. The null test comes before Invoice() so
// that a missing invoice is not taken as invoice 0.
void BeforePost(TSQLDataSet& dataSet) {
  TDataBaseZUL& db = RuleDataBase::Of(dataSet);
  RecordChecks::ExigeTransaccion(RuleDataBase::Of(dataSet));
  if (F(dataSet, "IDFacturaCabT16").IsNull())
    throw Exception(QStringLiteral("No se puede determinar la factura a la que pertenece"));
  ExigeFacturaModificable(db, Invoice(dataSet));
  ExigeIVAValido(db, F(dataSet, "TPCIvaT16").Value());
}

void AfterPost(TSQLDataSet& dataSet) {
  TDataBaseZUL& db = RuleDataBase::Of(dataSet);
  RecordChecks::ExigeTransaccion(RuleDataBase::Of(dataSet));
  // The header's totals are rewritten inside the same transaction as the line just saved.
  InvoiceTotals::RecalculaFactura(db, Invoice(dataSet));
}

void BeforeDelete(TSQLDataSet& dataSet) {
  TDataBaseZUL& db = RuleDataBase::Of(dataSet);
  ExigeFacturaModificable(db, Invoice(dataSet));
  // Kept for AfterDelete, which can no longer read the deleted line's fields.
  State().rememberedInvoice = Invoice(dataSet);
}

void AfterDelete(TSQLDataSet& dataSet) {
  InvoiceTotals::RecalculaFactura(RuleDataBase::Of(dataSet), State().rememberedInvoice);
}

void StateChanged(TSQLDataSet& dataSet) { BotonQuitarEnlace(dataSet, FormControls::FormOf(&dataSet)); }

void DataChange(TSQLDataSet& dataSet, const TField* changed, TZULForm* form) {
  // A notification without a field only refreshes enabled states; amounts are recalculated only
  // while the data set is being modified, and not during the rule's own writes.
  if (changed == nullptr) {
    if (form != nullptr) HabilitaCamposDescriptivos(dataSet, *form);
    BotonQuitarEnlace(dataSet, form);
    return;
  }
  if (dataSet.Modifying() && !State().guard) RecalculateAmounts(dataSet, *changed);
}

void RegisterRules() {
  using E = TDataSetEvent;
  const int id = DataObjects::kLineasFactura;
  // Wraps a one-argument body in the two-argument handler the registry takes, dropping the int.
  const auto rule = [](void (*body)(TSQLDataSet&)) {
    return [body](TSQLDataSet& dataSet, int) { body(dataSet); };
  };
  EventRules::Register(E::BeforeEdit, id, QStringLiteral("LineaModificable"), rule(&AntesDeEditar));
  EventRules::Register(E::AfterInsert, id, QStringLiteral("LineaNueva"), rule(&AfterInsert));
  EventRules::Register(E::BeforePost, id, QStringLiteral("LineaValida"), rule(&BeforePost));
  EventRules::Register(E::AfterPost, id, QStringLiteral("RecalculaFactura"), rule(&AfterPost));
  EventRules::Register(E::BeforeDelete, id, QStringLiteral("LineaBorrable"), rule(&BeforeDelete));
  EventRules::Register(E::AfterDelete, id, QStringLiteral("RecalculaFactura"), rule(&AfterDelete));
  EventRules::Register(E::StateChange, id, QStringLiteral("BotonQuitarEnlace"), rule(&StateChanged));
  EventRules::RegisterDataChange(id, QStringLiteral("ImportesLinea"),
                                 [](TDataSource& source, TField* field, int) {
                                   if (TSQLDataSet* dataSet = source.DataSet())
                                     DataChange(*dataSet, field, FormControls::FormOf(&source));
                                 });
}

}  // namespace InvoiceLineRules
