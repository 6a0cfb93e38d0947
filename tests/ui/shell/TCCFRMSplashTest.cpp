/*
 * Tests the progress window TCCFRMSplash, which the progress functions use as their view. The
 * tests cover nested BeginProgress levels shown as gauges, Escape handling with a confirmation
 * that cancels the work, hiding the window while a question or a modal window is up, and the image
 * it draws. The fixture frees any progress instance before and after each test. Window() reads the
 * current instance's view, so a null result means the last level has ended.
 */
#include "ui/shell/TCCFRMSplash.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "platform/core/Exceptions.h"
#include "platform/zul/windows/ModalRunner.h"
#include "shell/progress/Progress.h"
#include "shell/progress/TSplash.h"
#include "tests/support/ScriptedDialogs.h"
#include "ui/widgets/QtDialogs.h"

namespace {

class TCCFRMSplashTest : public ::testing::Test {
protected:
  // FreeProgress runs before RegisterSplashWindow, so a test never inherits a level left open by
  // the one before.
  void SetUp() override {
    FreeProgress();
    RegisterSplashWindow();
  }
  void TearDown() override {
    FreeProgress();
    // Emptying the seam after the final free means no splash view stays plugged in for tests in
    // other suites.
    SplashViewSeam().Set({});
  }
  // Returns null when no progress instance exists or when its view is not a TCCFRMSplash.
  static TCCFRMSplash* Window() {
    return ProgressInstance() ? dynamic_cast<TCCFRMSplash*>(ProgressInstance()->View()) : nullptr;
  }
  // Only a key press is sent, synchronously, with no release event.
  static void PressEscape(QObject* target) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
  }
};

TEST_F(TCCFRMSplashTest, ThreeNestedLevelsShowThreeGauges) {
  BeginProgress(QStringLiteral("Facturar"), QStringLiteral("Alumnos"), false, 25);
  BeginProgress(QStringLiteral("ignorado"), QStringLiteral("Conceptos"), false, 0, false);
  BeginProgress(QStringLiteral("ignorado"), QStringLiteral("Líneas"), false, 75);
  TCCFRMSplash* w = Window();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lblTitle"))->text(), QStringLiteral("Facturar"));
  struct Row {
    const char* text;
    int value;
    bool number;
  };
  // The second level was begun with 0 and a false last argument, yet its gauge is expected at 50
  // with its number hidden.
  const Row rows[] = {{"Alumnos", 25, true}, {"Conceptos", 50, false}, {"Líneas", 75, true}};
  for (int i = 0; i < 3; ++i) {
    auto* gauge = w->findChild<QProgressBar*>(QStringLiteral("Gauge%1").arg(i + 1));
    auto* label = w->findChild<QLabel*>(QStringLiteral("lblDescription%1").arg(i + 1));
    ASSERT_TRUE(gauge && label) << i;
    EXPECT_TRUE(gauge->isVisible()) << i;
    EXPECT_EQ(gauge->value(), rows[i].value) << i;
    EXPECT_EQ(gauge->isTextVisible(), rows[i].number) << i;
    EXPECT_EQ(label->text(), QString::fromUtf8(rows[i].text)) << i;
  }
  // The Escape hint stays hidden because every level here passed false as the third argument. The
  // next test passes true and sees the hint.
  EXPECT_FALSE(w->findChild<QLabel*>(QStringLiteral("lblEscape"))->isVisible());

  // Ending the innermost level hides only its own gauge. The window closes with the outermost
  // level.
  EndProgress();
  EXPECT_FALSE(w->findChild<QProgressBar*>(QStringLiteral("Gauge3"))->isVisible());
  EXPECT_TRUE(w->findChild<QProgressBar*>(QStringLiteral("Gauge2"))->isVisible());
  EndProgress();
  EndProgress();
  EXPECT_EQ(Window(), nullptr);  // freed with the last level
}

TEST_F(TCCFRMSplashTest, EscapeIsTakenOnceAndCancelsAfterConfirmation) {
  ScriptedDialogs::Scope dialogs;
  BeginProgress(QStringLiteral("Importar"), QStringLiteral("Leyendo"), true, 0);
  TCCFRMSplash* w = Window();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->findChild<QLabel*>(QStringLiteral("lblEscape"))->isVisible());

  // Pressed in any window of the program, Escape reaches the progress window once.
  QWidget other;
  PressEscape(&other);
  // TakeEscape consumes the pending Escape: it returns true once and false after that.
  EXPECT_TRUE(w->TakeEscape());
  EXPECT_FALSE(w->TakeEscape());

  PressEscape(w);
  // The answer is queued before the SetProgress call that asks it. No lets the work go on, while
  // Yes makes SetProgress throw the cancel Exception.
  dialogs->Answer(dbNo);
  EXPECT_NO_THROW(SetProgress(QStringLiteral("sigue"), 10));
  PressEscape(w);
  dialogs->Answer(dbYes);
  try {
    SetProgress(QStringLiteral("sigue"), 20);
    FAIL() << "not cancelled";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Proceso cancelado por el usuario"));
  }
  // One question is recorded for each Escape that was pressed.
  ASSERT_EQ(dialogs->questions.size(), 2u);
  EXPECT_EQ(dialogs->questions[0].text, QString::fromUtf8("¿Cancelar el proceso?"));
  EndProgress();
}

// A question asked under a progress window comes to the front over the program's
// window, with the progress window out of the way until it is answered; Enter gives
// the default button.
TEST_F(TCCFRMSplashTest, AQuestionIsNeverCoveredByTheProgressWindow) {
  Seam<std::unique_ptr<TDialogs>>::Scoped plugged(DialogsSeam(), std::make_unique<TQtDialogs>());
  QMainWindow main;
  main.show();
  main.activateWindow();
  BeginProgress(QStringLiteral("Facturar"), QStringLiteral("Alumnos"), false, 40);
  TCCFRMSplash* w = Window();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());

  struct Seen {
    bool boxShown = false;
    bool splashVisible = true;
    QWidget* parent = nullptr;
  } seen;
  // The zero-delay timer fires inside Ask's modal loop. It inspects the open box and then presses
  // Enter to take the default button.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    seen.boxShown = box->isVisible();
    seen.splashVisible = w->isVisible();
    seen.parent = box->parentWidget();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(box, &enter);
  });
  EXPECT_EQ(Dialogs::Ask(QStringLiteral("¿Aceptar el proceso?"), TDialogIcon::Question, dbYes | dbNo, dbYes),
            dbYes);
  EXPECT_TRUE(seen.boxShown);
  EXPECT_FALSE(seen.splashVisible);
  EXPECT_EQ(seen.parent, &main);
  EXPECT_TRUE(w->isVisible());  // back once answered

  // A modal window too; the work it starts shows its own progress over it.
  Seam<TModalRunner>::Scoped runner(ModalRunnerSeam(), [&](QDialog&) {
    // While the modal window runs, the splash is hidden. A nested level shows it, and ending that
    // level hides it again while the outer level stays open.
    EXPECT_FALSE(w->isVisible());
    BeginProgress(QStringLiteral("Guardar"), QStringLiteral("Facturas"));
    EXPECT_TRUE(w->isVisible());
    EndProgress();
    EXPECT_FALSE(w->isVisible());
    return int(QDialog::Accepted);
  });
  QDialog window;
  EXPECT_EQ(RunModal(window), int(QDialog::Accepted));
  EXPECT_TRUE(w->isVisible());
  EndProgress();
}

TEST_F(TCCFRMSplashTest, ImageIsDrawnInTwoColoursOnTransparency) {
  // At 64 pixels, a corner is transparent and both the cap and the left page are opaque in
  // different colours.
  const QImage image = TCCFRMSplash::DrawImage(64);
  ASSERT_EQ(image.size(), QSize(64, 64));
  EXPECT_EQ(qAlpha(image.pixel(0, 63)), 0);   // corner outside the drawing
  EXPECT_NE(qAlpha(image.pixel(32, 20)), 0);  // the cap
  EXPECT_NE(qAlpha(image.pixel(16, 48)), 0);  // the left page
  EXPECT_NE(image.pixel(32, 20), image.pixel(18, 48));
}

}  // namespace
