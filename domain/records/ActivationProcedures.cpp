/*
 * Ties each action name to Run with its table row. Run works on the calling query's current
 * record. It refuses while that record is being edited, picks the question from the active flag,
 * and on Yes runs the entity's cascade with the opposite value inside one TTransaction. It asks
 * again before Commit. Afterwards the query is refreshed, and so are the form's controls except
 * for students.
 */
#include "domain/records/ActivationProcedures.h"

#include "domain/dispatch/ActionBodies.h"
#include "domain/dispatch/FormControls.h"
#include "domain/dispatch/RuleDataBase.h"
#include "domain/records/Activation.h"
#include "domain/records/ActivationCascades.h"
#include "domain/records/ActivationControls.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Exceptions.h"
#include "platform/zul/TField.h"
#include "platform/zul/TProcedureContext.h"
#include "platform/zul/TQuerySQL.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/TTransaction.h"
#include "platform/zul/TZULForm.h"

namespace ActivationProcedures {

namespace {

// Each row holds a registered name, the entity whose flag and key fields are read, both questions,
// and the cascade that receives the new value.
struct TActivationProcedure {
  const char* name;
  TEntidadActiva entidad;
  const char* deactivation;  // the question before deactivating
  const char* activation;    // the question before activating
  // A plain function pointer. The enrolment row uses a captureless lambda so it can fix reaplicar
  // to true.
  void (*cascade)(TDataBaseZUL& db, int id, bool valor);
};

// There are six rows, one per entity. The question shown depends on the record's current flag, not
// its new one.
const TActivationProcedure kProcedures[] = {
    {"CAMBIO_ACTIVO_CENTRO", TEntidadActiva::Centro,
     "ATENCIÓN:\n\nSi pone un centro como NO ACTIVO producirá lo siguiente:\n-Todos los cursos se pondrán "
     "como NO "
     "ACTIVOS\n-Todos los grupos se pondrán como NO ACTIVOS\n-Todas las matrículas se pondrán como NO "
     "ACTIVAS\n-Todos los conceptos de cobro se borrarán\n(Los cambios solamente afectarán a este centro, no "
     "a los "
     "otros)\n\n¿Desea continuar y DESACTIVAR el centro?",
     "ATENCIÓN:\n\nSi pone un centro como ACTIVO los cursos, grupos y matrículas\nque tenga no se activarán "
     "de forma "
     "automática.\nDeberá activarlos manualmente\n\n¿Desea continuar y ACTIVAR el centro?",
     &Activation::CambiaActivoCentro},
    {"CAMBIO_ACTIVO_CURSO", TEntidadActiva::Curso,
     "ATENCIÓN:\n\nSi pone un curso como NO ACTIVO producirá lo siguiente:\n-Todos los grupos del curso se "
     "pondrán "
     "como NO ACTIVOS\n-Todas las matrículas del curso se pondrán como NO ACTIVAS\n-Todos los conceptos de "
     "cobro de "
     "las matrículas se borrarán\n-Los conceptos de cobro de este curso se borrarán\n\n¿Desea continuar y "
     "DESACTIVAR el curso?",
     "ATENCIÓN:\n\nSi pone un curso como ACTIVO las clases que tenga no se activarán\nde forma automática. "
     "Deberá "
     "activarlas manualmente\n\n¿Desea continuar y ACTIVAR el curso?",
     &Activation::CambiaActivoCurso},
    {"CAMBIO_ACTIVA_CLASE", TEntidadActiva::Grupo,
     "ATENCIÓN:\n\nSi pone un grupo como NO ACTIVO producirá lo siguiente:\n-Todas las matrículas del grupo "
     "se "
     "pondrán como NO ACTIVAS\n-Todos los conceptos de cobro de las matrículas se borrarán\n\n¿Desea "
     "continuar y "
     "DESACTIVAR el grupo?",
     "ATENCIÓN:\n\nSi pone un grupo como ACTIVO las matrículas que tenga no se activarán\nde forma "
     "automática. Deberá "
     "activarlas manualmente\n\n¿Desea continuar y ACTIVAR el grupo?",
     &Activation::CambiaActivoGrupo},
    {"CAMBIO_ACTIVA_MATRICULA", TEntidadActiva::Matricula,
     "ATENCIÓN:\n\nSi pone una matrícula como NO ACTIVA producirá lo siguiente:\n-Todos los conceptos de "
     "cobro de "
     "las matrículas se borrarán\n\n¿Desea continuar y DESACTIVAR la matrícula?",
     "ATENCIÓN:\n\n-Al activar la matrícula automáticamente se añaden los conceptos de cobro\n  "
     "correspondientes al "
     "curso de la matrícula (si existen)\n\n¿Desea continuar y ACTIVAR la matrícula?",
     [](TDataBaseZUL& db, int id, bool valor) { Activation::CambiaActivaMatricula(db, id, valor, true); }},
    {"CAMBIO_ACTIVO_PROFESOR", TEntidadActiva::Profesor,
     "ATENCIÓN:\n\nSi pone un profesor como NO ACTIVO producirá lo siguiente:\n-Las clases que tenga "
     "asignadas se "
     "quedarán SIN PROFESOR\n\n¿Desea continuar y DESACTIVAR el profesor?",
     "ATENCIÓN:\n\n-Al activar el profesor podrá seleccionarlo en las clases\n\n¿Desea continuar y ACTIVAR "
     "el "
     "profesor?",
     &Activation::CambiaActivoProfesor},
    {"CAMBIO_ACTIVO_ALUMNO", TEntidadActiva::Alumno,
     "ATENCIÓN:\n\nSi pone un Alumno como NO ACTIVO producirá lo siguiente:\n-Las matrículas del alumno SE "
     "DESACTIVARÁN\n-Todos los conceptos de cobro de las matrículas se borrarán\n\n¿Desea continuar y "
     "DESACTIVAR el "
     "Alumno?",
     "ATENCIÓN:\n\n-Al activar el Alumno no se activarán automáticamente sus matrículas,\n    deberá "
     "activarlas "
     "manualmente\n\n¿Desea continuar y ACTIVAR el Alumno?",
     &Activation::CambiaActivoAlumno},
};

void Run(const TActivationProcedure& procedure) {
  const TProcedureContext calling = TProcedureContext::Calling();
  TSQLDataSet* record = calling.QueryDataSet();
  // Without a query dataset in the calling context the action does nothing.
  if (record == nullptr) return;
  // This is tested before the empty test, so editing refuses even on an empty record.
  if (record->Modifying()) {
    throw Exception(
        QStringLiteral("No puede modificar el estado de activo si está modificando el registro\n\n"
                       "Primero debe aceptar o cancelar las modificaciones"));
  }
  if (!record->Active() || record->IsEmpty()) return;
  const TActiveRecord& entity = Activation::Record(procedure.entidad);
  const bool active = record->FieldByName(entity.flagField).AsBoolean();
  // An active record gets the deactivation question. An active course, for example, warns that its
  // groups go inactive.
  const char* question = active ? procedure.deactivation : procedure.activation;
  // No is the default. Any answer but Yes leaves with nothing written.
  if (Dialogs::Ask(QString::fromUtf8(question), TDialogIcon::Warning, dbYes | dbNo, dbNo) != dbYes) return;
  {
    // The block scopes the transaction. Leaving it through Abort() or an exception from the
    // cascade skips Commit.
    TDataBaseZUL& db = RuleDataBase::Of(*record);
    TTransaction transaction(db);
    // The cascade receives the record's key and the opposite of its current flag.
    procedure.cascade(db, record->FieldByName(entity.keyField).AsInteger(), !active);
    // This second question defaults to Yes. Only an explicit No (or any non-Yes answer) aborts
    // before Commit.
    if (Dialogs::Current().Ask(
            QString(), QStringLiteral("El proceso ha finalizado correctamente\n\n¿Aceptar el proceso?"),
            TDialogIcon::Information, dbYes | dbNo, dbYes) != dbYes)
      Abort();
    transaction.Commit();
  }
  // The query is reread after the transaction block has ended.
  calling.query->RefrescaSQL();
  // For students the form's controls are not refreshed here.
  if (procedure.entidad == TEntidadActiva::Alumno) return;
  // The calling form is used when given; otherwise the form is found from the query.
  TZULForm* form = calling.form != nullptr ? calling.form : FormControls::FormOf(calling.query);
  if (form != nullptr) ActivationControls::Refresh(*form, *record, procedure.entidad);
}

}  // namespace

void RegisterRules() {
  for (const TActivationProcedure& procedure : kProcedures) {
    // The lambda keeps a reference to the row of kProcedures, which has static storage, so it
    // stays valid after the loop.
    ActionBodies::Plug(QString::fromUtf8(procedure.name),
                       [&procedure](QObject*, const QVariantList&) { Run(procedure); });
  }
  // The control rules are registered here too, so one call sets up both.
  ActivationControls::RegisterRules();
}

}  // namespace ActivationProcedures
