/*
 * Registers the enrolments' rules on their data object: the inactive-enrolment refusal, and a
 * data-change handler that copies the student's code into the enrolment number when the student
 * field changes during an edit.
 */
#include "rules/EnrolmentRules.h"

#include <QString>

#include "App/CodiComu/SqlBuilders.h"
#include "platform/zul/TDataSource.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"
#include "rules/DataChangeGuard.h"
#include "rules/DataObjects.h"
#include "rules/EventRules.h"
#include "rules/InactiveRecord.h"

namespace EnrolmentRules {

void TakeStudentCode(TSQLDataSet& dataSet, const TField* changed) {
  if (changed == nullptr || !dataSet.Modifying() || DataChangeGuard::Active()) return;
  if (changed->FieldName().compare(QStringLiteral("IDAlumnoT02"), Qt::CaseInsensitive) != 0) return;
  // The guard is held until the function returns, so a data change raised while the number below
  // is written finds the guard active and returns at the first check instead of re-entering.
  const DataChangeGuard::Hold hold;
  const QVariant student = changed->Value();
  if (student.isNull()) return;
  dataSet.FieldByName(QStringLiteral("NMatriculaT02"))
      .SetValue(LlegeixCamp(QStringLiteral("T01Alumnos"), QStringLiteral("CodigoT01"),
                            QStringLiteral("IDAlumnoT01=") + ValorSQL(student)));
}

void RegisterRules() {
  const int id = DataObjects::kMatriculas;
  InactiveRecord::RegisterRefusal(id, QStringLiteral("MatriculaActiva"), QStringLiteral("ActivaT02"),
                                  QStringLiteral("La matrícula no está activa, no puede modificar"));
  EventRules::RegisterDataChange(id, QStringLiteral("NumeroMatriculaDeAlumno"),
                                 [](TDataSource& source, TField* field, int) {
                                   // A source without a dataset is ignored.
                                   if (TSQLDataSet* dataSet = source.DataSet())
                                     TakeStudentCode(*dataSet, field);
                                 });
}

}  // namespace EnrolmentRules
