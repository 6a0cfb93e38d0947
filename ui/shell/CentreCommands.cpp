/*
 * Commands on the current centre: choosing it, importing students into it, and opening the
 * mass-deletion process window. The last two first require a current centre through
 * RuleSeams::RequireCurrentCentre, then stop when closeChildForms returns false.
 * ListOfCurrentCentre narrows a form's query to the centre, and SelectCentre applies it to every
 * open form view after the centre changes.
 */
#include "ui/shell/CentreCommands.h"

#include <QApplication>
#include <QVariantMap>
#include <memory>
#include <optional>

#include "domain/dispatch/DataObjects.h"
#include "domain/dispatch/NodePicker.h"
#include "domain/dispatch/RulesEdition.h"
#include "domain/massdeletion/MassDeletion.h"
#include "domain/records/CentreListFilter.h"
#include "domain/records/CurrentCentre.h"
#include "domain/records/ProcessWindows.h"
#include "domain/records/RuleSeams.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Exceptions.h"
#include "platform/zul/TProcedureContext.h"
#include "platform/zul/TQuerySQL.h"
#include "platform/zul/TZULForm.h"
#include "platform/zul/windows/TZULFormView.h"
#include "shell/config/TZULAppConfig.h"
#include "shell/resources/RecordPicker.h"
#include "ui/import/ImportCommand.h"

namespace CentreCommands {

void SelectCentre() {
  const std::unique_ptr<TZULForm> form =
      NodePicker::Pick(DataObjects::Node::kCentros, kPickModeSelection, CurrentCentre::CentroActual());
  // A closed picker gives no form and nothing changes. The value is read before Close, and when no
  // value was picked the centre stays as it was.
  if (!form) return;
  const std::optional<QVariant> picked = GetPickedValue(*form, QStringLiteral("IDCentroT20"));
  form->Close();
  if (!picked) return;
  CurrentCentre::CargaCentroActual(AppConfig().DataBase(), *picked);
  // The open lists follow the new centre.
  for (QWidget* window : QApplication::topLevelWidgets()) {
    for (TZULFormView* view : window->findChildren<TZULFormView*>()) {
      if (view->Form()) ListOfCurrentCentre(*view->Form());
    }
  }
}

void ImportStudents(const TCloseChildForms& closeChildForms, QWidget* parent) {
  RuleSeams::RequireCurrentCentre(
      QString::fromUtf8("Necesita seleccionar un CENTRO como predeterminado\n\nLos datos "
                        "seleccionados se importarán en el centro predeterminado"));
  // When closeChildForms returns false, the import stops with nothing done.
  if (!closeChildForms()) return;
  ImportCommand::ImportStudents(AppConfig().DataBase(), CurrentCentre::CentroActual(), parent);
}

void MassDeletion(const TCloseChildForms& closeChildForms) {
  RuleSeams::RequireCurrentCentre(QString::fromUtf8(
      "Necesita seleccionar un CENTRO como predeterminado\npara poder utilizar esta opción.\n"));
  if (!Dialogs::AskYesNo(
          QString::fromUtf8("Desde este formulario es posible BORRAR TODOS SUS DATOS con un solo "
                            "clic.\n\n¡ÚSELO CON PRECAUCIÓN!\n\n¿Desea entrar en el formulario de "
                            "borrado masivo?"),
          TDialogIcon::Question, dbNo))
    throw Exception(QStringLiteral("Operación abortada"));
  if (!closeChildForms()) return;
  TProcessWindowSpec spec;
  spec.procedure = ::MassDeletion::kWindowProcedure;
  spec.caption = ::MassDeletion::kWindowCaption;
  // The lite edition shows only its own kinds.
  spec.arguments = [](const TProcedureContext&) {
    return QVariantMap{{::MassDeletion::kLiteArgument, RulesEdition::Lite()}};
  };
  ProcessWindows::Launch(spec);
}

void ListOfCurrentCentre(TZULForm& form) {
  TQuerySQL* query = form.Query();
  // A form without a query is left as it is.
  if (!query) return;
  try {
    CentreListFilter::Apply(*query);
  } catch (const Exception& e) {
    // A list that cannot be narrowed (a record being changed, a query of another
    // shape) still opens, whole.
    qWarning("Lista %s sin el filtro del centro: %s", qUtf8Printable(form.objectName()), e.what());
  }
}

}  // namespace CentreCommands
