/*
 * Holds the mode, key and options of one duplication and keeps the options consistent. It runs
 * Duplication inside one transaction, committed only once the copy succeeds; Aceptar adds the
 * question before and the notice after.
 */
#include "domain/duplication/DuplicationForm.h"

#include "domain/duplication/Duplication.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Exceptions.h"
#include "platform/zul/TTransaction.h"

TDuplicationForm::TDuplicationForm(TDataBaseZUL& db, TDuplicationMode mode, int key)
    : m_db(db), m_mode(mode), m_key(key) {
  // The defaults are all true, so the rule clears nothing here.
  SetOptions(m_options);
}

void TDuplicationForm::SetOptions(const TDuplicationOptions& options) {
  m_options = options;
  // Order matters: clearing groups also clears the enrolments, so the next line then clears the
  // enrolments' concepts too.
  if (!m_options.groups) m_options.groupConcepts = m_options.enrolments = false;
  if (!m_options.enrolments) m_options.enrolmentConcepts = false;
}

QString TDuplicationForm::Question() {
  return QStringLiteral("¿Realizar el duplicado según las opciones indicadas?");
}

QString TDuplicationForm::DoneMessage() const {
  return m_mode == TDuplicationMode::Course
             ? QStringLiteral("El curso se ha duplicado según las opciones indicadas")
             : QStringLiteral("El grupo se ha duplicado según las opciones indicadas");
}

QString TDuplicationForm::InactiveGroupMessage() {
  return QStringLiteral("El grupo no existe o no está activo: no se ha duplicado nada");
}

int TDuplicationForm::Duplicate() {
  // An exception raised before Commit leaves the transaction uncommitted.
  TTransaction transaction(m_db);
  const TDuplicationOptions& o = m_options;
  int copy = 0;
  if (m_mode == TDuplicationMode::Course) {
    copy = Duplication::DuplicaCurso(m_db, m_key, o.courseConcepts, o.groups, o.enrolmentConcepts,
                                     o.enrolments, o.groupConcepts);
  } else {
    // nuevoCurso 0 keeps the copy in the group's own course. A 0 key means the group was missing
    // or inactive, and that is raised so nothing is committed.
    copy = Duplication::DuplicaGrupo(m_db, m_key, 0, o.groupConcepts, o.enrolmentConcepts, o.enrolments);
    if (copy == 0) throw Exception(InactiveGroupMessage());
  }
  transaction.Commit();
  return copy;
}

bool TDuplicationForm::Aceptar() {
  if (!Dialogs::AskYesNo(Question(), TDialogIcon::Question, dbNo)) return false;
  // Errors from Duplicate leave Aceptar before the notice.
  Duplicate();
  Dialogs::Notify(DoneMessage(), TDialogIcon::Information);
  return true;
}
