// EliminaCentro: the longest cascade, shown step by step in the progress window.
#include <QString>

#include "domain/concepts/ConceptDeletion.h"
#include "domain/dispatch/RowLoop.h"
#include "domain/dispatch/RulesEdition.h"
#include "domain/records/DeletionCascades.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/sql/SqlBuilders.h"
#include "shell/catalogue/CCTranslate.h"
#include "shell/progress/Progress.h"
#include "shell/progress/TProgressScope.h"

namespace DeletionCascades {

namespace {

// One step: its text at its percentage, then each record of the centre in `table`
// announced by `prefix` + its `shown` field before `remove` deletes it by `key`.
void Step(TDataBaseZUL& db, const QString& text, int percent, int centre, const char* table,
          const char* centreField, const char* key, const QString& prefix, const char* shown,
          void (*remove)(TDataBaseZUL& db, int key)) {
  SetProgress(text, percent);
  RowLoop::ForEachRow(db,
                      QStringLiteral("SELECT * FROM %1 WHERE %2=%3")
                          .arg(QString::fromUtf8(table), QString::fromUtf8(centreField))
                          .arg(centre),
                      [&](TSQLDataSet& row, int, int) {
                        SetProgress(prefix + row.FieldByName(QString::fromUtf8(shown)).AsString(), percent);
                        remove(db, row.FieldByName(QString::fromUtf8(key)).AsInteger());
                      });
}

}  // namespace

void EliminaCentro(TDataBaseZUL& db, int id, bool borrarFila) {
  TProgressScope progress(QStringLiteral("Eliminar centro"), QStringLiteral("Inicializando..."));
  SetProgress(ccExeTranslate(10105), 20);
  RowLoop::ForEachRow(
      db, QStringLiteral("SELECT * FROM T15FacturasCab WHERE IDCentroT15=") + QString::number(id),
      [&](TSQLDataSet& row, int, int) {
        SetProgress(ccExeTranslateFmt(10106, {row.FieldByName(QStringLiteral("NumeroT15")).AsString()}), 20);
        EliminaFactura(db, row.FieldByName(QStringLiteral("IDFacturaCabT15")).AsInteger(), true, false);
      });
  Step(db, QStringLiteral("Eliminando los alumnos..."), 60, id, "T01Alumnos", "IDCentroT01", "IDAlumnoT01",
       QStringLiteral("Eliminando el alumno: "), "NombreCompletoT01",
       [](TDataBaseZUL& on, int key) { EliminaAlumno(on, key, true); });
  Step(db, QStringLiteral("Eliminando los cursos..."), 70, id, "T03Cursos", "IDCentroT03", "IDCursoT03",
       QStringLiteral("Eliminando el curso: "), "DescripcionT03",
       [](TDataBaseZUL& on, int key) { EliminaCurso(on, key, true, true); });
  Step(db, QStringLiteral("Eliminando los grupos..."), 75, id, "T05Grupos", "IDCentroT05", "IDGrupoT05",
       QStringLiteral("Eliminando el grupo: "), "NombreT05",
       [](TDataBaseZUL& on, int key) { EliminaGrupo(on, key, true, true); });
  Step(db, QStringLiteral("Eliminando las tarifas de precios..."), 80, id, "T07TarifasPrecios", "IDCentroT07",
       "IDTarifaPreciosT07", QStringLiteral("Eliminando la tarifa: "), "DescrTarifaT07",
       [](TDataBaseZUL& on, int key) { ConceptDeletion::EliminaTarifa(on, key, true); });
  // The lite edition's steps end here: it has no incidents and no settlements.
  if (!RulesEdition::Lite()) {
    Step(db, QStringLiteral("Eliminando las incidencias..."), 90, id, "T11Incidencias", "IDCentroT11",
         "IDIncidenciaT11", QStringLiteral("Eliminando la incidencia: "), "IncidenciaT11",
         [](TDataBaseZUL& on, int key) { EliminaIncidencia(on, key, true); });
    Step(db, QStringLiteral("Eliminando las liquidaciones..."), 95, id, "T27LiquidacionesCab", "IDCentroT27",
         "IDLiquidacionCabT27", QStringLiteral("Eliminando la liquidación nº: "), "NLiquidacionT27",
         [](TDataBaseZUL& on, int key) { EliminaLiquidacion(on, key, true); });
  }
  progress.End();
  if (borrarFila)
    EsborraRegistres(db, QStringLiteral("T20Centros"), QStringLiteral("IDCentroT20=") + QString::number(id));
}

}  // namespace DeletionCascades
