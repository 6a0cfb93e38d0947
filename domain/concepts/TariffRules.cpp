/*
 * Rules of the price-tariff records (kTarifasPrecios). A new tariff gets the default VAT, and
 * editing one amount recomputes the other from the VAT rate. Posting or deleting a tariff carries
 * the change to every enrolment concept that uses it, after asking the user. RegisterRules wraps
 * each handler for the dispatcher, dropping its int argument.
 */
#include "domain/concepts/TariffRules.h"

#include <QString>

#include "domain/concepts/ConceptAmounts.h"
#include "domain/concepts/ConceptDeletion.h"
#include "domain/concepts/ConceptInheritance.h"
#include "domain/concepts/VatRates.h"
#include "domain/dispatch/DataChangeGuard.h"
#include "domain/dispatch/DataObjects.h"
#include "domain/dispatch/EventRules.h"
#include "domain/dispatch/ExactAmount.h"
#include "domain/dispatch/RecordChecks.h"
#include "domain/dispatch/RuleDataBase.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Exceptions.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TDataSource.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/sql/SqlBuilders.h"

namespace TariffRules {

namespace {

const QString kWithVat = QStringLiteral("ImporteConIVAT07");
const QString kWithoutVat = QStringLiteral("ImporteSinIVAT07");
const QString kVat = QStringLiteral("TPCIvaT07");

// The tariff key as an SQL literal, for the WHERE clauses on IDTarifaPreciosT14.
QString KeyOf(TSQLDataSet& dataSet) {
  return ValorSQL(RuleDataBase::Of(dataSet),
                  dataSet.FieldByName(QStringLiteral("IDTarifaPreciosT07")).Value());
}

bool Is(const TField& field, const QString& name) {
  return field.FieldName().compare(name, Qt::CaseInsensitive) == 0;
}

}  // namespace

void AfterInsert(TSQLDataSet& dataSet) {
  TField& vat = dataSet.FieldByName(kVat);
  if (vat.IsNull()) vat.SetValue(QVariant::fromValue(IVAPorDefecto()));
}

void DataChanged(TSQLDataSet& dataSet, const TField* changed) {
  // Setting a field below fires this handler again, and DataChangeGuard makes that nested call
  // return, so the two amounts do not keep recomputing each other. A null field or a dataset not
  // being modified is ignored.
  if (changed == nullptr || !dataSet.Modifying() || DataChangeGuard::Active()) return;
  const DataChangeGuard::Hold hold;
  // factor is 1 + rate/100 in exact decimals, so a rate of 21 gives 1.21.
  const ExactAmount factor = ExactAmount::FromInt(1) +
                             ExactAmount(dataSet.FieldByName(kVat).AsCurrency()) / ExactAmount::FromInt(100);
  // The net amount is derived from the VAT-inclusive one to four decimals (121.00 / 1.21 =
  // 100.0000). A rate of -100 makes the factor zero and is refused before dividing.
  if (Is(*changed, kWithVat)) {
    if (factor.IsZero()) throw Exception(VatRateMinus100Message());
    dataSet.FieldByName(kWithoutVat)
        .SetValue(QVariant::fromValue((ExactAmount(changed->AsCurrency()) / factor).Round4()));
  } else if (Is(*changed, kWithoutVat) || Is(*changed, kVat)) {
    // A change of the net amount or of the rate recomputes the gross to two decimals: 100 × 1.21 =
    // 121.00.
    dataSet.FieldByName(kWithVat).SetValue(
        QVariant::fromValue((factor * dataSet.FieldByName(kWithoutVat).AsCurrency()).Round2()));
  }
}

void BeforePost(TSQLDataSet& dataSet) {
  RecordChecks::ExigeTransaccion(RuleDataBase::Of(dataSet));
  ExigeIVAValido(RuleDataBase::Of(dataSet), dataSet.FieldByName(kVat).Value());
  const QString key = KeyOf(dataSet);
  TDataBaseZUL& db = RuleDataBase::Of(dataSet);
  // A tariff that no concept uses is saved with no further work.
  if (ComptaRegistres(db, QStringLiteral("IDConceptoMatriculaT14"), QStringLiteral("T14ConceptosMatricula"),
                      QStringLiteral("IDTarifaPreciosT14=") + key) <= 0)
    return;
  // The default answer is Yes, and any other answer aborts the post.
  if (Dialogs::Ask(
          QStringLiteral("Esta tarifa se aplica a algunos cursos o matrículas\n\nSi modifica los importes de "
                         "la tarifa se modifican\nautomáticamente los importes en los cursos y "
                         "matrículas\n\n¿Continuar?"),
          TDialogIcon::Information, dbYes | dbNo, dbYes) != dbYes)
    Abort();
  // The first update sets the net price, the rate and the taxable base units × price × (1 −
  // discount/100), rounded to cents by VAL(FORMAT(100*x,0))/100. For example, 2 units at 10 with a
  // 5% discount give 1900/100 = 19.00.
  const QString p = ValorSQL(db, dataSet.FieldByName(kWithoutVat).Value());
  const QString v = ValorSQL(db, dataSet.FieldByName(kVat).Value());
  const QString where = QStringLiteral("IDTarifaPreciosT14=") + key;
  ModificaRegistres(db, QStringLiteral("T14ConceptosMatricula"),
                    QStringLiteral("ImporteBaseT14=") + p + QStringLiteral(",TPCIvaT14=") + v +
                        QStringLiteral(",BaseImponibleT14=(VAL(FORMAT(100*UnidadesT14*") + p +
                        QStringLiteral("*(1-(TPCDtoT14/100)),0))/100)"),
                    where);
  // Must run after the first update because it reads the BaseImponibleT14 just written: 19.00 at
  // 21% gives 2299/100 = 22.99.
  ModificaRegistres(
      db, QStringLiteral("T14ConceptosMatricula"),
      QStringLiteral("ImporteIvaIncluidoT14=(VAL(FORMAT(100*BaseImponibleT14*(1+(TPCIvaT14/100)),0))/100)"),
      where);
  // ActualizaHeredados is then called with zero course, group and concept keys.
  ConceptInheritance::ActualizaHeredados(db, 0, 0, 0);
}

void BeforeDelete(TSQLDataSet& dataSet) {
  TDataBaseZUL& db = RuleDataBase::Of(dataSet);
  RecordChecks::ExigeTransaccion(RuleDataBase::Of(dataSet));
  const QString key = KeyOf(dataSet);
  auto count = RuleDataBase::Of(dataSet).GetTSQLDataSet(
      QStringLiteral("SELECT COUNT(IDConceptoMatriculaT14) AS CANTIDAD\nFROM T14ConceptosMatricula\nWHERE "
                     "IDTarifaPreciosT14=") +
      key);
  count->Open();
  // The question is asked only when at least one concept uses the tariff, and its default answer
  // is No.
  if (count->Fields(0).AsInteger() > 0 &&
      Dialogs::Ask(
          QStringLiteral("ATENCIÓN:\nAlgunos alumnos tienen asignada esta Tarifa de Precios.\nSi BORRA este "
                         "registro, los alumnos dejaran de pagar\neste concepto, ya que se "
                         "eliminará.\n\n¿Continuar?"),
          TDialogIcon::Question, dbYes | dbNo, dbNo) != dbYes)
    Abort();
  // Reached only when no concept uses the tariff or the user confirmed; EliminaTarifa then runs on
  // the tariff's key.
  ConceptDeletion::EliminaTarifa(db, dataSet.FieldByName(QStringLiteral("IDTarifaPreciosT07")).AsInteger(),
                                 false);
}

void RegisterRules() {
  using E = TDataSetEvent;
  const int id = DataObjects::kTarifasPrecios;
  EventRules::Register(E::AfterInsert, id, QStringLiteral("TarifaNueva"),
                       [](TSQLDataSet& dataSet, int) { AfterInsert(dataSet); });
  EventRules::Register(E::BeforePost, id, QStringLiteral("TarifaValida"),
                       [](TSQLDataSet& dataSet, int) { BeforePost(dataSet); });
  EventRules::Register(E::BeforeDelete, id, QStringLiteral("BorraTarifa"),
                       [](TSQLDataSet& dataSet, int) { BeforeDelete(dataSet); });
  EventRules::RegisterDataChange(id, QStringLiteral("ImportesTarifa"),
                                 [](TDataSource& source, TField* field, int) {
                                   if (TSQLDataSet* dataSet = source.DataSet()) DataChanged(*dataSet, field);
                                 });
}

}  // namespace TariffRules
