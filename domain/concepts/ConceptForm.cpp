/*
 * Drives the billing-concept form. DataChange runs under a guard: a call made while the guard is
 * active returns at once. RecalculateAmounts reads the record's amounts into ConceptAmounts and
 * lets Recalculate choose the derivation from the changed field. It then writes the results back.
 * After that, KindOf classifies the record and ShowConceptKind sets the label, the editable fields
 * and the active check box.
 */
#include "domain/concepts/ConceptForm.h"

#include <QString>
#include <QStringList>

#include "domain/concepts/ConceptAmounts.h"
#include "domain/dispatch/DataChangeGuard.h"
#include "domain/dispatch/DisabledControls.h"
#include "domain/dispatch/FormControls.h"
#include "domain/dispatch/RuleDataBase.h"
#include "platform/core/Dialogs.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/TZULForm.h"
#include "platform/zul/sql/SqlBuilders.h"

namespace ConceptForm {

namespace {

constexpr int kGrey = 0x808080;
constexpr int kOwnConcept = 0x0080C0;        // RGB(0,128,192)
constexpr int kEnrolmentConcept = 0xB4B4B4;  // RGB(180,180,180)

// Field names match regardless of case.
bool Is(const TField& field, const char* name) {
  return field.FieldName().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// A null link reads as 0, so callers test > 0 to mean the link is set.
int Key(TSQLDataSet& dataSet, const char* field) {
  const TField& f = dataSet.FieldByName(QString::fromLatin1(field));
  return f.IsNull() ? 0 : f.AsInteger();
}

// The calculation the changed field asks for; false when it asks none.
bool Recalculate(TSQLDataSet& dataSet, const TField& changed, ConceptAmounts& a) {
  if (Is(changed, "IDTarifaPreciosT14")) {
    // Clearing the tariff, or choosing a tariff id with no row, changes no amount.
    if (changed.IsNull()) return false;
    TDataBaseZUL& db = RuleDataBase::Of(dataSet);
    auto tariff =
        db.GetTSQLDataSet(QStringLiteral("SELECT * FROM T07TarifasPrecios WHERE IDTarifaPreciosT07=") +
                          ValorSQL(db, changed.Value()));
    tariff->Open();
    if (tariff->IsEmpty()) return false;
    // The tariff's price, VAT rate and total replace the record's values before a derivation runs.
    a.p = tariff->FieldByName(QStringLiteral("ImporteSinIVAT07")).AsCurrency();
    a.v = tariff->FieldByName(QStringLiteral("TPCIvaT07")).AsCurrency();
    a.t = tariff->FieldByName(QStringLiteral("ImporteConIVAT07")).AsCurrency();
    // One unit without discount keeps the tariff's total; otherwise the price rules.
    if (a.u != Currency::FromInt(1) || !a.d.IsZero())
      a.DesdePrecio();
    else
      a.DesdeTotal();
    return true;
  }
  // A change to price, units, discount or VAT rebuilds base, VAT and total from the price.
  if (Is(changed, "ImporteBaseT14") || Is(changed, "UnidadesT14") || Is(changed, "TPCDtoT14") ||
      Is(changed, "TPCIvaT14")) {
    a.DesdePrecio();
    return true;
  }
  if (Is(changed, "BaseImponibleT14")) {
    a.DesdeBase();
    return true;
  }
  // For an enrolment's concept priced by a tariff, a typed total keeps the price and yields a
  // discount. For any other concept it yields base and price.
  if (Is(changed, "ImporteIvaIncluidoT14")) {
    if (Key(dataSet, "IDMatriculaT14") > 0 && Key(dataSet, "IDTarifaPreciosT14") > 0)
      a.DescuentoDesdeTotal();
    else
      a.DesdeTotal();
    return true;
  }
  return false;
}

void SetCaption(TZULControl& label, const QString& caption, int colour, bool visible) {
  label.SetCaption(caption);
  label.SetFontColor(colour);
  label.SetVisible(visible);
}

}  // namespace

// Course and group come from the record. For a copy they are replaced by the parent's, and become
// 0 when the parent row is not found.
TConceptKind KindOf(TSQLDataSet& dataSet) {
  TConceptKind kind;
  kind.course = Key(dataSet, "IDCursoT14");
  kind.group = Key(dataSet, "IDGrupoT14");
  kind.enrolment = Key(dataSet, "IDMatriculaT14") > 0;
  kind.tariff = Key(dataSet, "IDTarifaPreciosT14") > 0;
  const int parent = Key(dataSet, "IDConcMatrPadreT14");
  kind.inherited = parent > 0;
  if (kind.inherited) {
    auto row = RuleDataBase::Of(dataSet).GetTSQLDataSet(
        QStringLiteral("SELECT IDConceptoMatriculaT14,IDConcMatrPadreT14,IDCursoT14,IDGrupoT14 FROM "
                       "T14ConceptosMatricula WHERE IDConceptoMatriculaT14=") +
        QString::number(parent));
    row->Open();
    kind.course = row->IsEmpty() ? 0 : Key(*row, "IDCursoT14");
    kind.group = row->IsEmpty() ? 0 : Key(*row, "IDGrupoT14");
  }
  return kind;
}

void RecalculateAmounts(TSQLDataSet& dataSet, const TField& changed) {
  // Outside modification nothing is read or written.
  if (!dataSet.Modifying()) return;
  const TDisabledControls held(dataSet);
  auto field = [&dataSet](const char* name) -> TField& {
    return dataSet.FieldByName(QString::fromLatin1(name));
  };
  ConceptAmounts a;
  a.p = field("ImporteBaseT14").AsCurrency();
  a.bi = field("BaseImponibleT14").AsCurrency();
  a.t = field("ImporteIvaIncluidoT14").AsCurrency();
  a.u = field("UnidadesT14").AsCurrency();
  a.d = field("TPCDtoT14").AsCurrency();
  a.v = field("TPCIvaT14").AsCurrency();
  // When the changed field asks for no derivation, the record is left untouched.
  if (!Recalculate(dataSet, changed, a)) return;
  field("ImporteBaseT14").SetValue(QVariant::fromValue(a.p));
  field("BaseImponibleT14").SetValue(QVariant::fromValue(a.bi));
  field("TPCIvaT14").SetValue(QVariant::fromValue(a.v));
  field("TPCDtoT14").SetValue(QVariant::fromValue(a.d));
  field("ImporteIvaIncluidoT14").SetValue(QVariant::fromValue(a.t));
}

void ShowConceptKind(TZULForm* form, const TConceptKind& kind) {
  if (form == nullptr) return;
  if (TZULControl* label = form->FindControl(QStringLiteral("ZULlblTipoConcepto"))) {
    if (kind.inherited) {
      // A copy's text names its parent's course first, then its group.
      const QString text = kind.course > 0  ? QStringLiteral("Concepto de cobro del CURSO (no modificable)")
                           : kind.group > 0 ? QStringLiteral("Concepto de cobro del GRUPO (no modificable)")
                                            : QStringLiteral("Concepto de cobro no modificable");
      SetCaption(*label, text, kGrey, true);
    } else if (kind.course > 0) {
      SetCaption(*label, QStringLiteral("Este concepto se aplicará a todas las matrículas del curso"),
                 kOwnConcept, true);
    } else if (kind.group > 0) {
      SetCaption(*label, QStringLiteral("Este concepto se aplicará a todas las matrículas del Grupo"),
                 kOwnConcept, true);
    } else if (kind.enrolment) {
      SetCaption(*label, QStringLiteral("Concepto libre de esta matrícula"), kEnrolmentConcept, true);
    } else {
      // Any other concept hides the label.
      SetCaption(*label, QString(), -1, false);
    }
  }
  // A copy changes only what it keeps of its own; a concept without an enrolment has
  // no discount or total of its own, and a tariff gives the price and VAT.
  if (TZULControl* panel = FormControls::DataPanel(*form)) {
    if (kind.inherited) {
      FormControls::HabilitaCampos(
          panel,
          {QStringLiteral("ActivoT14"), QStringLiteral("TPCDtoT14"), QStringLiteral("ComentariosT14"),
           QStringLiteral("ImporteIvaIncluidoT14")},
          true, true);
    } else {
      QStringList locked;
      // The lists add up. Example: a tariff concept without an enrolment gets all five fields.
      if (!kind.enrolment)
        locked << QStringLiteral("TPCDtoT14") << QStringLiteral("ImporteIvaIncluidoT14")
               << QStringLiteral("BaseImponibleT14");
      if (kind.tariff) locked << QStringLiteral("ImporteBaseT14") << QStringLiteral("TPCIvaT14");
      FormControls::HabilitaCampos(panel, locked, true, false);
    }
  }
  TZULControl* active = form->FindControl(QStringLiteral("ZULcbConceptoActivo"));
  // Without the check box, the form's name and class are shown as a notice and the function stops.
  if (active == nullptr) {
    Dialogs::Notify(QStringLiteral("Frm: ") + form->objectName() + QStringLiteral(" - ") +
                    QString::fromLatin1(form->metaObject()->className()));
    return;
  }
  // The check box shows for copies and for concepts of neither a course nor a group.
  active->SetVisible(kind.inherited || (kind.course <= 0 && kind.group <= 0));
}

void DataChange(TSQLDataSet& dataSet, const TField* changed, TZULForm* form) {
  if (DataChangeGuard::Active()) return;
  const DataChangeGuard::Hold hold;
  // With no changed field, only the form is refreshed.
  if (changed != nullptr) RecalculateAmounts(dataSet, *changed);
  ShowConceptKind(form, KindOf(dataSet));
}

}  // namespace ConceptForm
