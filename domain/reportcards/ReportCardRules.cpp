/*
 * Registers the data-set and form event rules for report cards (kBoletines) and their grade rows
 * (kNotasBoletin). Editing either is refused while the card is locked, and editing a grade also
 * needs its enrolment to be active. Posting or deleting a card needs an open transaction. A newly
 * inserted card with a course gets its concepts applied through ConceptInheritance, and deleting a
 * card cascades through DeletionCascades first. State and record changes refresh the lock button
 * and the data controls, and a grade row's record change rebuilds the form's concept selectors
 * from the card's stored names and definitions.
 */
#include "domain/reportcards/ReportCardRules.h"

#include "domain/concepts/ConceptInheritance.h"
#include "domain/dispatch/DataObjects.h"
#include "domain/dispatch/EventRules.h"
#include "domain/dispatch/FormControls.h"
#include "domain/dispatch/RecordChecks.h"
#include "domain/dispatch/RuleDataBase.h"
#include "domain/records/DeletionCascades.h"
#include "domain/reportcards/GradeCodec.h"
#include "platform/core/Exceptions.h"
#include "platform/zul/TDBGrid.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TDataSource.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/TZULForm.h"
#include "platform/zul/sql/SqlBuilders.h"

namespace ReportCardRules {

namespace {

TField& F(TSQLDataSet& dataSet, const QString& name) { return dataSet.FieldByName(name); }

// A null key reads as 0, which callers treat as no record; the selector rule skips any key that is
// not above 0.
int Key(TSQLDataSet& dataSet, const char* name) {
  const TField& field = F(dataSet, QString::fromLatin1(name));
  return field.IsNull() ? 0 : field.AsInteger();
}

// The lock button's caption and the data controls of a card's form.
void RefreshCardControls(TSQLDataSet& card) {
  // Without a form or with a closed card there is nothing to refresh.
  TZULForm* form = FormControls::FormOf(&card);
  if (form == nullptr || !card.Active()) return;
  // An empty card counts as unlocked.
  const bool locked = !card.IsEmpty() && F(card, QStringLiteral("BloqueadoT24")).AsBoolean();
  if (TZULControl* button = form->FindControl(QStringLiteral("ZULsbBloquearBoletin"))) {
    button->SetCaption(locked ? QStringLiteral("Desbloquear el boletín")
                              : QStringLiteral("Bloquear el boletín"));
    // The button is enabled only while the card is not being modified.
    button->SetEnabled(!card.Modifying());
  }
  // The data controls are enabled when the card is unlocked, and also while it is being inserted,
  // whatever its lock field reads.
  if (TZULControl* panel = FormControls::DataPanel(*form))
    FormControls::HabilitaControlesDatos(panel, QString(),
                                         !locked || card.State() == TDataSetState::dsInsert);
}

// The grids of a card's form show each grade as it is read, the stored text apart.
void ShowGradesReadable(TZULForm& form) {
  // Only grids are touched. The display function changes how ValorConc1T25 to ValorConc8T25 read,
  // never the stored text.
  for (TZULControl* control : form.Controls()) {
    if (control->Kind() != TZULControlKind::Grid || control->Grid() == nullptr) continue;
    for (int i = 1; i <= 8; ++i)
      control->Grid()->SetFieldDisplay(QStringLiteral("ValorConc%1T25").arg(i), [](const QVariant& value) {
        return GradeCodec::GradeText(value.toString());
      });
  }
}

}  // namespace

// The lock counts only when the value is valid, non-null and true, so a missing card or a null
// lock passes.
void ExigeBoletinDesbloqueado(TDataBaseZUL& db, int idBoletin) {
  const QVariant locked = LlegeixCamp(db, QStringLiteral("T24BoletinesNotas"), QStringLiteral("BloqueadoT24"),
                                      QStringLiteral("IDBoletinNotasT24=") + QString::number(idBoletin));
  if (locked.isValid() && !locked.isNull() && locked.toBool())
    throw Exception(QStringLiteral("El boletín de notas está BLOQUEADO, no puede modificar la información"));
}

// This is the opposite default of the lock check: a missing enrolment or a null flag fails.
void ExigeMatriculaDeNotaActiva(TDataBaseZUL& db, int idMatricula) {
  const QVariant active = LlegeixCamp(db, QStringLiteral("T02Matriculas"), QStringLiteral("ActivaT02"),
                                      QStringLiteral("IDMatriculaT02=") + QString::number(idMatricula));
  if (!active.isValid() || active.isNull() || !active.toBool())
    throw Exception(QStringLiteral("La matrícula no está activa, no puede realizar cambios"));
}

// The card is re-read on each call. An empty result gives empty names and a definition decoded
// from an empty string for all eight concepts.
void PrepareGradeSelectors(TDataBaseZUL& db, TZULForm& form, int idBoletin) {
  auto card = db.GetTSQLDataSet(QStringLiteral("SELECT * FROM T24BoletinesNotas WHERE IDBoletinNotasT24=") +
                                QString::number(idBoletin));
  card->Open();
  for (int i = 1; i <= 8; ++i) {
    TZULControl* selector = form.FindControl(QStringLiteral("ZULdbcbValorConc") + QString::number(i));
    // Forms without a given selector simply skip that concept.
    if (selector == nullptr) continue;
    const QString n = QString::number(i);
    const QString name = card->IsEmpty()
                             ? QString()
                             : F(*card, QStringLiteral("NombreConc") + n + QStringLiteral("T24")).AsString();
    const GradeCodec::TDefinition definition = GradeCodec::DecodificaValoresConcepto(
        card->IsEmpty() ? QString()
                        : F(*card, QStringLiteral("ValoresConc") + n + QStringLiteral("T24")).AsString());
    // A concept with several subconcepts is graded in the tree, not by one choice: its
    // edit would show the stored values run together, and a value typed there would
    // lose the subconcepts' order.
    const bool inTree = definition.subconceptos.size() > 1;
    // For example, a definition with three subconcepts leaves the selector empty, read-only and
    // hidden. With zero or one subconcept it lists the definition's values.
    selector->SetItems(inTree ? QStringList() : definition.valores);
    selector->SetReadOnly(inTree);
    selector->SetVisible(!inTree);
    // An unnamed concept with no values leaves its selector disabled.
    selector->SetEnabled(!name.isEmpty() || !selector->Items().isEmpty());
  }
}

void RegisterRules() {
  using E = TDataSetEvent;
  const int cards = DataObjects::kBoletines;
  // This reads the key from the row itself, so a card with a null key is checked as card 0.
  EventRules::Register(E::BeforeEdit, cards, QStringLiteral("ExigeBoletinDesbloqueado"),
                       [](TSQLDataSet& card, int) {
                         ExigeBoletinDesbloqueado(RuleDataBase::Of(card), Key(card, "IDBoletinNotasT24"));
                       });
  EventRules::Register(
      E::BeforePost, cards, QStringLiteral("ExigeTransaccion"),
      [](TSQLDataSet& dataSet, int) { RecordChecks::ExigeTransaccion(RuleDataBase::Of(dataSet)); });
  // The concepts are applied only to cards whose post began as an insert and that have a course;
  // edits of existing cards do nothing here.
  EventRules::Register(E::AfterPost, cards, QStringLiteral("NotasDelBoletin"), [](TSQLDataSet& card, int) {
    RecordChecks::ExigeTransaccion(RuleDataBase::Of(card));
    const TField& course = F(card, QStringLiteral("IDCursoT24"));
    if (card.PostStartState() == TDataSetState::dsInsert && !course.IsNull())
      ConceptInheritance::AplicaConceptos(RuleDataBase::Of(card), course.AsInteger(), 0);
  });
  // The cascade runs before the card row itself is deleted, inside the transaction this rule
  // requires.
  EventRules::Register(E::BeforeDelete, cards, QStringLiteral("EliminaBoletin"), [](TSQLDataSet& card, int) {
    RecordChecks::ExigeTransaccion(RuleDataBase::Of(card));
    DeletionCascades::EliminaBoletin(RuleDataBase::Of(card), Key(card, "IDBoletinNotasT24"), false);
  });
  EventRules::Register(TFormEvent::Create, cards, QStringLiteral("NotasLegibles"),
                       [](TZULForm& form, int, int) { ShowGradesReadable(form); });
  EventRules::Register(E::StateChange, cards, QStringLiteral("ControlesBoletin"),
                       [](TSQLDataSet& card, int) { RefreshCardControls(card); });
  // This acts only when no single field is named, so editing one field does not refresh the
  // controls.
  EventRules::RegisterDataChange(cards, QStringLiteral("ControlesBoletin"),
                                 [](TDataSource& source, TField* field, int) {
                                   if (field == nullptr && source.DataSet() != nullptr)
                                     RefreshCardControls(*source.DataSet());
                                 });

  const int grades = DataObjects::kNotasBoletin;
  // The lock is checked first, so a locked card's message wins over an inactive enrolment.
  EventRules::Register(E::BeforeEdit, grades, QStringLiteral("ExigeNotaModificable"),
                       [](TSQLDataSet& grade, int) {
                         ExigeBoletinDesbloqueado(RuleDataBase::Of(grade), Key(grade, "IDBoletinNotasT25"));
                         ExigeMatriculaDeNotaActiva(RuleDataBase::Of(grade), Key(grade, "IDMatriculaT25"));
                       });
  EventRules::RegisterDataChange(
      grades, QStringLiteral("SelectoresNotas"), [](TDataSource& source, TField* field, int) {
        TSQLDataSet* grade = source.DataSet();
        // The selectors are left alone on field edits and while the grade row is being modified,
        // so they are not rebuilt under an open edit.
        if (field != nullptr || grade == nullptr || !grade->Active() || grade->Modifying()) return;
        const int card = Key(*grade, "IDBoletinNotasT25");
        TZULForm* form = FormControls::FormOf(grade);
        // A grade row without a card key (0) or without a form is skipped.
        if (card > 0 && form != nullptr) PrepareGradeSelectors(RuleDataBase::Of(*grade), *form, card);
      });
}

}  // namespace ReportCardRules
