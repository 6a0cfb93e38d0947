// A data form used as a record picker: positioning, the modal show through the
// plugged shower, and reading the picked record.
#include <gtest/gtest.h>

#include <optional>

#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TProcedureZUL.h"
#include "platform/zul/TQuerySQL.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/TZULForm.h"
#include "shell/resources/RecordPicker.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestTable.h"

namespace {

// Fixture: a form over a two-row query on T20Centros, ordered C1 then C2, with the modal shower
// replaced by a lambda that records each request and the code the form stands on when shown, then
// returns answer.
class RecordPickerTest : public ::testing::Test {
protected:
  void SetUp() override {
    db.Create(dir.File(QStringLiteral("empresa.mdb")));
    TestTable("T20Centros")
        .Key("IDCentroT20")
        .Text("CodigoCentroT20", 50)
        .Text("NombreCentroT20", 50)
        .Create(db);
    db.ExecuteNativeSQL(QStringLiteral(
        "INSERT INTO T20Centros (CodigoCentroT20, NombreCentroT20) VALUES ('C1', 'Alfa'), ('C2', 'Zeta')"));
    query = new TQuerySQL(&db, QStringLiteral("SELECT * FROM T20Centros ORDER BY CodigoCentroT20"), 0,
                          &procedures, &form);
    query->Open();
    form.SetQuery(query);
    // The lambda reads the code through GetPickedValue at show time, so shownOn tells where
    // positioning left the form before the shower ran; its return value is what PickRecord hands
    // back, as the mrCancel case shows.
    FormModalShowerSeam().Set([this](TZULForm& shown, const TPickRequest& request) {
      EXPECT_EQ(&shown, &form);
      requests.push_back(request);
      shownOn = GetPickedValue(shown, QStringLiteral("CodigoCentroT20"));
      return answer;
    });
  }
  // Clearing the seam keeps later tests from calling a lambda that captures this destroyed
  // fixture.
  void TearDown() override { FormModalShowerSeam().Set({}); }

  TempDir dir;
  TDataBaseZUL db;
  TProcedureZUL procedures;
  TZULForm form{11342, 0, QStringLiteral("Centros")};
  TQuerySQL* query = nullptr;
  std::vector<TPickRequest> requests;
  // Stays unset until the shower has run at least once.
  std::optional<QVariant> shownOn;
  // mrOk by default; a test switches it to mrCancel to check that PickRecord returns the shower's
  // answer.
  int answer = mrOk;
};

TEST_F(RecordPickerTest, LocatesThenShowsWithTheModeAndGivesThePickedValues) {
  // The value is "c2" in lower case, yet the form lands on 'C2', so locating here ignores case;
  // the request carries the field, the value, flag 1 and the option 3 passed in.
  EXPECT_EQ(PickRecord(form, 4, true, QStringLiteral("c2"), QStringLiteral("CodigoCentroT20"), 3), mrOk);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].mode, 4);
  ASSERT_TRUE(requests[0].locate.has_value());
  EXPECT_EQ(requests[0].locate->fieldName, QStringLiteral("CodigoCentroT20"));
  EXPECT_EQ(requests[0].locate->value, QVariant(QStringLiteral("c2")));
  EXPECT_EQ(requests[0].locate->flag, 1);
  EXPECT_EQ(requests[0].locate->option, 3);
  EXPECT_EQ(shownOn, std::optional<QVariant>(QStringLiteral("C2"))) << "positioned before it is shown";

  const auto name = GetPickedValue(form, QStringLiteral("nombrecentrot20"));
  ASSERT_TRUE(name.has_value()) << "field names compare without regard to case";
  EXPECT_EQ(name->toString(), QStringLiteral("Zeta"));
  EXPECT_FALSE(GetPickedValue(form, QStringLiteral("NoExisteT20")).has_value());

  // Without locating, the form stays on its record and the request carries none.
  answer = mrCancel;
  // With locate false the request has no locate part, and shownOn stays 'C2' from the previous
  // pick.
  EXPECT_EQ(PickRecord(form, 4, false, QStringLiteral("C1"), QStringLiteral("CodigoCentroT20")), mrCancel);
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_FALSE(requests[1].locate.has_value());
  EXPECT_EQ(shownOn, std::optional<QVariant>(QStringLiteral("C2")));

  // A value that is not there leaves the form where it was.
  PickRecord(form, 1, true, QStringLiteral("C9"), QStringLiteral("CodigoCentroT20"));
  // 'C9' matches no row, so the form does not move off 'C2'.
  EXPECT_EQ(shownOn, std::optional<QVariant>(QStringLiteral("C2")));
}

TEST_F(RecordPickerTest, WithoutAShowerOrARecordNothingIsPicked) {
  // With no shower plugged, PickRecord returns mrCancel and the recording lambda is never reached.
  FormModalShowerSeam().Set({});
  EXPECT_EQ(PickRecord(form, 4, true, QStringLiteral("C1"), QStringLiteral("CodigoCentroT20")), mrCancel);
  EXPECT_TRUE(requests.empty());

  db.ExecuteNativeSQL(QStringLiteral("DELETE FROM T20Centros"));
  // Refreshing lets the form's query reflect the DELETE before the empty-list check.
  query->RefrescaSQL();
  EXPECT_FALSE(GetPickedValue(form, QStringLiteral("CodigoCentroT20")).has_value()) << "an empty list";
  // A form with no query set also gives no picked value.
  TZULForm bare(1, 0, QStringLiteral("SinDatos"));
  EXPECT_FALSE(GetPickedValue(bare, QStringLiteral("CodigoCentroT20")).has_value());
}

}  // namespace
