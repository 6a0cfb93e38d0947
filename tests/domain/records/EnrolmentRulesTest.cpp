// The enrolments' form: choosing a student while editing copies the student's code
// into the enrolment number, once, under the shared data-change guard, which is
// clear again afterwards even when a rule fails while it is held; an enrolment's own
// IBAN is stored without the blanks of its printed form.
#include <gtest/gtest.h>

#include <QString>
#include <optional>

#include "domain/dispatch/DataChangeGuard.h"
#include "domain/dispatch/DataObjects.h"
#include "domain/dispatch/EventRules.h"
#include "domain/records/EnrolmentRules.h"
#include "platform/core/Exceptions.h"
#include "platform/zul/TDataSource.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"
#include "tests/domain/RulesFixture.h"

namespace {

// Drives the enrolments' data set through the rules registered for its student field, using
// queries bound to the enrolment data object so that those rules fire. Each case inserts a fresh
// enrolment numbered M-1 and opens it with a data source attached. It then puts the row in insert
// or edit state and sets the student. Finally it checks the number, checks that the shared guard
// is inactive, and for edits checks what Post stored. A registered rule that throws while the
// number is written shows the guard is released after a failure, and a last case checks that
// blanks are removed from the IBAN on post.
const QString kNumber = QStringLiteral("NMatriculaT02");
const QString kStudent = QStringLiteral("IDAlumnoT02");

class EnrolmentRulesTest : public RulesFixture {
protected:
  // Runs in the constructor, so it comes before every insert and query in the test bodies.
  EnrolmentRulesTest() { WorkInCentre(); }

  int AddStudent(int code) {
    return Insert(QStringLiteral("T01Alumnos"), QStringLiteral("IDAlumnoT01"), {QStringLiteral("CodigoT01")},
                  {code});
  }
  // ActivaT02 is stored true so the row can be edited; the inactive-records test shows Edit is
  // refused on an inactive enrolment.
  int AddEnrolment(const QVariant& student, const QString& number) {
    return Insert(QStringLiteral("T02Matriculas"), QStringLiteral("IDMatriculaT02"),
                  {kStudent, kNumber, QStringLiteral("ActivaT02")}, {student, number, true});
  }
  // Passing DataObjects::kMatriculas ties the query to the enrolment object, the same id under
  // which the extra rule below is registered.
  std::unique_ptr<TQuerySQL> OpenEnrolment(int key) {
    return OpenQuery(
        QStringLiteral("SELECT * FROM T02Matriculas WHERE IDMatriculaT02=") + QString::number(key),
        DataObjects::kMatriculas);
  }
  // Reads the number from the table, not from the data set, so it checks what Post actually wrote.
  QString StoredNumber(int key) {
    return Scalar(QStringLiteral("SELECT NMatriculaT02 FROM T02Matriculas WHERE IDMatriculaT02=") +
                  QString::number(key))
        .toString();
  }
};

TEST_F(EnrolmentRulesTest, ChoosingAStudentTakesItsCodeAsTheEnrolmentNumber) {
  const int ana = AddStudent(17);
  const int luis = AddStudent(42);
  struct Case {
    const char* what;
    QVariant student;  // chosen while editing
    bool insert;
    bool guardHeld;
    const char* expected;
  };
  // In the cleared case a null student leaves M-1 in place; in the held-guard case setting luis
  // does not copy 42 while another holder has the guard, so the number also stays M-1.
  const Case cases[] = {
      {"student chosen on an edit", luis, false, false, "42"},
      {"student chosen on a new enrolment", luis, true, false, "42"},
      {"student cleared keeps the number", QVariant(), false, false, "M-1"},
      {"guard held by another rule", luis, false, true, "M-1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new row for each case, so one case's posted number cannot leak into the next; each starts
    // with student ana (code 17) and number M-1.
    const int key = AddEnrolment(ana, QStringLiteral("M-1"));
    auto query = OpenEnrolment(key);
    TSQLDataSet& enrolments = *query->DataSet();
    // Data-change rules receive a TDataSource, as the registered lambda's signature below shows,
    // so one is attached before the student is set.
    TDataSource source(&enrolments);
    // On insert the number is typed as M-1 first, so both branches start from the same expected
    // value.
    if (c.insert) {
      enrolments.Append();
      enrolments.FieldByName(kNumber).SetValue(QStringLiteral("M-1"));
    } else {
      enrolments.Edit();
    }
    {
      // The optional holds the guard only for the held case and releases it at the closing brace,
      // before the Active check below.
      std::optional<DataChangeGuard::Hold> other;
      if (c.guardHeld) other.emplace();
      enrolments.FieldByName(kStudent).SetValue(c.student);
    }
    EXPECT_EQ(enrolments.FieldByName(kNumber).AsString(), QString::fromUtf8(c.expected));
    EXPECT_FALSE(DataChangeGuard::Active());
    enrolments.Post();
    // A posted insert gets a new key, so only the edited row can be read back by this key.
    if (!c.insert) {
      EXPECT_EQ(StoredNumber(key), QString::fromUtf8(c.expected));
    }
  }
}

// Browsing (no edit in progress) never writes the number.
TEST_F(EnrolmentRulesTest, AStudentChangeOutsideAnEditDoesNothing) {
  const int key = AddEnrolment(AddStudent(17), QStringLiteral("M-1"));
  auto query = OpenEnrolment(key);
  TSQLDataSet& enrolments = *query->DataSet();
  // Calls the rule directly with the data set in browse state; it must neither start an edit nor
  // change the number.
  EnrolmentRules::TakeStudentCode(enrolments, &enrolments.FieldByName(kStudent));
  EXPECT_FALSE(enrolments.Modifying());
  EXPECT_EQ(enrolments.FieldByName(kNumber).AsString(), QStringLiteral("M-1"));
}

// A rule that fails while the number is written leaves the guard clear, so the
// next student chosen still takes its code.
TEST_F(EnrolmentRulesTest, TheGuardIsClearAgainAfterAFailureWhileHeld) {
  bool fail = true;
  // Throws only while fail is set and the field changing is the number, that is, while the student
  // rule is writing the number under the guard.
  EventRules::RegisterDataChange(DataObjects::kMatriculas, QStringLiteral("FallaAlNumerar"),
                                 [&fail](TDataSource&, TField* field, int) {
                                   if (fail && field != nullptr && field->FieldName() == kNumber)
                                     throw Exception(QStringLiteral("fallo al numerar"));
                                 });
  const int key = AddEnrolment(AddStudent(17), QStringLiteral("M-1"));
  const int luis = AddStudent(42);
  auto query = OpenEnrolment(key);
  TSQLDataSet& enrolments = *query->DataSet();
  TDataSource source(&enrolments);
  enrolments.Edit();
  // Setting luis makes the student rule write 42 into the number, which triggers the throwing
  // rule.
  EXPECT_THROW(enrolments.FieldByName(kStudent).SetValue(luis), Exception);
  // Had the guard stayed held, the next student change would be skipped as in the held-guard case
  // above.
  EXPECT_FALSE(DataChangeGuard::Active());
  fail = false;
  // A third student with code 8 shows the code is copied again once the guard is free.
  enrolments.FieldByName(kStudent).SetValue(AddStudent(8));
  EXPECT_EQ(enrolments.FieldByName(kNumber).AsString(), QStringLiteral("8"));
}

TEST_F(EnrolmentRulesTest, AnIbanTypedInItsPrintedFormIsStoredWithoutItsBlanks) {
  const int key = AddEnrolment(AddStudent(17), QStringLiteral("M-1"));
  auto query = OpenEnrolment(key);
  TSQLDataSet& enrolments = *query->DataSet();
  enrolments.Edit();
  // The enrolment is made inactive in the same edit, and the IBAN rule still applies on this post.
  enrolments.FieldByName(QStringLiteral("ActivaT02")).SetValue(false);
  enrolments.FieldByName(QStringLiteral("IBANT02")).SetValue(QStringLiteral("ES91 2100 0418 4502 0005 1332"));
  enrolments.Post();
  EXPECT_EQ(
      Scalar(QStringLiteral("SELECT IBANT02 FROM T02Matriculas WHERE IDMatriculaT02=") + QString::number(key))
          .toString(),
      QStringLiteral("ES9121000418450200051332"));
}

}  // namespace
