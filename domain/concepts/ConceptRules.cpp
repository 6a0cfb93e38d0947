/*
 * Guards and side effects of the enrolment-concept records (data object kConceptosMatricula),
 * which the event dispatcher runs once RegisterRules has hooked them up. Each handler reads its
 * dataset's fields by name through F and Key, and refuses an operation by throwing an Exception
 * through Fail. Editing and deleting first demand that the owning course, group and enrolment are
 * active. Posting also checks the self-link, VAT, owner, month flags and tariff centre, and a
 * posted concept without an enrolment is then applied to, or refreshed in, its inherited copies.
 * The form's duplicate button is wired when the form is created and is enabled only while the
 * dataset is not being modified.
 */
#include "domain/concepts/ConceptRules.h"

#include <QString>

#include "domain/concepts/ConceptDeletion.h"
#include "domain/concepts/ConceptForm.h"
#include "domain/concepts/ConceptInheritance.h"
#include "domain/concepts/ConceptText.h"
#include "domain/concepts/TObjGridConceptosColor.h"
#include "domain/concepts/VatRates.h"
#include "domain/dispatch/DataObjects.h"
#include "domain/dispatch/DisabledControls.h"
#include "domain/dispatch/EventRules.h"
#include "domain/dispatch/FormControls.h"
#include "domain/dispatch/RecordChecks.h"
#include "domain/dispatch/RuleDataBase.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Variants.h"
#include "platform/zul/TDataSource.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/TZULForm.h"
#include "platform/zul/sql/SqlBuilders.h"

namespace ConceptRules {

namespace {

TField& F(TSQLDataSet& dataSet, const char* name) { return dataSet.FieldByName(QString::fromLatin1(name)); }

// A null key field reads as 0, so callers get 0 for "no owner" instead of a null check; for
// example, an empty IDGrupoT14 passes 0 to ExigeGrupoActivo.
int Key(TSQLDataSet& dataSet, const char* name) {
  const TField& field = F(dataSet, name);
  return field.IsNull() ? 0 : field.AsInteger();
}

// Checks the course, group and enrolment in that order, and the first check that throws stops the
// rest.
void RequireActiveOwners(TSQLDataSet& dataSet) {
  RecordChecks::ExigeCursoActivo(RuleDataBase::Of(dataSet), Key(dataSet, "IDCursoT14"));
  RecordChecks::ExigeGrupoActivo(RuleDataBase::Of(dataSet), Key(dataSet, "IDGrupoT14"));
  RecordChecks::ExigeMatriculaActiva(RuleDataBase::Of(dataSet), Key(dataSet, "IDMatriculaT14"));
}

// True as soon as one of the twelve flag fields named by ConceptText::MonthFlagField is set, and
// false only when none of the twelve is.
bool SomeMonth(TSQLDataSet& dataSet) {
  for (int month = 1; month <= 12; ++month) {
    if (dataSet.FieldByName(ConceptText::MonthFlagField(month)).AsBoolean()) return true;
  }
  return false;
}

void Fail(const char* message) { throw Exception(QString::fromUtf8(message)); }

}  // namespace

void AntesDeEditar(TSQLDataSet& dataSet) { RequireActiveOwners(dataSet); }

// Units and discount are overwritten on every new record, but the VAT is filled only while it is
// still null, so a rate already present is kept.
void AfterInsert(TSQLDataSet& dataSet) {
  const TDisabledControls held(dataSet);
  F(dataSet, "UnidadesT14").SetValue(QVariant::fromValue(Currency::FromInt(1)));
  F(dataSet, "TPCDtoT14").SetValue(QVariant::fromValue(Currency()));
  if (F(dataSet, "TPCIvaT14").IsNull())
    F(dataSet, "TPCIvaT14").SetValue(QVariant::fromValue(IVAPorDefecto()));
}

void BeforePost(TSQLDataSet& dataSet) {
  TDataBaseZUL& db = RuleDataBase::Of(dataSet);
  // The state the post began in is kept by the dataset (PostStartState) for AFTERPOST.
  RecordChecks::ExigeTransaccion(RuleDataBase::Of(dataSet));
  RequireActiveOwners(dataSet);
  // Key turns a null parent into 0, and the "parent > 0" test keeps a concept without a parent
  // from ever counting as linked to itself.
  const int parent = Key(dataSet, "IDConcMatrPadreT14");
  if (parent > 0 && parent == Key(dataSet, "IDConceptoMatriculaT14"))
    Fail("Un concepto no se puede enlazar a si mismo");
  // The default VAT is supplied only when there is neither a tariff nor a rate; with a tariff, a
  // null rate goes straight to ExigeIVAValido.
  TField& vat = F(dataSet, "TPCIvaT14");
  if (F(dataSet, "IDTarifaPreciosT14").IsNull() && vat.IsNull())
    vat.SetValue(QVariant::fromValue(IVAPorDefecto()));
  ExigeIVAValido(db, vat.Value());
  // A concept must hang from at least one of enrolment, course, group or payment template, and all
  // four null refuses the post.
  if (F(dataSet, "IDMatriculaT14").IsNull() && F(dataSet, "IDCursoT14").IsNull() &&
      F(dataSet, "IDGrupoT14").IsNull() && F(dataSet, "IDPlantillaCobroT14").IsNull())
    Fail("Error: No ha seleccionado Plantilla, Curso, Grupo o Matrícula");
  if (!SomeMonth(dataSet))
    Fail(
        "No ha marcado ningún mes de cobro.\n\nDebe marcar como mínimo un mes de cobro para este "
        "concepto,\nya "
        "que sinó no se podrá facturar automáticamente.\nSi desea que se pueda facturar siempre, marque "
        "TODOS "
        "los meses\nsi solamente se puede facturar en algunos meses concretos,\nmarque los "
        "oportunos.\n\nPara "
        "más información consulte en la ayuda.");
  // Without a tariff the checks end here. With one, the tariff's IDCentroT07, read from
  // T07TarifasPrecios by its key, must equal the concept's IDCentroT14 under Var::SameValue.
  const TField& tariff = F(dataSet, "IDTarifaPreciosT14");
  if (tariff.IsNull()) return;
  const QVariant centre = LlegeixCamp(db, QStringLiteral("T07TarifasPrecios"), QStringLiteral("IDCentroT07"),
                                      QStringLiteral("IDTarifaPreciosT07=") + ValorSQL(db, tariff.Value()));
  if (!Var::SameValue(centre, F(dataSet, "IDCentroT14").Value()))
    Fail("La tarifa de precios no pertenece al mismo centro, no se puede seleccionar");
}

void AfterPost(TSQLDataSet& dataSet) {
  TDataBaseZUL& db = RuleDataBase::Of(dataSet);
  // Only concepts without an enrolment are propagated; an enrolment's own concept stops here.
  if (!F(dataSet, "IDMatriculaT14").IsNull()) return;
  const int course = Key(dataSet, "IDCursoT14");
  const int group = Key(dataSet, "IDGrupoT14");
  // PostStartState tells whether this post began as an insert. A new concept is applied for its
  // course and group, while an edited one updates the inherited copies of this concept's key.
  if (dataSet.PostStartState() == TDataSetState::dsInsert)
    ConceptInheritance::AplicaConceptos(db, course, group);
  else
    ConceptInheritance::ActualizaHeredados(db, course, group, Key(dataSet, "IDConceptoMatriculaT14"));
}

void BeforeDelete(TSQLDataSet& dataSet) {
  TDataBaseZUL& db = RuleDataBase::Of(dataSet);
  RecordChecks::ExigeTransaccion(RuleDataBase::Of(dataSet));
  RecordChecks::ExigeMatriculaActiva(RuleDataBase::Of(dataSet), Key(dataSet, "IDMatriculaT14"));
  RecordChecks::ExigeCursoActivo(RuleDataBase::Of(dataSet), Key(dataSet, "IDCursoT14"));
  RecordChecks::ExigeGrupoActivo(RuleDataBase::Of(dataSet), Key(dataSet, "IDGrupoT14"));
  // A concept with a parent link is an inherited copy and may not be deleted; the message points
  // the user to deactivating it instead, and only past this check does EliminaConcepto run.
  if (!F(dataSet, "IDConcMatrPadreT14").IsNull())
    Fail(
        "Este concepto es heredado y no se puede eliminar\n\nSi no desea aplicarlo, puede DESACTIVARLO o "
        "ACTIVARLO");
  ConceptDeletion::EliminaConcepto(db, Key(dataSet, "IDConceptoMatriculaT14"), false);
}

void StateChanged(TSQLDataSet& dataSet) {
  TZULForm* form = FormControls::FormOf(&dataSet);
  if (form == nullptr) return;
  if (TZULControl* button = form->FindControl(QStringLiteral("ZULsbDuplicar")))
    button->SetEnabled(!dataSet.Modifying());
}

void RegisterRules() {
  using E = TDataSetEvent;
  const int id = DataObjects::kConceptosMatricula;
  // rule adapts a plain handler to the dispatcher's signature by dropping the trailing int
  // argument.
  const auto rule = [](void (*body)(TSQLDataSet&)) {
    return [body](TSQLDataSet& dataSet, int) { body(dataSet); };
  };
  EventRules::Register(E::BeforeEdit, id, QStringLiteral("ConceptoEditable"), rule(&AntesDeEditar));
  EventRules::Register(E::AfterInsert, id, QStringLiteral("ConceptoNuevo"), rule(&AfterInsert));
  EventRules::Register(E::BeforePost, id, QStringLiteral("ConceptoValido"), rule(&BeforePost));
  EventRules::Register(E::AfterPost, id, QStringLiteral("ConceptosHeredados"), rule(&AfterPost));
  EventRules::Register(E::BeforeDelete, id, QStringLiteral("BorraConcepto"), rule(&BeforeDelete));
  EventRules::Register(E::StateChange, id, QStringLiteral("BotonDuplicar"), rule(&StateChanged));
  // Field changes go to ConceptForm::DataChange together with the source's form, and a source
  // without a dataset is ignored.
  EventRules::RegisterDataChange(id, QStringLiteral("ImportesYTipoConcepto"),
                                 [](TDataSource& source, TField* field, int) {
                                   if (TSQLDataSet* dataSet = source.DataSet())
                                     ConceptForm::DataChange(*dataSet, field, FormControls::FormOf(&source));
                                 });
  // Each concept form that is created gets its duplicate button wired through ConfiguraDuplicar.
  EventRules::Register(TFormEvent::Create, id, QStringLiteral("ConfiguraDuplicar"),
                       [](TZULForm& form, int, int) { ConfiguraDuplicar(form); });
}

}  // namespace ConceptRules
