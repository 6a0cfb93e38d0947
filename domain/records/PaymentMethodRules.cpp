/*
 * Registers two rules on the payment methods' data object. The before-post rule fills the
 * creditor's country, derives or clears the SEPA creditor identifier, and warns about incomplete
 * Norma 19 data without stopping the post. The data-change rule brings the bank and branch codes
 * to four characters.
 */
#include "domain/records/PaymentMethodRules.h"

#include <QString>

#include "domain/banking/Sepa.h"
#include "domain/dispatch/DataObjects.h"
#include "domain/dispatch/EventRules.h"
#include "domain/records/AccountHolder.h"
#include "platform/core/Dialogs.h"
#include "platform/zul/TDataSource.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"

namespace PaymentMethodRules {

namespace {

TField& F(TSQLDataSet& dataSet, const char* name) { return dataSet.FieldByName(QString::fromLatin1(name)); }

QString Text(TSQLDataSet& dataSet, const char* name) { return F(dataSet, name).AsString(); }

QString Norma19Warning() {
  return QString::fromUtf8(
      "Si la Forma de Pago usa la Norma 19 DEBE INTRODUCIR todos los datos necesarios para poder generar "
      "archivos Norma 19.\n\nPara información de los datos (agencia, oficina, sufijo, presentador...) "
      "consulte con la oficina del Banco/Caja donde desea realizar el cobro de recibos y le informarán de "
      "la información y datos que debe indicar.");
}

// The bank data of a method that uses Norma 19: its warnings are shown and the method
// is saved all the same, also without a presenter's name.
void CompruebaNorma19(TSQLDataSet& dataSet) {
  // The check starts from the account holder's data, and then every listed text must be non-empty;
  // a single warning is shown however many are missing.
  bool complete = AccountHolder::Acceptable(dataSet, QStringLiteral("NombrePresentadorT17"),
                                            QStringLiteral("IBANT17"), QStringLiteral("BICT17"));
  for (const char* name : {"AgenciaT17", "OficinaT17", "LocalidadExpedT17", "NIFPresentadorT17",
                           "NombrePresentadorT17", "SufijoT17"})
    complete = complete && !Text(dataSet, name).isEmpty();
  // Notify only informs and raises nothing, so the post goes on.
  if (!complete) Dialogs::Notify(Norma19Warning(), TDialogIcon::Warning);
}

}  // namespace

void BeforePost(TSQLDataSet& dataSet) {
  // An empty country becomes "España" before the identifier is derived from it.
  if (Text(dataSet, "AcreedorPaisT17").isEmpty())
    F(dataSet, "AcreedorPaisT17").SetValue(QStringLiteral("España"));
  QString creditor;
  const QString nif = Text(dataSet, "NIFPresentadorT17");
  const QString suffix = Text(dataSet, "SufijoT17");
  // The identifier needs a NIF, a suffix and a country starting with "ES" in any case ("España"
  // passes). Otherwise an empty text is written, so no stale identifier remains.
  if (!nif.isEmpty() && !suffix.isEmpty() &&
      Text(dataSet, "AcreedorPaisT17").left(2).compare(QLatin1String("ES"), Qt::CaseInsensitive) == 0)
    creditor = CalculaIdentificadorAcreedor(suffix, nif);
  F(dataSet, "AcreedorIdentificadorT17").SetValue(creditor);
  if (F(dataSet, "UsaNorma19T17").AsBoolean()) CompruebaNorma19(dataSet);
}

void DataChange(TField* changed) {
  // Whole-record changes come with no field and are ignored.
  if (changed == nullptr) return;
  const QString name = changed->FieldName();
  if (name.compare(QLatin1String("AgenciaT17"), Qt::CaseInsensitive) != 0 &&
      name.compare(QLatin1String("OficinaT17"), Qt::CaseInsensitive) != 0)
    return;
  const QString text = changed->AsString();
  // Empty codes and codes of four characters are left as typed.
  if (text.isEmpty() || text.size() == 4) return;
  // Writing the field raises this change again with 4 characters, which stops here.
  changed->SetValue(text.rightJustified(4, QLatin1Char('0')).left(4));
}

void RegisterRules() {
  const int id = DataObjects::kFormasCobro;
  EventRules::Register(TDataSetEvent::BeforePost, id, QStringLiteral("FormaCobroValida"),
                       [](TSQLDataSet& dataSet, int) { BeforePost(dataSet); });
  EventRules::RegisterDataChange(id, QStringLiteral("CodigosBanco"),
                                 [](TDataSource&, TField* field, int) { DataChange(field); });
}

}  // namespace PaymentMethodRules
