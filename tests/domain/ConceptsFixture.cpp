/*
 * Builds enrolment concepts for tests. The constructor adds a centre, loads it as the current
 * centre and stores VAT types of 0 and 21. PostConcept writes a concept through the form's query,
 * so the form's events run. ConceptField and CopiesOf read results back with plain SQL.
 * PostConcept sets its defaults before the caller's fields, so any default can be overridden.
 */
#include "tests/domain/ConceptsFixture.h"

#include "domain/dispatch/DataObjects.h"
#include "domain/records/CurrentCentre.h"
#include "platform/core/Currency.h"
#include "platform/core/Variants.h"
#include "platform/zul/TSQLDataSet.h"

// Parses decimal text into a Currency inside a QVariant, so "21" becomes 21.
QVariant MoneyValue(const char* text) {
  return QVariant::fromValue(Currency::Parse(QString::fromLatin1(text)));
}

// Converts a stored value to Currency and back to text, which gives comparable strings.
QString Amount(const QVariant& value) { return Var::ToCurrency(value).ToString(); }

ConceptsFixture::ConceptsFixture() {
  centre = Centre();
  // Loads the new centre into the current-centre state that the concept rules read.
  CurrentCentre::CargaCentroActual(db, centre);
  // One VAT type row per rate, 0 and 21, so a concept's rate can match a stored type.
  for (const char* rate : {"0", "21"})
    Insert(QStringLiteral("T22TiposIva"), QStringLiteral("IDTipoIvaT22"), {QStringLiteral("TPCIvaT22")},
           {MoneyValue(rate)});
}

// The key is pasted into the WHERE clause. The form's data object id makes the query raise that
// form's events.
std::unique_ptr<TQuerySQL> ConceptsFixture::OpenConcept(int key) {
  return OpenQuery(QStringLiteral("SELECT * FROM T14ConceptosMatricula WHERE IDConceptoMatriculaT14=") +
                       QString::number(key),
                   DataObjects::kConceptosMatricula);
}

std::unique_ptr<TQuerySQL> ConceptsFixture::OpenTariff(int key) {
  return OpenQuery(
      QStringLiteral("SELECT * FROM T07TarifasPrecios WHERE IDTarifaPreciosT07=") + QString::number(key),
      DataObjects::kTarifasPrecios);
}

void ConceptsFixture::Set(TSQLDataSet& dataSet, const std::vector<std::pair<const char*, QVariant>>& fields) {
  for (const auto& [name, value] : fields) dataSet.FieldByName(QString::fromLatin1(name)).SetValue(value);
}

int ConceptsFixture::PostConcept(const std::vector<std::pair<const char*, QVariant>>& fields) {
  // Key 0 matches no concept, so the query opens empty and is ready to append.
  auto query = OpenConcept(0);
  TSQLDataSet& record = *query->DataSet();
  record.Append();
  record.FieldByName(QStringLiteral("IDCentroT14")).SetValue(centre);
  record.FieldByName(QStringLiteral("ConceptoT14")).SetValue(QStringLiteral("Cuota"));
  record.FieldByName(QStringLiteral("TPCIvaT14")).SetValue(MoneyValue("21"));
  // Marks all twelve monthly flags, so the concept is billed every month unless `fields` clears
  // some.
  for (const char* month : {"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio", "Agosto",
                            "Septiembre", "Octubre", "Noviembre", "Diciembre"})
    record.FieldByName(QStringLiteral("Cobrar%1T14").arg(QString::fromLatin1(month))).SetValue(true);
  // Runs after the defaults so the caller's values win. For example, {"TPCIvaT14",
  // MoneyValue("0")} replaces 21.
  Set(record, fields);
  record.Post();
  // The key field is read after Post, when it holds the new record's key.
  return record.FieldByName(QStringLiteral("IDConceptoMatriculaT14")).AsInteger();
}

QVariant ConceptsFixture::ConceptField(int key, const char* field) {
  return Field(QStringLiteral("T14ConceptosMatricula"), QString::fromLatin1(field),
               QStringLiteral("IDConceptoMatriculaT14"), key);
}

// An enrolment of 0 or less counts copies for any enrolment. CopiesOf(5, 3) gives
// "IDConcMatrPadreT14=5 AND IDMatriculaT14=3".
int ConceptsFixture::CopiesOf(int parent, int enrolment) {
  QString condition = QStringLiteral("IDConcMatrPadreT14=") + QString::number(parent);
  if (enrolment > 0) condition += QStringLiteral(" AND IDMatriculaT14=") + QString::number(enrolment);
  return Count(QStringLiteral("T14ConceptosMatricula"), condition);
}
