// Remembered answers: reused only when remembered and allowed, replaced by a later
// answer of the same key, keys without regard to case; without a window the
// question goes to the dialogs interface.
#include <gtest/gtest.h>

#include "domain/dispatch/Ask.h"
#include "platform/core/ProcessSlots.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

class AskTest : public ::testing::Test {
protected:
  // Resets the process slots after each test, so that answers stored by one test, as ListAsk shows
  // them, are gone for the next.
  ~AskTest() override { ProcessSlots::ResetAll(); }

  // Answers the next question as given and records what was asked.
  void Next(quint8 answer, bool remember) { replies.push_back({answer, remember, true}); }

  std::vector<TAskRequest> asked;
  std::deque<TAskReply> replies;
  // Stands in for the question window while the fixture lives. Each request is recorded in asked
  // and answered with the oldest queued reply. A question with nothing queued fails the test and
  // gets a default reply.
  Seam<TAskDialog>::Scoped window{AskDialogSeam(), [this](const TAskRequest& request) {
                                    asked.push_back(request);
                                    EXPECT_FALSE(replies.empty()) << "unexpected question";
                                    if (replies.empty()) return TAskReply{};
                                    const TAskReply reply = replies.front();
                                    replies.pop_front();
                                    return reply;
                                  }};
};

TEST_F(AskTest, ARememberedAnswerIsReusedOnlyWhileRememberedAndAllowed) {
  Next(askNo, true);
  EXPECT_EQ(Pregunta(QStringLiteral("T"), QStringLiteral("¿Cobrar?"), askAllowAll, QStringLiteral("Cobro")),
            askNo);
  // Same key in another letter case, "no" allowed: not shown.
  EXPECT_EQ(Pregunta(QStringLiteral("T"), QStringLiteral("¿Cobrar?"), askAllowAll, QStringLiteral("COBRO")),
            askNo);
  // Only the first call showed the window: the lookup found 'Cobro' under 'COBRO' and reused the
  // remembered no.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(asked[0].withKey);
  EXPECT_EQ(asked[0].allowed, askAllowAll);

  // "No" not allowed: the window again; an unchecked answer replaces the remembered one.
  Next(askYes, false);
  // askNo is not among the allowed answers, so the remembered no cannot be used and the window
  // shows. Its unchecked yes then replaces the stored entry, which the single item with remember
  // false confirms.
  EXPECT_EQ(Pregunta(QStringLiteral("T"), QStringLiteral("¿Cobrar?"), askAllowYes | askAllowCancel,
                     QStringLiteral("cobro")),
            askYes);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1].allowed, askAllowYes | askAllowCancel);
  ASSERT_EQ(ListAsk().Items().size(), 1u);
  EXPECT_FALSE(ListAsk().Items()[0].remember);
  // askNo is allowed again, but the entry is no longer remembered, so the window asks a third
  // time.
  Next(askCancel, false);
  EXPECT_EQ(Pregunta(QStringLiteral("T"), QStringLiteral("¿Cobrar?"), askAllowAll, QStringLiteral("Cobro")),
            askCancel);
  EXPECT_EQ(asked.size(), 3u);
}

TEST_F(AskTest, ForgettingAKeyAsksAgainAndAnEmptyKeyIsNeverRemembered) {
  Next(askYes, true);
  Next(askNo, true);
  Pregunta(QStringLiteral("T"), QStringLiteral("a"), askAllowAll, QStringLiteral("Borrar"));
  Pregunta(QStringLiteral("T"), QStringLiteral("b"), askAllowAll, QString());
  EXPECT_FALSE(asked[1].withKey);
  ASSERT_EQ(ListAsk().Items().size(), 2u);
  EXPECT_FALSE(ListAsk().Items()[1].remember) << "an empty key is stored without the remember flag";

  // Forgetting also ignores case: 'BORRAR' removes 'Borrar'.
  OlvidaRespuesta(QStringLiteral("BORRAR"));
  EXPECT_EQ(ListAsk().Find(QStringLiteral("Borrar")), nullptr);
  Next(askCancel, false);
  Next(askYes, false);
  EXPECT_EQ(Pregunta(QStringLiteral("T"), QStringLiteral("a"), askAllowAll, QStringLiteral("Borrar")),
            askCancel);
  // The empty key was stored unremembered, so it is asked again too, making four questions in all.
  EXPECT_EQ(Pregunta(QStringLiteral("T"), QStringLiteral("b"), askAllowAll, QString()), askYes);
  EXPECT_EQ(asked.size(), 4u);
}

TEST_F(AskTest, AWindowClosedOtherwiseCancelsAndStoresNothing) {
  // A false third member stands for a window closed without an answer button. The result is
  // askCancel even with remember checked, and nothing is stored.
  replies.push_back({askYes, true, false});
  EXPECT_EQ(Pregunta(QStringLiteral("T"), QStringLiteral("a"), askAllowAll, QStringLiteral("k")), askCancel);
  EXPECT_TRUE(ListAsk().Items().empty());
}

TEST(AskWithoutWindowTest, TheDialogsInterfaceAnswersWithTheAllowedButtons) {
  const struct {
    int allowed;
    TDialogButton chosen;
    int buttons;
    quint8 answer;
  } cases[] = {
      {askAllowAll, dbNo, dbYes | dbNo | dbCancel, askNo},
      {askAllowYes | askAllowCancel, dbYes, dbYes | dbCancel, askYes},
      {askAllowYes | askAllowNo, dbNo, dbYes | dbNo, askNo},
  };
  for (const auto& c : cases) {
    // No window seam is set here, so the question goes to the scripted dialogs. The allowed flags
    // decide the buttons: for example, yes and cancel only when no is not allowed.
    ScriptedDialogs::Scope dialogs;
    dialogs->Answer(c.chosen);
    EXPECT_EQ(
        Pregunta(QStringLiteral("Pregunta..."), QStringLiteral("¿Seguir?"), c.allowed, QStringLiteral("k")),
        c.answer);
    ASSERT_EQ(dialogs->questions.size(), 1u);
    EXPECT_EQ(dialogs->questions[0].buttons, c.buttons);
    EXPECT_EQ(dialogs->questions[0].text, QStringLiteral("¿Seguir?"));
  }
  EXPECT_FALSE(ListAsk().Find(QStringLiteral("k"))->remember) << "the plain question never remembers";
  // This test has no fixture destructor, so it resets the process slots itself.
  ProcessSlots::ResetAll();
}

}  // namespace
