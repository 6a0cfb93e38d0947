/*
 * Deletes billing concepts and price tariffs. EliminaTarifa calls EliminaConcepto for each of the
 * tariff's concepts. EliminaConcepto calls itself for every child row, found through
 * IDConcMatrPadreT14, before it handles its own invoice lines and its own row.
 */
#include "domain/concepts/ConceptDeletion.h"

#include <QString>

#include "domain/dispatch/RowLoop.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/sql/SqlBuilders.h"
#include "shell/progress/Progress.h"
#include "shell/progress/TProgressScope.h"

namespace ConceptDeletion {

void EliminaConcepto(TDataBaseZUL& db, int id, bool borrarFila) {
  const QString key = QString::number(id);
  // Children are handled first, so each copy's row is removed before its parent's invoice lines
  // are unlinked or its row is deleted.
  RowLoop::ForEachRow(
      db,
      QStringLiteral("SELECT IDConceptoMatriculaT14 FROM T14ConceptosMatricula WHERE IDConcMatrPadreT14=") +
          key,
      [&](TSQLDataSet& row, int, int) { EliminaConcepto(db, row.Fields(0).AsInteger(), true); });
  // Invoice lines stay, with a null concept link.
  ModificaRegistres(db, QStringLiteral("T16FacturasCue"), QStringLiteral("IDConceptoMatriculaT16=NULL"),
                    QStringLiteral("IDConceptoMatriculaT16=") + key);
  if (borrarFila)
    EsborraRegistres(db, QStringLiteral("T14ConceptosMatricula"),
                     QStringLiteral("IDConceptoMatriculaT14=") + key);
}

void EliminaTarifa(TDataBaseZUL& db, int id, bool borrarFila) {
  const QString key = QString::number(id);
  TProgressScope progress(QStringLiteral("Eliminar tarifa"), QStringLiteral("Inicializando..."));
  RowLoop::ForEachRow(
      db,
      QStringLiteral("SELECT IDConceptoMatriculaT14 FROM T14ConceptosMatricula\nWHERE IDTarifaPreciosT14=") +
          key,
      [&](TSQLDataSet& row, int recNo, int count) {
        // Shows the position as (recNo/count) with the matching percentage.
        SetProgress(QStringLiteral("(%1/%2) Eliminando concepto matrícula").arg(recNo).arg(count),
                    RowLoop::Percent(recNo, count));
        EliminaConcepto(db, row.Fields(0).AsInteger(), true);
      });
  SetProgress(QStringLiteral("Eliminando la tarifa"), 100);
  if (borrarFila)
    EsborraRegistres(db, QStringLiteral("T07TarifasPrecios"), QStringLiteral("IDTarifaPreciosT07=") + key);
  // Reached only after every concept has been handled and, with borrarFila, the tariff row has
  // been deleted.
  progress.End();
}

}  // namespace ConceptDeletion
