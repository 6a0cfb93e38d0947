/*
 * Checks the start-up assistant that asks whether the main window works as single or multiple
 * windows. Keys 1 and F1 or the single button choose single, and keys 2 and F2 or the multiple
 * button choose multiple. Either choice accepts and closes the dialog and writes INIT/MDI to the
 * ini file. AskOnce shows the dialog through the modal-runner seam only while
 * INIT/RememberMDIOption is unset, returning true when it showed it. Hovering a button previews
 * that style's sample picture.
 */
#include "ui/shell/TccFRMAsistenteMDI.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <functional>

#include "platform/core/IniFile.h"
#include "platform/zul/windows/ModalRunner.h"
#include "tests/support/TempDir.h"

namespace {

class AsistenteMDITest : public ::testing::Test {
protected:
  // `dir` is declared before `ini`, so the temporary folder already exists when the ini path is
  // built from it.
  AsistenteMDITest() : ini(dir.File(QStringLiteral("app.ini"))) {}
  static QImage Background() {
    QImage img(800, 600, QImage::Format_RGB32);
    img.fill(QColor(10, 20, 30));
    return img;
  }
  // Falls back to false, so a missing key and a stored false read the same here.
  bool Mdi() const { return ini.ReadBool(QStringLiteral("INIT"), QStringLiteral("MDI"), false); }
  bool Remember() const {
    return ini.ReadBool(QStringLiteral("INIT"), QStringLiteral("RememberMDIOption"), false);
  }
  TempDir dir;
  TIniFile ini;
};

TEST_F(AsistenteMDITest, KeysAndClicksChooseTheStyleAndClose) {
  struct Case {
    int key;  // 0: click the choice instead
    bool mdi;
  };
  const Case cases[] = {
      {Qt::Key_2, true}, {Qt::Key_1, false}, {Qt::Key_F2, true}, {Qt::Key_F1, false}, {0, true}};
  for (const Case& c : cases) {
    // Each case first writes the opposite style, so the check after the answer proves the dialog
    // wrote it.
    ini.WriteBool(QStringLiteral("INIT"), QStringLiteral("MDI"), !c.mdi);
    TccFRMAsistenteMDI w(ini, QStringLiteral("Aula"), Background());
    w.show();
    if (c.key) {
      QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier);
      QApplication::sendEvent(&w, &press);
    } else {
      w.MultipleButton()->click();
    }
    EXPECT_EQ(w.result(), int(QDialog::Accepted)) << c.key;
    EXPECT_FALSE(w.isVisible()) << c.key;
    EXPECT_EQ(Mdi(), c.mdi) << c.key;
  }
  TccFRMAsistenteMDI w(ini, QStringLiteral("Aula"), Background());
  w.SingleButton()->click();
  EXPECT_FALSE(Mdi());
}

// The style is asked once, whatever the answer: a choice is kept, closing the window
// keeps the default style, and later starts go to the settings window instead.
TEST_F(AsistenteMDITest, TheStyleIsAskedOnceWhateverTheAnswer) {
  struct Case {
    const char* name;
    std::function<void(TccFRMAsistenteMDI&)> answer;
    bool chosen;  // "INIT"/"MDI" written
  };
  const Case cases[] = {
      {"multiple", [](TccFRMAsistenteMDI& w) { w.MultipleButton()->click(); }, true},
      {"closed", [](TccFRMAsistenteMDI& w) { w.reject(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ini.DeleteKey(QStringLiteral("INIT"), QStringLiteral("MDI"));
    ini.DeleteKey(QStringLiteral("INIT"), QStringLiteral("RememberMDIOption"));
    int shown = 0;
    // The scoped runner replaces the modal loop: it counts showings, answers through the case's
    // lambda and returns the dialog's result, so AskOnce gets the answer without blocking.
    Seam<TModalRunner>::Scoped runner(ModalRunnerSeam(), [&](QDialog& dialog) {
      ++shown;
      auto& assistant = dynamic_cast<TccFRMAsistenteMDI&>(dialog);
      EXPECT_TRUE(assistant.Note()->text().contains(QStringLiteral("Configurar formulario principal")));
      c.answer(assistant);
      return dialog.result();
    });
    EXPECT_TRUE(TccFRMAsistenteMDI::AskOnce(ini, QStringLiteral("Aula"), Background()));
    // The second call neither shows the dialog nor reports it shown, because RememberMDIOption is
    // now set.
    EXPECT_FALSE(TccFRMAsistenteMDI::AskOnce(ini, QStringLiteral("Aula"), Background()));
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(Remember());
    // Closing without a choice still sets RememberMDIOption but writes no MDI key.
    EXPECT_EQ(ini.ValueExists(QStringLiteral("INIT"), QStringLiteral("MDI")), c.chosen);
    if (c.chosen) {
      EXPECT_TRUE(Mdi());
    }
  }
}

TEST_F(AsistenteMDITest, HoveringAChoiceShowsItsSample) {
  TccFRMAsistenteMDI w(ini, QStringLiteral("Aula"), Background());
  auto shown = [&w] { return w.Preview()->pixmap().toImage().convertToFormat(QImage::Format_RGB32); };
  const QImage idle = shown();
  QEvent enter(QEvent::Enter);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(w.MultipleButton(), &enter);
  // Entering the multiple button shows the background scaled to 320 x 240 with the multiple-window
  // sample drawn on it.
  EXPECT_EQ(shown(), TccFRMAsistenteMDI::SamplePicture(Background().scaled(320, 240), true));
  QApplication::sendEvent(w.MultipleButton(), &leave);
  // Leaving restores the idle preview.
  EXPECT_EQ(shown(), idle);
  QApplication::sendEvent(w.SingleButton(), &enter);
  EXPECT_EQ(shown(), TccFRMAsistenteMDI::SamplePicture(Background().scaled(320, 240), false));
  EXPECT_NE(shown(), idle);
}

}  // namespace
