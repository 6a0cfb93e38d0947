/*
 * Paints list-grid cells by the state of each row and copies the current concept into a new
 * record. ConfiguraGrid picks one of three static painters by form identifier, and
 * ConfiguraDuplicar connects the form's duplicate button to Duplicar on the single instance.
 * Painters read row values through Value, which yields nothing for a field the grid's dataset
 * lacks, so the checks on such a field are skipped.
 */
#include "domain/concepts/TObjGridConceptosColor.h"

#include <QString>
#include <optional>

#include "domain/dispatch/DataObjects.h"
#include "domain/dispatch/DisabledControls.h"
#include "domain/dispatch/RuleDataBase.h"
#include "domain/dispatch/RulesEdition.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Variants.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TQuerySQL.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/TZULAppFile.h"
#include "platform/zul/TZULForm.h"
#include "platform/zul/sql/SqlBuilders.h"

namespace {

constexpr int kInherited = 0xE2FEE8;  // RGB(226,254,232)
constexpr int kGreyed = 0xDEDEDE;     // RGB(222,222,222)
constexpr int kGrey = 0x808080;
constexpr int kSilver = 0xC0C0C0;
constexpr int kPurple = 0x800080;
constexpr int kGreen = 0x008000;
constexpr int kRed = 0xFF0000;

// The field's value in the row, or nothing when the grid's dataset lacks the field.
std::optional<QVariant> Value(const TDBGrid& grid, int row, const char* field) {
  const QString name = QString::fromLatin1(field);
  if (!grid.HasField(name)) return std::nullopt;
  return grid.RowValue(row, name);
}

// Null or empty counts as false, so an unset flag reads as off.
bool IsTrue(const QVariant& value) { return !Var::IsNullOrEmpty(value) && Var::ToBool(value); }

}  // namespace

TObjGridConceptosColor& TObjGridConceptosColor::Instance() {
  static TObjGridConceptosColor instance;
  return instance;
}

void TObjGridConceptosColor::PaintConcepts(const TDBGrid& grid, int row, int, bool highlighted,
                                           TCellStyle& style) {
  const auto parent = Value(grid, row, "IDConcMatrPadreT14");
  // An inherited row, one with a non-empty parent link, is italic even when highlighted, but its
  // background changes only when it is not highlighted.
  if (parent && !Var::IsNullOrEmpty(*parent)) {
    style.italic = true;
    if (!highlighted) style.background = kInherited;
  }
  const auto active = Value(grid, row, "ActivoT14");
  // A row whose ActivoT14 is not true (false, null or empty) is greyed when not highlighted,
  // overriding the inherited background set above.
  if (active && !IsTrue(*active) && !highlighted) {
    style.background = kGreyed;
    style.foreground = kGrey;
  }
  const auto fee = Value(grid, row, "EsCuotaT14");
  if (fee && IsTrue(*fee)) style.bold = true;
}

void TObjGridConceptosColor::PaintInvoices(const TDBGrid& grid, int row, int, bool highlighted,
                                           TCellStyle& style) {
  // Highlighted rows keep the default colours.
  if (highlighted) return;
  const auto returned = Value(grid, row, "DevueltaT15");
  const auto collected = Value(grid, row, "CobradaT15");
  // When either field is missing, the state is unknown and shown in silver. Returned takes
  // precedence over collected, and neither means pending, shown in red.
  if (!returned || !collected)
    style.foreground = kSilver;
  else if (IsTrue(*returned))
    style.foreground = kPurple;
  else if (IsTrue(*collected))
    style.foreground = kGreen;
  else
    style.foreground = kRed;
}

void TObjGridConceptosColor::PaintActivity(const TDBGrid& grid, int row, int, bool highlighted,
                                           TCellStyle& style) {
  // Only the first of these fields that the grid has is used, after which the painter returns; a
  // true flag leaves the style unchanged.
  for (const char* field : {"ActivaT02", "ActivoT03", "ActivoT05", "ActivaT18", "ActivoT01"}) {
    const auto active = Value(grid, row, field);
    if (!active) continue;
    // A null flag clears bold and italic even on a highlighted row, while the grey colours apply
    // only when the row is not highlighted.
    if (Var::IsNullOrEmpty(*active)) {
      if (!highlighted) {
        style.background = kGreyed;
        style.foreground = kSilver;
      }
      style.bold = false;
      style.italic = false;
    } else if (!Var::ToBool(*active)) {
      if (!highlighted) style.foreground = kGrey;
      style.italic = true;
    }
    return;
  }
}

void TObjGridConceptosColor::Duplicar(TZULForm* form) {
  auto* query = form ? qobject_cast<TQuerySQL*>(form->Component(TZULAppFile::QueryComponent)) : nullptr;
  TSQLDataSet* dataSet = query ? query->DataSet() : nullptr;
  // Does nothing unless there is a form, its query's dataset is open and not being modified, and
  // it has a current record.
  if (dataSet == nullptr || !dataSet->Active() || dataSet->Modifying() || dataSet->IsEmpty()) return;
  TDataBaseZUL& db = RuleDataBase::Of(*dataSet);
  // The row is reread from T14ConceptosMatricula by its key, so the copy takes the stored values
  // rather than those on screen. If the row is no longer stored, the copy ends before Append.
  auto stored =
      db.GetTSQLDataSet(QStringLiteral("SELECT * FROM T14ConceptosMatricula WHERE IDConceptoMatriculaT14=") +
                        ValorSQL(db, dataSet->FieldByName(QStringLiteral("IDConceptoMatriculaT14")).Value()));
  stored->Open();
  if (stored->IsEmpty()) return;
  dataSet->Append();
  {
    // The values are copied as stored: the amounts are not worked out again field by
    // field; the form hears of the whole new record once at the end.
    const TDisabledControls held(*dataSet);
    for (int i = 0; i < dataSet->FieldCount(); ++i) {
      TField& field = dataSet->Fields(i);
      const QString name = field.FieldName();
      // Read-only fields, the key and the parent link are not copied, so the new record carries
      // neither the original's key nor its parent link.
      if (field.ReadOnly() ||
          name.compare(QStringLiteral("IDConceptoMatriculaT14"), Qt::CaseInsensitive) == 0 ||
          name.compare(QStringLiteral("IDConcMatrPadreT14"), Qt::CaseInsensitive) == 0)
        continue;
      // Fields of the form's dataset that the stored row lacks are skipped.
      if (TField* source = stored->FindField(name)) field.SetValue(source->Value());
    }
  }
  Dialogs::Notify(
      QStringLiteral("La información se ha duplicado\n\nHaga los cambios oportunos y presione F12 para "
                     "guardar\no presione F8 para deshacer la operación"),
      TDialogIcon::Information);
}

bool ConfiguraGrid(TZULForm& form, int identifier) {
  auto* grid = qobject_cast<TDBGrid*>(form.Component(TZULAppFile::GridComponent));
  // Only a TDBGrid that is the form's list grid gets a painter; anything else returns false and
  // leaves the grid untouched.
  if (grid == nullptr || grid != form.ListGrid()) return false;
  namespace F = DataObjects::Form;
  // Invoice forms get PaintInvoices, the two concept queries get PaintConcepts, and every other
  // form gets PaintActivity.
  if (identifier == F::kFacturas || identifier == F::kFacturasPendientesYCobradas)
    grid->SetCellStyler(&TObjGridConceptosColor::PaintInvoices);
  else if (identifier == F::kConsultaConceptosMatriculas || identifier == F::kConsultaConceptosCursosGrupos)
    grid->SetCellStyler(&TObjGridConceptosColor::PaintConcepts);
  else
    grid->SetCellStyler(&TObjGridConceptosColor::PaintActivity);
  return true;
}

void ConfiguraDuplicar(TZULForm& form) {
  TZULControl* button = form.FindControl(QStringLiteral("ZULsbDuplicar"));
  if (button == nullptr || button->Kind() != TZULControlKind::SpeedButton) return;
  // The singleton is the connection's context object. The QPointer becomes null once the form is
  // destroyed, so a later click passes nullptr to Duplicar, which returns at once.
  QObject::connect(button, &TZULControl::clicked, &TObjGridConceptosColor::Instance(),
                   [target = QPointer<TZULForm>(&form)] {
                     // Nothing may leave a slot: an error is shown as the event loop would.
                     try {
                       TObjGridConceptosColor::Instance().Duplicar(target);
                     } catch (const EAbort&) {
                     } catch (const Exception& e) {
                       // EAbort ends the copy silently, and any other Exception is shown in an
                       // error box under the application's title.
                       Dialogs::Current().Error(Dialogs::AppTitle(), e.Message());
                     }
                   });
}
