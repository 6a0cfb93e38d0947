// The question window: its size follows the message, the answers not allowed cannot
// be chosen by button, menu or key, and the remember box comes only with a key.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "platform/zul/windows/ModalRunner.h"
#include "tests/support/FindChild.h"
#include "ui/records/TFRMAsk.h"

namespace {

// Builds a question titled Facturas. The allowed answers come as a bit set, and withKey decides
// whether the remember box appears.
TAskRequest Request(int allowed, bool withKey, const QString& message = QStringLiteral("¿Continuar?")) {
  return {QStringLiteral("Facturas"), message, allowed, withKey};
}

// Worked numbers: a ten-letter message is narrower than 300 pixels, so the label takes the 300
// minimum. The window is then the label's right edge plus 10 wide and the label's bottom plus 95
// tall.
TEST(TFRMAskTest, TheLabelIsAtLeast300AndAtMost700PixelsWideAndTheWindowFollowsIt) {
  TFRMAsk dialog;
  auto* label = Child<QLabel>(dialog, "lblMensaje");
  dialog.Setup(Request(askAllowAll, false, QStringLiteral("Diez letra")));
  EXPECT_EQ(label->width(), 300);
  EXPECT_EQ(dialog.width(), label->x() + 300 + 10);
  EXPECT_EQ(dialog.height(), label->y() + label->height() + 95);
  const int oneLine = label->height();

  // Forty repetitions of a word are first checked to exceed 700 pixels, so the test really
  // exercises both the cap and the wrap.
  const QString longLine = QStringLiteral("palabra ").repeated(40);
  ASSERT_GT(label->fontMetrics().horizontalAdvance(longLine), 700);
  dialog.Setup(Request(askAllowAll, false, longLine));
  EXPECT_EQ(label->width(), 700);
  EXPECT_GT(label->height(), oneLine) << "a line wider than 700 pixels wraps";

  // The two-line height is taken from a message of two short lines. It is then compared with a
  // short line followed by one wider than 300 pixels.
  dialog.Setup(Request(askAllowAll, false, QStringLiteral("a\nb")));
  const int twoLines = label->height();
  const QString wideLine = QString::fromUtf8("¿Desea devolverla y emitir una copia pendiente de revisión?");
  dialog.Setup(Request(askAllowAll, false, QStringLiteral("corta\n") + wideLine));
  const int widest = label->fontMetrics().horizontalAdvance(wideLine);
  ASSERT_GT(widest, 300);
  EXPECT_GE(label->width(), widest) << "the widest line counts";
  EXPECT_EQ(label->height(), twoLines) << "and is not wrapped";
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Facturas"));
}

TEST(TFRMAskTest, KeysAnswerOnlyWhatIsAllowed) {
  // Each case gives the allowed bits, the key pressed, whether the key closes the dialog with OK,
  // and the answer then reported. A refused key leaves askCancel as the answer.
  const struct {
    int allowed;
    Qt::Key key;
    bool chosen;
    quint8 answer;
  } cases[] = {
      {askAllowAll, Qt::Key_S, true, askYes},
      {askAllowAll, Qt::Key_N, true, askNo},
      {askAllowAll, Qt::Key_Escape, true, askCancel},
      {askAllowYes | askAllowCancel, Qt::Key_N, false, askCancel},
      {askAllowYes | askAllowNo, Qt::Key_Escape, false, askCancel},
      {askAllowNo, Qt::Key_S, false, askCancel},
  };
  for (const auto& c : cases) {
    TFRMAsk dialog;
    dialog.Setup(Request(c.allowed, false));
    dialog.show();
    // The dialog must be shown for the key to reach it and for isVisible to tell whether it
    // closed.
    QTest::keyClick(&dialog, c.key);
    EXPECT_EQ(dialog.isVisible(), !c.chosen) << "a key of an answer not allowed leaves the window open";
    const TAskReply reply = dialog.Reply();
    EXPECT_EQ(reply.closedWithOk, c.chosen) << c.allowed << " " << c.key;
    EXPECT_EQ(reply.answer, c.answer) << c.allowed << " " << c.key;
    EXPECT_EQ(dialog.result() == QDialog::Accepted, c.chosen);
  }
}

TEST(TFRMAskTest, ButtonsAndMenuFollowTheAllowedAnswersAndTheKey) {
  // With No not allowed, its button stays visible but disabled, and the remember box is hidden
  // because the request has no key.
  TFRMAsk dialog;
  dialog.Setup(Request(askAllowYes | askAllowCancel, false));
  auto* no = Child<QPushButton>(dialog, "btnNo");
  auto* box = Child<QCheckBox>(dialog, "chkResponderSiempre");
  auto* menu = Child<QMenu>(dialog, "mnuPregunta");
  EXPECT_FALSE(no->isEnabled());
  EXPECT_FALSE(no->isHidden()) << "a disabled answer stays visible";
  EXPECT_TRUE(Child<QPushButton>(dialog, "btnSi")->isEnabled());
  EXPECT_TRUE(box->isHidden()) << "no key, no box";
  // The menu has six entries: index 1 is No and index 3 is the remember toggle. Triggering the
  // disabled No does not close the dialog with OK.
  const QList<QAction*> items = menu->actions();
  ASSERT_EQ(items.size(), 6);
  EXPECT_FALSE(items[1]->isEnabled()) << "the menu's No";
  items[1]->trigger();
  EXPECT_FALSE(dialog.Reply().closedWithOk);

  // Setup can be called again on the same dialog. With a key and all answers allowed, the box
  // appears unchecked.
  dialog.Setup(Request(askAllowAll, true));
  EXPECT_FALSE(box->isHidden());
  EXPECT_FALSE(box->isChecked());
  items[3]->trigger();  // "Responder siempre lo mismo" from the menu
  EXPECT_TRUE(box->isChecked());
  // Clicking No closes the dialog with OK, carrying the No answer and the remember flag that the
  // menu set.
  no->click();
  const TAskReply reply = dialog.Reply();
  EXPECT_TRUE(reply.closedWithOk);
  EXPECT_EQ(reply.answer, askNo);
  EXPECT_TRUE(reply.remember);
}

TEST(TFRMAskTest, ThePluggedWindowIsShownThroughTheModalRunner) {
  // A runner that presses S in place of a person. AskWindowDialog builds the window, runs it
  // through this runner and turns it into the reply. The reply's remember flag is false because
  // nothing ticked the box.
  Seam<TModalRunner>::Scoped runner{ModalRunnerSeam(), [](QDialog& dialog) {
                                      QTest::keyClick(&dialog, Qt::Key_S);
                                      return dialog.result();
                                    }};
  const TAskReply reply = AskWindowDialog()(Request(askAllowAll, true));
  EXPECT_TRUE(reply.closedWithOk);
  EXPECT_EQ(reply.answer, askYes);
  EXPECT_FALSE(reply.remember);

  // A second scoped runner rejects the dialog without any key; the reply is then not closed with
  // OK.
  Seam<TModalRunner>::Scoped closed{ModalRunnerSeam(), [](QDialog& dialog) {
                                      dialog.reject();  // closed without an answer
                                      return dialog.result();
                                    }};
  EXPECT_FALSE(AskWindowDialog()(Request(askAllowAll, true)).closedWithOk);
}

}  // namespace
