// Student codes given on posting the students' form: from the application
// parameter, past the codes already taken, and only to new students or those
// still without one.
#include <gtest/gtest.h>

#include <QVariantMap>
#include <optional>
#include <vector>

#include "App/CodiComu/SqlBuilders.h"
#include "App/CodiComu/TParametrosApp.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"
#include "rules/DataObjects.h"
#include "rules/RegisterLibrary.h"
#include "tests/rules/RulesFixture.h"

namespace {

const QString kNextCode = QStringLiteral("NuevoCodigoAlumno");

class StudentRulesTest : public RulesFixture {
protected:
  int AddStudent(const QVariant& code, const QString& name) {
    return Insert(QStringLiteral("T01Alumnos"), QStringLiteral("IDAlumnoT01"),
                  {QStringLiteral("CodigoT01"), QStringLiteral("NombreT01")}, {code, name});
  }
  // Posts a student through the form's query: a new one (no key) or an edit, with
  // these fields set.
  void PostStudent(std::optional<int> key, const QVariantMap& values) {
    QString sql = QStringLiteral("SELECT * FROM T01Alumnos");
    if (key) sql += QStringLiteral(" WHERE IDAlumnoT01=") + QString::number(*key);
    auto query = OpenQuery(sql, DataObjects::kAlumnos);
    TSQLDataSet& students = *query->DataSet();
    if (key) {
      students.Edit();
    } else {
      students.Append();
    }
    for (auto it = values.begin(); it != values.end(); ++it)
      students.FieldByName(it.key()).SetValue(it.value());
    students.Post();
  }
  QVariant CodeOf(const QString& name) {
    return Scalar(QStringLiteral("SELECT CodigoT01 FROM T01Alumnos WHERE NombreT01='") + name +
                  QLatin1Char('\''));
  }
  void Reset() {
    EsborraRegistres(db, QStringLiteral("T01Alumnos"), QStringLiteral("True"));
    EsborraRegistres(db, QStringLiteral("T99ParametrosAplicacion"),
                     QStringLiteral("NombreParametroT99='NuevoCodigoAlumno'"));
  }
};

TEST_F(StudentRulesTest, PostingGivesTheParameterCodeOrTheNextFreeOneAndMovesTheParameter) {
  struct Case {
    const char* what;
    std::optional<int> parameter;  // none: the parameter does not exist
    std::vector<int> otherCodes;
    bool isNew;
    QVariant code;  // typed on a new student, stored on an existing one
    int expectedCode;
    int expectedParameter;
  };
  const Case cases[] = {
      {"new student", 7, {}, true, QVariant(), 7, 8},
      {"typed code replaced", 7, {}, true, 99, 7, 8},
      {"existing without code", 4, {1, 2}, false, QVariant(), 4, 5},
      {"existing keeps its code", 4, {1, 2}, false, 12, 12, 4},
      {"taken codes skipped to the first gap", 3, {1, 3, 4, 6}, true, QVariant(), 5, 6},
      {"typed code taken, parameter free", 2, {5}, true, 5, 2, 3},
      {"parameter missing", std::nullopt, {}, true, QVariant(), 1, 2},
      {"parameter missing, code 1 taken", std::nullopt, {1}, true, QVariant(), 2, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    if (c.parameter) ParametrosApp().SetValue(kNextCode, *c.parameter);
    for (int code : c.otherCodes) AddStudent(code, QStringLiteral("Otro %1").arg(code));
    if (c.isNew) {
      QVariantMap values{{QStringLiteral("NombreT01"), QStringLiteral("Nuevo")}};
      if (!c.code.isNull()) values.insert(QStringLiteral("CodigoT01"), c.code);
      PostStudent(std::nullopt, values);
      EXPECT_EQ(CodeOf(QStringLiteral("Nuevo")).toInt(), c.expectedCode);
    } else {
      PostStudent(AddStudent(c.code, QStringLiteral("Existente")),
                  {{QStringLiteral("NombreT01"), QStringLiteral("Cambiado")}});
      EXPECT_EQ(CodeOf(QStringLiteral("Cambiado")).toInt(), c.expectedCode);
    }
    EXPECT_EQ(ParametrosApp().GetInteger(kNextCode, -1), c.expectedParameter);
  }
}

// The student's own stored code does not count as taken: a student whose code was
// cleared gets it back rather than the next one.
TEST_F(StudentRulesTest, AClearedCodeComesBackWhenTheParameterPointsAtIt) {
  const int key = AddStudent(5, QStringLiteral("Existente"));
  ParametrosApp().SetValue(kNextCode, 5);
  PostStudent(key, {{QStringLiteral("CodigoT01"), QVariant()}});
  EXPECT_EQ(CodeOf(QStringLiteral("Existente")).toInt(), 5);
  EXPECT_EQ(ParametrosApp().GetInteger(kNextCode, -1), 6);
}

// Successive students take successive codes, also after a second start has
// registered the rules again.
TEST_F(StudentRulesTest, SuccessiveStudentsTakeSuccessiveCodesAfterASecondRegistration) {
  REGISTER_LIBRARY(app.Procedures());
  AddStudent(2, QStringLiteral("Otro"));
  for (const char* name : {"Ana", "Luis", "Eva"})
    PostStudent(std::nullopt, {{QStringLiteral("NombreT01"), QString::fromUtf8(name)}});
  EXPECT_EQ(CodeOf(QStringLiteral("Ana")).toInt(), 1);
  EXPECT_EQ(CodeOf(QStringLiteral("Luis")).toInt(), 3);
  EXPECT_EQ(CodeOf(QStringLiteral("Eva")).toInt(), 4);
  EXPECT_EQ(ParametrosApp().GetInteger(kNextCode, -1), 5);
}

}  // namespace
