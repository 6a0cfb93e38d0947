// The students' form rules: codes given on posting (from the application
// parameter, past the codes already taken, and only to new students or those
// still without one), the checks that refuse a post, the refusal to edit an
// inactive student, the full name kept from the name and surnames, and the IBAN stored
// without the blanks of its printed form.
#include <gtest/gtest.h>

#include <QVariantMap>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "domain/banking/Iban.h"
#include "domain/dispatch/DataObjects.h"
#include "domain/options/OptionsCore.h"
#include "domain/registration/RegisterLibrary.h"
#include "platform/core/Exceptions.h"
#include "platform/zul/DefaultDataBase.h"
#include "platform/zul/TDataSource.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/sql/SqlBuilders.h"
#include "schema/MasterDatabase.h"
#include "shell/parameters/TParametrosApp.h"
#include "tests/domain/RulesFixture.h"

namespace {

const QString kNextCode = QStringLiteral("NuevoCodigoAlumno");

class StudentRulesTest : public RulesFixture {
protected:
  StudentRulesTest() { WorkInCentre(); }

  int AddStudent(const QVariant& code, const QString& name) {
    return Insert(QStringLiteral("T01Alumnos"), QStringLiteral("IDAlumnoT01"),
                  {QStringLiteral("CodigoT01"), QStringLiteral("NombreT01")}, {code, name});
  }
  int AddStudent(const QVariant& code, const QString& name, const QVariant& centre) {
    return Insert(QStringLiteral("T01Alumnos"), QStringLiteral("IDAlumnoT01"),
                  {QStringLiteral("CodigoT01"), QStringLiteral("NombreT01"), QStringLiteral("IDCentroT01")},
                  {code, name, centre});
  }
  int AddCentre(const QString& code) {
    return Insert(QStringLiteral("T20Centros"), QStringLiteral("IDCentroT20"),
                  {QStringLiteral("CodigoCentroT20"), QStringLiteral("NombreCentroT20")},
                  {code, QStringLiteral("Academia ") + code});
  }
  std::unique_ptr<TQuerySQL> OpenStudents(std::optional<int> key) {
    QString sql = QStringLiteral("SELECT * FROM T01Alumnos");
    if (key) sql += QStringLiteral(" WHERE IDAlumnoT01=") + QString::number(*key);
    return OpenQuery(sql, DataObjects::kAlumnos);
  }
  // Posts a student through the form's query: a new one (no key) or an edit, with
  // these fields set. Returns the refusal's text, empty when the post went through;
  // a refused post must leave the form still editing.
  QString TryPostStudent(std::optional<int> key, const QVariantMap& values) {
    auto query = OpenStudents(key);
    TSQLDataSet& students = *query->DataSet();
    if (key) {
      students.Edit();
    } else {
      students.Append();
    }
    for (auto it = values.begin(); it != values.end(); ++it)
      students.FieldByName(it.key()).SetValue(it.value());
    try {
      students.Post();
    } catch (const Exception& e) {
      EXPECT_TRUE(students.Modifying());
      return e.Message();
    }
    return QString();
  }
  void PostStudent(std::optional<int> key, const QVariantMap& values) {
    EXPECT_EQ(TryPostStudent(key, values), QString());
  }
  QVariant CodeOf(const QString& name) {
    return Scalar(QStringLiteral("SELECT CodigoT01 FROM T01Alumnos WHERE NombreT01='") + name +
                  QLatin1Char('\''));
  }
  void Reset() {
    EsborraRegistres(db, QStringLiteral("T01Alumnos"), QStringLiteral("True"));
    EsborraRegistres(db, QStringLiteral("T20Centros"), QStringLiteral("True"));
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
    if (c.parameter) ParametrosApp(db).SetValue(kNextCode, *c.parameter);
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
    EXPECT_EQ(ParametrosApp(db).GetInteger(kNextCode, -1), c.expectedParameter);
  }
}

// The student's own stored code does not count as taken: a student whose code was
// cleared gets it back rather than the next one.
TEST_F(StudentRulesTest, AClearedCodeComesBackWhenTheParameterPointsAtIt) {
  const int key = AddStudent(5, QStringLiteral("Existente"));
  ParametrosApp(db).SetValue(kNextCode, 5);
  PostStudent(key, {{QStringLiteral("CodigoT01"), QVariant()}});
  EXPECT_EQ(CodeOf(QStringLiteral("Existente")).toInt(), 5);
  EXPECT_EQ(ParametrosApp(db).GetInteger(kNextCode, -1), 6);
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
  EXPECT_EQ(ParametrosApp(db).GetInteger(kNextCode, -1), 5);
}

// Two company databases open in one process keep their own parameters: what is
// written through one is not seen through the other, and the rules and cores that
// work on the second read and move the second's, while the process's default
// database stays the first.
TEST_F(StudentRulesTest, EachOpenDatabaseHasItsOwnParameters) {
  TDataBaseZUL second;
  second.Create(dir.File(QStringLiteral("segunda.mdb")));
  CreateSchema(second);
  ASSERT_EQ(DefaultDataBase::Get(), &db);
  ParametrosApp(db).SetValue(kNextCode, 7);
  ParametrosApp(second).SetValue(kNextCode, 500);
  EXPECT_EQ(ParametrosApp(db).GetInteger(kNextCode, -1), 7);
  EXPECT_EQ(ParametrosApp(second).GetInteger(kNextCode, -1), 500);
  EXPECT_EQ(&ParametrosApp(second), &ParametrosApp(second));  // one object per database

  TQuerySQL students(&second, QStringLiteral("SELECT * FROM T01Alumnos"), DataObjects::kAlumnos,
                     &app.Procedures());
  students.Open();
  TSQLDataSet& rows = *students.DataSet();
  rows.Append();
  rows.FieldByName(QStringLiteral("NombreT01")).SetValue(QStringLiteral("Segunda"));
  rows.Post();
  auto code = second.GetTSQLDataSet(QStringLiteral("SELECT CodigoT01 FROM T01Alumnos"));
  code->Open();
  EXPECT_EQ(code->Fields(0).AsInteger(), 500);
  EXPECT_EQ(ParametrosApp(second).GetInteger(kNextCode, -1), 501);
  EXPECT_EQ(ParametrosApp(db).GetInteger(kNextCode, -1), 7);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T01Alumnos")).toInt(), 0);

  // The options window's core shows the database it is given.
  EXPECT_EQ(OptionsCore::Read(second).siguienteCodAlumno, QStringLiteral("501"));
  EXPECT_EQ(OptionsCore::Read(db).siguienteCodAlumno, QStringLiteral("7"));
}

const QString kTakenCode = QStringLiteral("Ya existe otro alumno con el código ");
const QString kOtherCentre =
    QStringLiteral("El alumno relacionado no pertenece al mismo centro que el alumno");

// The checks after the code: a code another student holds and a related student
// outside the student's centre are refused, and the refused row is not written.
TEST_F(StudentRulesTest, PostingRefusesATakenCodeAndARelatedStudentOfAnotherCentre) {
  enum Related { kNone, kSameCentre, kOtherCentreStudent, kMissing, kItself };
  struct Case {
    const char* what;
    bool isNew;
    QVariant typedCode;  // on an existing student, whose stored code is 5
    Related related;
    QString expectedError;
  };
  const Case cases[] = {
      {"own code kept", false, 5, kNone, QString()},
      {"free code typed", false, 8, kNone, QString()},
      {"code of another student typed", false, 3, kNone, kTakenCode + QStringLiteral("3")},
      {"related student of the same centre", false, 5, kSameCentre, QString()},
      {"related student itself", false, 5, kItself, QString()},
      {"related student of another centre", false, 5, kOtherCentreStudent, kOtherCentre},
      {"related student that does not exist", false, 5, kMissing, kOtherCentre},
      {"taken code checked before the related student", false, 3, kOtherCentreStudent,
       kTakenCode + QStringLiteral("3")},
      {"new student, taken code typed is replaced", true, 3, kNone, QString()},
      {"new student related to another centre", true, QVariant(), kOtherCentreStudent, kOtherCentre},
      {"new student related within its centre", true, QVariant(), kSameCentre, QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    ParametrosApp(db).SetValue(kNextCode, 10);
    const int norte = AddCentre(QStringLiteral("N1"));
    const int sur = AddCentre(QStringLiteral("S1"));
    const int sameCentre = AddStudent(3, QStringLiteral("Hermano"), norte);
    const int otherCentre = AddStudent(4, QStringLiteral("Primo"), sur);
    const std::optional<int> key =
        c.isNew ? std::nullopt : std::optional<int>(AddStudent(5, QStringLiteral("Existente"), norte));
    QVariantMap values{{QStringLiteral("NombreT01"), QStringLiteral("Cambiado")},
                       {QStringLiteral("IDCentroT01"), norte}};
    if (!c.typedCode.isNull()) values.insert(QStringLiteral("CodigoT01"), c.typedCode);
    const QVariant related[] = {QVariant(), sameCentre, otherCentre, otherCentre + 100, key ? *key : 0};
    if (c.related != kNone) values.insert(QStringLiteral("IDAlumnoRelacionadoT01"), related[c.related]);

    EXPECT_EQ(TryPostStudent(key, values), c.expectedError);
    const bool written = c.expectedError.isEmpty();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T01Alumnos WHERE NombreT01='Cambiado'")).toInt(),
              written ? 1 : 0);
    if (key && !written) {
      EXPECT_EQ(CodeOf(QStringLiteral("Existente")).toInt(), 5);
    }
    if (c.isNew && written) {
      EXPECT_EQ(CodeOf(QStringLiteral("Cambiado")).toInt(), 10);
    }
  }
}

// An inactive student cannot be opened for editing; an active one can.
TEST_F(StudentRulesTest, AnInactiveStudentCannotBeEdited) {
  for (bool active : {true, false}) {
    SCOPED_TRACE(active);
    Reset();
    const int key = AddStudent(1, QStringLiteral("Ana"));
    ModificaRegistres(db, QStringLiteral("T01Alumnos"), QStringLiteral("ActivoT01=") + ValorSQL(db, active),
                      QStringLiteral("IDAlumnoT01=") + QString::number(key));
    auto query = OpenStudents(key);
    TSQLDataSet& students = *query->DataSet();
    if (active) {
      students.Edit();
      EXPECT_EQ(students.State(), TDataSetState::dsEdit);
    } else {
      try {
        students.Edit();
        ADD_FAILURE() << "edit allowed";
      } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("El alumno no está activo, no puede modificar"));
      }
      EXPECT_EQ(students.State(), TDataSetState::dsBrowse);
    }
  }
}

// Typing the name or the surnames on the form rewrites the full name; other
// fields and moving between records leave it as it is.
TEST_F(StudentRulesTest, TheFullNameFollowsTheNameAndSurnamesTyped) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, const char*>> typed;  // field, value, in order
    const char* expected;
  };
  const Case cases[] = {
      {"surnames then name", {{"ApellidosT01", "García López"}, {"NombreT01", "Ana"}}, "García López, Ana"},
      {"name changed afterwards", {{"NombreT01", "Eva"}}, "Ruiz, Eva"},
      {"surnames cleared", {{"ApellidosT01", ""}}, "Luis"},
      {"name cleared", {{"NombreT01", ""}}, "Ruiz"},
      {"another field only", {{"NIFT01", "12345678Z"}}, "Guardado a mano"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    const int key =
        Insert(QStringLiteral("T01Alumnos"), QStringLiteral("IDAlumnoT01"),
               {QStringLiteral("CodigoT01"), QStringLiteral("NombreT01"), QStringLiteral("ApellidosT01"),
                QStringLiteral("NombreCompletoT01")},
               {1, QStringLiteral("Luis"), QStringLiteral("Ruiz"), QStringLiteral("Guardado a mano")});
    auto query = OpenStudents(key);
    TSQLDataSet& students = *query->DataSet();
    TDataSource source(&students);
    students.Refresh();
    EXPECT_EQ(students.FieldByName(QStringLiteral("NombreCompletoT01")).AsString(),
              QStringLiteral("Guardado a mano"));
    students.Edit();
    for (const auto& [field, value] : c.typed)
      students.FieldByName(QString::fromUtf8(field)).SetValue(QString::fromUtf8(value));
    students.Post();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT NombreCompletoT01 FROM T01Alumnos WHERE IDAlumnoT01=") +
                     QString::number(key))
                  .toString(),
              QString::fromUtf8(c.expected));
  }
}

// An IBAN typed as it is printed is stored in the form the monthly run and the
// remittance check, so that one student's account no longer stops the run.
TEST_F(StudentRulesTest, AnIbanTypedInItsPrintedFormIsStoredWithoutItsBlanks) {
  const struct {
    const char* typed;
    const char* stored;
  } cases[] = {
      {"ES91 2100 0418 4502 0005 1332", "ES9121000418450200051332"},
      {" es91 2100 0418 4502 0005 1332\t", "ES9121000418450200051332"},
      {"ES  2100 0418 4502 0005 1332", "ES9121000418450200051332"},  // check digits left blank
      {"GB82 WEST 1234 5698 7654 32", "GB82WEST12345698765432"},
      {"ES00 1234", "ES001234"},  // wrong all the same: the run names it
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Reset();
    PostStudent(std::nullopt, {{QStringLiteral("NombreT01"), QStringLiteral("Ana")},
                               {QStringLiteral("IBANT01"), QString::fromUtf8(c.typed)}});
    const QString stored = Scalar(QStringLiteral("SELECT IBANT01 FROM T01Alumnos")).toString();
    EXPECT_EQ(stored, QString::fromUtf8(c.stored));
    if (stored.startsWith(QLatin1String("ES9"))) {
      EXPECT_EQ(CompruebaIBAN(stored, false), QString());
    }
  }
}

}  // namespace
