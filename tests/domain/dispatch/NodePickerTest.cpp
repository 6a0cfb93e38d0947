// Picking a record on a node's form of the application file through the one
// record-picker seam, the modal shower the main window plugs.
#include <gtest/gtest.h>

#include <QStringList>
#include <optional>

#include "domain/dispatch/DataObjects.h"
#include "domain/dispatch/EventRules.h"
#include "domain/dispatch/NodePicker.h"
#include "platform/core/Exceptions.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/TZULForm.h"
#include "shell/resources/RecordPicker.h"
#include "tests/domain/RulesFixture.h"

namespace {

// The fixture loads the application file, adds three bulletin formats, keeps the key of
// "Secundaria" and counts how often a bulletin-format form is destroyed.
class NodePickerTest : public RulesFixture {
protected:
  NodePickerTest() {
    LoadApplicationFile();
    for (const char* name : {"Primaria", "Secundaria", "Idiomas"}) {
      Insert(QStringLiteral("T23FormatosBoletinesNotas"), QStringLiteral("IDFormatoBoletinT23"),
             {QStringLiteral("DescrFormatoBoletinT23")}, {QString::fromUtf8(name)});
    }
    secondary = Scalar(QStringLiteral("SELECT IDFormatoBoletinT23 FROM T23FormatosBoletinesNotas WHERE "
                                      "DescrFormatoBoletinT23='Secundaria'"))
                    .toInt();
    // The Destroy rule is how the tests see whether Pick closed the form it opened.
    EventRules::Register(TFormEvent::Destroy, DataObjects::kFormatosBoletin,
                         [this](TZULForm&, int, int) { ++closed; });
  }

  // A person who looks at the form as shown and answers `result`.
  void PlugShower(int result) {
    // The plugged shower stands in for the modal display. It records which record the form was on
    // when shown and the request it got, and answers `result` as the modal result.
    FormModalShowerSeam().Set([this, result](TZULForm& form, const TPickRequest& request) {
      shown = form.DataSet()->FieldByName(QStringLiteral("DescrFormatoBoletinT23")).AsString();
      asked = request;
      return result;
    });
  }

  QString Picked(TZULForm& form) {
    return form.DataSet()->FieldByName(QStringLiteral("DescrFormatoBoletinT23")).AsString();
  }

  int secondary = 0;
  int closed = 0;
  QString shown;
  // This is optional so that a test can tell a shower that was never called apart from one that
  // got a request with no record to locate.
  std::optional<TPickRequest> asked;
};

TEST_F(NodePickerTest, ShowsTheNodesFormOnTheRecordAskedForAndGivesItBackWhenPicked) {
  PlugShower(mrOk);
  const std::unique_ptr<TZULForm> form =
      NodePicker::Pick(DataObjects::Node::kFormatosBoletin, kPickModeSelection, secondary);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(shown, QStringLiteral("Secundaria"));
  EXPECT_EQ(Picked(*form), QStringLiteral("Secundaria"));
  ASSERT_TRUE(asked && asked->locate);
  EXPECT_EQ(asked->mode, kPickModeSelection);
  // The record is located by the node's key field and the requested key value.
  EXPECT_EQ(asked->locate->fieldName, QStringLiteral("IDFormatoBoletinT23"));
  EXPECT_EQ(asked->locate->value.toInt(), secondary);
  EXPECT_EQ(closed, 0);

  // Without a record asked for the form is shown where it opens.
  asked.reset();
  EXPECT_NE(NodePicker::Pick(DataObjects::Node::kFormatosBoletin, kPickModeSelection), nullptr);
  ASSERT_TRUE(asked);
  EXPECT_FALSE(asked->locate);
}

TEST_F(NodePickerTest, ACancelledPickClosesTheFormAndGivesNothing) {
  PlugShower(mrCancel);
  // A cancelled pick returns null and destroys the form once, after it was shown on the requested
  // record.
  EXPECT_EQ(NodePicker::Pick(DataObjects::Node::kFormatosBoletin, kPickModeSelection, secondary), nullptr);
  EXPECT_EQ(shown, QStringLiteral("Secundaria"));
  EXPECT_EQ(closed, 1);
  // A node without a form is not shown.
  shown.clear();
  // A node with no form returns null without calling the shower.
  EXPECT_EQ(NodePicker::Pick(DataObjects::Node::kMenuTablas, kPickModeSelection), nullptr);
  EXPECT_TRUE(shown.isEmpty());
}

TEST_F(NodePickerTest, WithoutAShowerNothingCanBePicked) {
  EXPECT_FALSE(NodePicker::Available());
  // No shower is plugged when the fixture starts, so Available is false and Pick raises instead of
  // returning null.
  EXPECT_THROW(NodePicker::Pick(DataObjects::Node::kFormatosBoletin, kPickModeSelection), Exception);
  PlugShower(mrOk);
  EXPECT_TRUE(NodePicker::Available());
}

}  // namespace
