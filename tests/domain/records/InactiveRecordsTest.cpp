// Courses, groups and enrolments marked inactive cannot be edited on their forms;
// active ones (and those whose flag is later set again) can.
#include <gtest/gtest.h>

#include <QString>

#include "domain/dispatch/DataObjects.h"
#include "platform/core/Exceptions.h"
#include "platform/zul/TSQLDataSet.h"
#include "tests/domain/RulesFixture.h"

namespace {

// Checks, for each of the three tables, that Edit succeeds on an active row and throws that
// table's refusal on an inactive one, using a query opened with the table's data object. Each case
// inserts one row with only its active flag set, opens it by key and captures any Exception
// message from Edit. The data set must then be in modify state exactly when the row is active, and
// an accepted edit is cancelled before the next case.
class InactiveRecordsTest : public RulesFixture {};

TEST_F(InactiveRecordsTest, EditingAnInactiveCourseGroupOrEnrolmentIsRefused) {
  struct Case {
    const char* table;
    const char* key;
    const char* active;
    int id;
    const char* refusal;
  };
  const Case cases[] = {
      {"T03Cursos", "IDCursoT03", "ActivoT03", DataObjects::kCursos,
       "El curso no está activo, no puede modificar"},
      {"T05Grupos", "IDGrupoT05", "ActivoT05", DataObjects::kGrupos,
       "El grupo no está activo, no puede modificar"},
      {"T02Matriculas", "IDMatriculaT02", "ActivaT02", DataObjects::kMatriculas,
       "La matrícula no está activa, no puede modificar"},
  };
  for (const Case& c : cases) {
    for (const bool active : {true, false}) {
      SCOPED_TRACE(std::string(c.table) + (active ? " active" : " inactive"));
      const QString table = QString::fromUtf8(c.table);
      const QString key = QString::fromUtf8(c.key);
      // Insert returns the new key, which is used to open just that row.
      const int id = Insert(table, key, {QString::fromUtf8(c.active)}, {active});
      auto query = OpenQuery(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ") + key +
                                 QLatin1Char('=') + QString::number(id),
                             c.id);
      TSQLDataSet& records = *query->DataSet();
      QString refused;
      try {
        records.Edit();
      } catch (const Exception& e) {
        refused = e.Message();
      }
      // An empty QString means Edit raised nothing.
      EXPECT_EQ(refused, active ? QString() : QString::fromUtf8(c.refusal));
      EXPECT_EQ(records.Modifying(), active);
      // Cancels the accepted edit so that no pending change is left open.
      if (active) records.Cancel();
    }
  }
}

}  // namespace
