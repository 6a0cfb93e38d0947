/*
 * Provides two form procedures that fill bank fields of the calling form's current record. Each
 * one reads its two field names from procedure arguments 1 and 2 and returns without a message
 * when a name is missing or there is no record. Each then computes a value, asks for confirmation,
 * and only after a Yes puts the record into edit and sets the fields. RegisterBankProcedures hands
 * both to the caller as callables that ignore the object and the argument list they receive.
 */
#include "domain/banking/BankProcedures.h"

#include "domain/banking/BicCodes.h"
#include "domain/banking/Iban.h"
#include "domain/banking/MandateData.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Variants.h"
#include "platform/zul/TParametres.h"
#include "platform/zul/TProcedureContext.h"
#include "platform/zul/TSQLDataSet.h"

namespace BankProcedures {

namespace {

// The argument is trimmed, so an argument made only of blanks counts as missing.
QString FieldArgument(int n) { return Parametres().AsString(PRM::Argument(n)).trimmed(); }

}  // namespace

void BuscarCodigoBIC() {
  const QString ibanField = FieldArgument(1);
  const QString bicField = FieldArgument(2);
  if (ibanField.isEmpty() || bicField.isEmpty()) return;
  TSQLDataSet* dataSet = TProcedureContext::Calling().Record();
  if (dataSet == nullptr) return;
  // Both fields are looked up first: a wrong name fails before anything is asked.
  // Looked up in its electronic form: typed as bank letters print it ("es91 2100 ..."),
  // the entity is still characters 5-8. The field keeps what was typed; saving compacts it.
  const QString iban = CompactaIBAN(dataSet->FieldByName(ibanField).AsString());
  TField& bic = dataSet->FieldByName(bicField);

  if (iban.isEmpty()) {
    Dialogs::Notify(QStringLiteral("Para calcular el código BIC es necesario introducir el código IBAN"),
                    TDialogIcon::Warning);
    return;
  }
  // A foreign IBAN has no entity, because EntidadDeIBAN returns empty, so it ends in the "not
  // found" notice.
  const QString found = BuscaBICEntidad(EntidadDeIBAN(iban));
  if (found.isEmpty()) {
    Dialogs::Notify(QStringLiteral("No se encuentra ningún código BIC asociado al código IBAN indicado.\n\n"
                                   "IBAN buscado: ") +
                        iban,
                    TDialogIcon::Warning);
    return;
  }
  const QString question = QStringLiteral(
                               "Se ha encontrado un código BIC que se corresponde con el código IBAN "
                               "introducido.\n¿Asignar el código BIC calculado?\n\nIBAN buscado: ") +
                           iban + QStringLiteral("\nCódigo BIC encontrado: ") + found;
  // Yes is the default, and any answer other than Yes leaves the record untouched.
  if (Dialogs::Ask(question, TDialogIcon::Question, dbYes | dbNo, dbYes) != dbYes) return;
  dataSet->Edit();  // stays as it is when already editing or inserting
  bic.SetValue(found);
}

void GeneraDatosMandato() {
  const QString referenceField = FieldArgument(1);
  const QString dateField = FieldArgument(2);
  if (referenceField.isEmpty() || dateField.isEmpty()) return;
  TSQLDataSet* dataSet = TProcedureContext::Calling().Record();
  if (dataSet == nullptr) return;
  TField& reference = dataSet->FieldByName(referenceField);
  TField& date = dataSet->FieldByName(dateField);

  // The reference and the date come from one moment, so they agree with each other.
  const MandateData::TMandateData mandate = MandateData::NewMandateData();
  const QString question =
      QStringLiteral("¿Asignar los siguientes datos al mandato?\n\nReferencia del mandato: ") +
      mandate.referencia + QStringLiteral("\nFecha del mandato: ") +
      MandateData::FormatMandateDate(mandate.fecha);
  if (Dialogs::Ask(question, TDialogIcon::Question, dbYes | dbNo, dbYes) != dbYes) return;
  dataSet->Edit();
  reference.SetValue(mandate.referencia);
  // The date is stored as a date value, not as the text that was shown in the question.
  date.SetValue(Var::FromDate(mandate.fecha));
}

}  // namespace BankProcedures

void RegisterBankProcedures(const std::function<void(const QString&, TZULProcedure)>& plug) {
  // The lambdas drop the QObject and the QVariantList, because the bodies read their arguments
  // through Parametres.
  plug(QStringLiteral("BuscarCodigoBIC"),
       [](QObject*, const QVariantList&) { BankProcedures::BuscarCodigoBIC(); });
  plug(QStringLiteral("GeneraDatosMandato"),
       [](QObject*, const QVariantList&) { BankProcedures::GeneraDatosMandato(); });
}
