// Help > Manual: the PDF opened by the desktop's viewer; without one (the offscreen
// platform has none) the person is told so and may save a copy where they choose.
#include "ui/shell/HelpCommands.h"

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QUrl>

#include "tests/support/ScriptedDialogs.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TempDir.h"

namespace {

// Stands in for the desktop's file viewer: QDesktopServices calls the slot named "Open" with the
// URL, and the local path is kept; Q_OBJECT and the moc include at the end let the slot be found
// by name.
class Viewer : public QObject {
  Q_OBJECT
public slots:
  void Open(const QUrl& url) { opened << url.toLocalFile(); }

public:
  QStringList opened;
};

class HelpCommandsTest : public ::testing::Test {
protected:
  // Members are initialised before this body runs, so dir, manual and bytes are ready; the manual
  // is 16 bytes times 100000, 1,600,000 bytes, more than the 512 KiB disk used below.
  HelpCommandsTest() {
    QFile file(manual);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
  }

  TempDir dir;
  const QString manual = dir.File(QStringLiteral("ZULLumaresca2014.pdf"));
  const QByteArray bytes = QByteArray("%PDF-1.4 manual\n").repeated(100000);
  // The seam's unique_ptr owns this object; the raw pointer stays valid as long as plugged lives.
  ScriptedDialogs* dialogs = new ScriptedDialogs;
  Seam<std::unique_ptr<TDialogs>>::Scoped plugged{DialogsSeam(), std::unique_ptr<TDialogs>(dialogs)};
};

TEST_F(HelpCommandsTest, WithoutAPdfViewerTheManualIsSavedWhereThePersonChooses) {
  dialogs->Answer(dbYes);
  // The first place cannot be written: said why, and the dialog again.
  const QString blocked = dir.File(QStringLiteral("no/existe/manual.pdf"));
  dialogs->AnswerFile(blocked);
  dialogs->AnswerFile(dir.File(QStringLiteral("copia")));
  HelpCommands::OpenManual(manual);
  ASSERT_EQ(dialogs->questions.size(), 1u);
  EXPECT_TRUE(dialogs->questions[0].text.startsWith(
      QStringLiteral("No hay ningún programa para ver archivos PDF en este ordenador")));
  EXPECT_EQ(dialogs->questions[0].defaultButton, dbYes);
  // The second save dialog is proposed with the path that failed, and the copy chosen as "copia"
  // is written as "copia.pdf".
  EXPECT_EQ(dialogs->saveProposals, (QStringList{QStringLiteral("Manual de Lumaresca.pdf"), blocked}));
  ASSERT_EQ(dialogs->errors.size(), 1);
  EXPECT_TRUE(dialogs->errors[0].contains(blocked));
  QFile copy(dir.File(QStringLiteral("copia.pdf")));
  ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
  EXPECT_EQ(copy.readAll(), bytes);
}

TEST_F(HelpCommandsTest, NoCopyWhenThePersonDeclinesOrAViewerOpensIt) {
  dialogs->Answer(dbNo);
  HelpCommands::OpenManual(manual);
  EXPECT_EQ(dialogs->questions.size(), 1u);
  EXPECT_TRUE(dialogs->saveProposals.isEmpty());

  Viewer viewer;
  // While this handler is set, the manual is opened through it and no question is asked; unsetting
  // it returns the following calls to the offscreen behaviour.
  QDesktopServices::setUrlHandler(QStringLiteral("file"), &viewer, "Open");
  HelpCommands::OpenManual(manual);
  QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
  EXPECT_EQ(viewer.opened, QStringList{manual});
  EXPECT_EQ(dialogs->questions.size(), 1u) << "nothing more asked";

  // A manual that is not there is said so.
  HelpCommands::OpenManual(dir.File(QStringLiteral("otro.pdf")));
  ASSERT_EQ(dialogs->notices.size(), 1);
  EXPECT_TRUE(dialogs->notices[0].startsWith(QStringLiteral("No se encuentra el archivo:")));
}

TEST_F(HelpCommandsTest, AFullDiskIsSaidAndThePersonChoosesAnotherPlace) {
  // The 1,600,000-byte manual cannot fit in 512 KiB, so the first save fails part way; the partial
  // file is removed, and the second place receives the whole manual.
  TSmallDisk disk(512 * 1024);
  LUMA_SKIP_WITHOUT_SMALL_DISK(disk);
  dialogs->Answer(dbYes);
  dialogs->AnswerFile(disk.File(QStringLiteral("manual.pdf")));
  dialogs->AnswerFile(dir.File(QStringLiteral("manual.pdf")));
  HelpCommands::OpenManual(manual);
  ASSERT_EQ(dialogs->errors.size(), 1);
  EXPECT_TRUE(dialogs->errors[0].contains(QStringLiteral("No queda espacio en el disco")))
      << qPrintable(dialogs->errors[0]);
  EXPECT_TRUE(QDir(disk.Path()).entryList(QDir::Files | QDir::Hidden).isEmpty()) << "nothing left behind";
  QFile copy(dir.File(QStringLiteral("manual.pdf")));
  ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
  EXPECT_EQ(copy.size(), bytes.size());
}

}  // namespace

#include "HelpCommandsTest.moc"
