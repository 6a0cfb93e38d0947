// The file dialogs of the desktop's dialogs interface: they open in the person's
// documents folder (made when missing) with the name the caller proposes, keep a
// folder the caller names, and a place that cannot be written is said so and the
// dialog offered again.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>

#include "platform/zul/windows/ModalRunner.h"
#include "tests/support/TempDir.h"
#include "ui/widgets/QtDialogs.h"

namespace {

class QtFileDialogsTest : public ::testing::Test {
protected:
  QtFileDialogsTest() : m_documents(qgetenv("XDG_DOCUMENTS_DIR")) {
    qputenv("XDG_DOCUMENTS_DIR", documents.toLocal8Bit());
  }
  ~QtFileDialogsTest() override { qputenv("XDG_DOCUMENTS_DIR", m_documents); }

  // What each file dialog showed (its folder and the name in its box), answered in
  // turn with the files given (empty: cancelled).
  struct Shown {
    QString folder;
    QString name;
  };
  Seam<TModalRunner>::Scoped Answering(const QStringList& chosen) {
    answers = chosen;
    return Seam<TModalRunner>::Scoped(ModalRunnerSeam(), [this](QDialog& dialog) {
      auto* files = qobject_cast<QFileDialog*>(&dialog);
      if (files == nullptr) return static_cast<int>(QDialog::Rejected);
      files->setOption(QFileDialog::DontUseNativeDialog);
      shown.push_back({files->directory().absolutePath(),
                       files->selectedFiles().isEmpty()
                           ? QString()
                           : QFileInfo(files->selectedFiles().constFirst()).fileName()});
      const QString answer = answers.isEmpty() ? QString() : answers.takeFirst();
      if (answer.isEmpty()) return static_cast<int>(QDialog::Rejected);
      files->selectFile(answer);
      return static_cast<int>(QDialog::Accepted);
    });
  }

  TempDir dir;
  const QString documents = dir.File(QStringLiteral("Documentos"));
  std::vector<Shown> shown;
  QStringList answers;
  TQtDialogs dialogs;

private:
  QByteArray m_documents;
};

TEST_F(QtFileDialogsTest, SaveDialogsOpenInTheDocumentsFolderWithTheProposedName) {
  {
    const auto runner = Answering({QString()});
    EXPECT_TRUE(dialogs
                    .PickSaveFile(QStringLiteral("Guardar"), QStringLiteral("Remesa_2027-01.xml"),
                                  QStringLiteral("Archivos SEPA (*.xml)"))
                    .isEmpty());
  }
  EXPECT_TRUE(QFileInfo(documents).isDir()) << "made when missing";
  struct Case {
    QString proposed;
    QString folder;
    QString name;
  };
  const QString other = dir.File(QStringLiteral("otra"));
  QDir().mkpath(other);
  for (const Case& c :
       {Case{QString(), documents, QString()},
        Case{QStringLiteral("copia.XrZ"), documents, QStringLiteral("copia.XrZ")},
        Case{other, other, QString()},
        Case{other + QStringLiteral("/informe.pdf"), other, QStringLiteral("informe.pdf")},
        // A folder that is gone: the documents folder, with the name.
        Case{dir.File(QStringLiteral("ya-no/Remesa.xml")), documents, QStringLiteral("Remesa.xml")}}) {
    SCOPED_TRACE(c.proposed.toStdString());
    shown.clear();
    const auto runner = Answering({QString()});
    dialogs.PickSaveFile(QStringLiteral("Guardar"), c.proposed, QString());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].folder, c.folder);
    if (!c.name.isEmpty()) {
      EXPECT_EQ(shown[0].name, c.name);
    }
  }
  // The open dialog starts there too.
  shown.clear();
  const auto runner = Answering({QString()});
  EXPECT_TRUE(dialogs.PickOpenFile(QStringLiteral("Abrir"), QString(), QString()).isEmpty());
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].folder, documents);
}

TEST_F(QtFileDialogsTest, APlaceThatCannotBeWrittenIsSaidAndTheDialogOfferedAgain) {
  // A read-only folder stops even the owner's writing only without root's rights:
  // a file standing where the folder should be stops everyone.
  QFile blocker(dir.File(QStringLiteral("bloqueo")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  const QString bad = dir.File(QStringLiteral("bloqueo/copia.pdf"));
  const QString good = dir.File(QStringLiteral("copia.pdf"));
  QStringList warnings;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&warnings] {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(window);
      if (box == nullptr || !box->isVisible()) continue;
      warnings << box->text();
      box->buttons().constFirst()->click();
    }
  });
  closer.start(20);
  const auto runner = Answering({bad, good});
  EXPECT_EQ(dialogs.PickSaveFile(QStringLiteral("Guardar"), QStringLiteral("copia.pdf"), QString()), good);
  ASSERT_EQ(warnings.size(), 1);
  EXPECT_EQ(warnings[0],
            QStringLiteral("No se puede guardar en «%1»: la carpeta no existe.\n\nElija otra carpeta u "
                           "otro nombre.")
                .arg(bad));
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].folder, documents) << "the folder that is not there is not offered again";
  EXPECT_EQ(shown[1].name, QStringLiteral("copia.pdf"));
}

}  // namespace
