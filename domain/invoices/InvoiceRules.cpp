/*
 * Implements and registers the event rules of the invoice headers' data object, then those of its
 * lines. Manual creation needs the parameter PermitirCrearFactManualmente, deletion is always
 * refused, editing needs a changeable invoice, and a post requires the student to belong to the
 * header's centre. A header inserted with a series and no typed number is numbered in BEFOREPOST
 * from the series counter, which is advanced at once. The number given is kept as a data set
 * property, so a retry after a failed post numbers the record again. After each post the invoice's
 * texts are regenerated.
 */
#include "domain/invoices/InvoiceRules.h"

#include <QString>

#include "domain/dispatch/DataObjects.h"
#include "domain/dispatch/EventRules.h"
#include "domain/dispatch/RuleDataBase.h"
#include "domain/invoices/InvoiceLineRules.h"
#include "domain/invoices/InvoiceNumbering.h"
#include "domain/invoices/InvoiceState.h"
#include "domain/invoices/InvoiceTotals.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Variants.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/sql/SqlBuilders.h"
#include "shell/catalogue/CCTranslate.h"
#include "shell/parameters/TParametrosApp.h"

namespace InvoiceRules {

namespace {

// The number this rule gave the record being inserted: a post that failed leaves it in
// the record, and the next attempt numbers it again instead of taking it as typed.
const char* const kAutoNumber = "luma_autoNumber";

TField& F(TSQLDataSet& dataSet, const char* name) { return dataSet.FieldByName(QString::fromLatin1(name)); }

int Key(TSQLDataSet& dataSet) { return F(dataSet, "IDFacturaCabT15").AsInteger(); }

// True when the record's number equals the one this rule stored. A number typed by hand differs
// from it, and so does any number after HeaderAfterInsert cleared the property.
bool NumberedByRule(TSQLDataSet& dataSet) {
  const TField& number = F(dataSet, "NumeroT15");
  const QVariant given = dataSet.property(kAutoNumber);
  return !number.IsNull() && given.isValid() && given.toInt() == number.AsInteger();
}

}  // namespace

void HeaderBeforeInsert(TSQLDataSet& dataSet) {
  if (!ParametrosApp(RuleDataBase::Of(dataSet))
           .GetBoolean(QStringLiteral("PermitirCrearFactManualmente"), false))
    throw Exception(ccExeTranslate(10101));
}

// Cleared for each new record, so a number given to an earlier record is never taken as given to
// this one.
void HeaderAfterInsert(TSQLDataSet& dataSet) { dataSet.setProperty(kAutoNumber, QVariant()); }

void HeaderBeforeEdit(TSQLDataSet& dataSet) {
  ExigeFacturaModificable(RuleDataBase::Of(dataSet), Key(dataSet));
}

void HeaderBeforePost(TSQLDataSet& dataSet) {
  TDataBaseZUL& db = RuleDataBase::Of(dataSet);
  const TField& student = F(dataSet, "IDAlumnoT15");
  if (!student.IsNull()) {
    // Reads the student's centre; a student of another centre than the header's stops the post.
    const QVariant centre = LlegeixCamp(db, QStringLiteral("T01Alumnos"), QStringLiteral("IDCentroT01"),
                                        QStringLiteral("IDAlumnoT01=") + ValorSQL(db, student.Value()));
    if (!Var::SameValue(centre, F(dataSet, "IDCentroT15").Value()))
      throw Exception(QStringLiteral("El alumno no pertenece al mismo centro, no se puede seleccionar"));
  }
  // Numbering applies to inserts only; an edited header keeps its number.
  if (dataSet.State() != TDataSetState::dsInsert) return;
  const TField& series = F(dataSet, "IDSerieT15");
  // For example, series 3 with a next of 57 and no number typed gives 57 and sets the counter to
  // 58. If that post fails and is retried, the record still holds 57, equal to the property, so it
  // is numbered again and takes 58.
  if (series.IsNull() || (!F(dataSet, "NumeroT15").IsNull() && !NumberedByRule(dataSet))) return;
  const int n = InvoiceNumbering::SiguienteNumeroFactura(db, series.AsInteger());
  F(dataSet, "NumeroT15").SetValue(n);
  dataSet.setProperty(kAutoNumber, n);
  // The counter is written at once by plain SQL, inside whatever transaction the post runs in.
  db.ExecuteSQL(QStringLiteral("UPDATE T18Series SET NSiguienteFacturaT18=%1 WHERE "
                               "IDSerieT18=%2")
                    .arg(n + 1)
                    .arg(series.AsInteger()));
}

// Every delete is refused with message 10108.
void HeaderBeforeDelete(TSQLDataSet&) { throw Exception(ccExeTranslate(10108)); }

void HeaderAfterPost(TSQLDataSet& dataSet) {
  // Runs after every post, inserts and edits alike.
  InvoiceTotals::GeneraTextoFactura(RuleDataBase::Of(dataSet), Key(dataSet));
}

void RegisterRules() {
  using E = TDataSetEvent;
  const int id = DataObjects::kFacturas;
  const auto rule = [](void (*body)(TSQLDataSet&)) {
    return [body](TSQLDataSet& dataSet, int) { body(dataSet); };
  };
  EventRules::Register(E::BeforeInsert, id, QStringLiteral("FacturaManual"), rule(&HeaderBeforeInsert));
  EventRules::Register(E::AfterInsert, id, QStringLiteral("FacturaNueva"), rule(&HeaderAfterInsert));
  EventRules::Register(E::BeforeEdit, id, QStringLiteral("FacturaModificable"), rule(&HeaderBeforeEdit));
  EventRules::Register(E::BeforePost, id, QStringLiteral("FacturaValida"), rule(&HeaderBeforePost));
  EventRules::Register(E::BeforeDelete, id, QStringLiteral("FacturaNoBorrable"), rule(&HeaderBeforeDelete));
  EventRules::Register(E::AfterPost, id, QStringLiteral("TextoFactura"), rule(&HeaderAfterPost));
  // The line rules are registered together with the header rules, so one call covers both data
  // objects.
  InvoiceLineRules::RegisterRules();
}

}  // namespace InvoiceRules
