/*
 * Checks how DocumentsFolder::Path finds the documents folder and makes it when it is missing.
 * DocumentsEnvironment replaces HOME, XDG_CONFIG_HOME and XDG_DOCUMENTS_DIR for one scope and puts
 * the earlier values back when it is destroyed, so each block sees only the settings it sets. The
 * tests cover the variable itself, the desktop's user-dirs.dirs file when the variable is empty,
 * relative and absolute names passed to FilePath, and the fallback to the home folder when the
 * folder cannot be made.
 */
#include "platform/os/DocumentsFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "tests/support/TempDir.h"

namespace {

// HOME and the XDG variables of the test's own for a scope.
class DocumentsEnvironment {
public:
  // The old values are read in the initialiser list, before the body overwrites them, so the
  // destructor can restore them.
  DocumentsEnvironment(const QString& home, const QByteArray& documents)
      : m_home(qgetenv("HOME")),
        m_config(qgetenv("XDG_CONFIG_HOME")),
        m_documents(qgetenv("XDG_DOCUMENTS_DIR")) {
    qputenv("HOME", home.toLocal8Bit());
    // The config folder is placed under the test's home, so any user-dirs.dirs file the code looks
    // for is one the test writes.
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toLocal8Bit());
    qputenv("XDG_DOCUMENTS_DIR", documents);
  }
  // Restores all three variables when the scope ends, so later tests see the environment they
  // started with.
  ~DocumentsEnvironment() {
    qputenv("HOME", m_home);
    qputenv("XDG_CONFIG_HOME", m_config);
    qputenv("XDG_DOCUMENTS_DIR", m_documents);
  }
  // Copying is deleted so that only one object ever restores the saved values.
  DocumentsEnvironment(const DocumentsEnvironment&) = delete;
  DocumentsEnvironment& operator=(const DocumentsEnvironment&) = delete;

private:
  QByteArray m_home, m_config, m_documents;
};

TEST(DocumentsFolderTest, TheVariableOrTheDesktopsFolderIsMadeWhenMissing) {
  TempDir dir;
  {
    // "$HOME" is passed unexpanded; the test expects Path to replace it with the test's home and
    // to create the folder.
    DocumentsEnvironment environment(dir.Path(), "$HOME/Mis documentos");
    EXPECT_EQ(DocumentsFolder::Path(), dir.File(QStringLiteral("Mis documentos")));
    EXPECT_TRUE(QFileInfo(dir.File(QStringLiteral("Mis documentos"))).isDir());
  }
  {
    // No variable: the desktop's user-dirs.dirs names it.
    QDir(dir.Path()).mkpath(QStringLiteral(".config"));
    QFile dirs(dir.File(QStringLiteral(".config/user-dirs.dirs")));
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_DOCUMENTS_DIR=\"$HOME/Documentos\"\n");
    dirs.close();
    // An empty XDG_DOCUMENTS_DIR makes the user-dirs.dirs line written above the source of the
    // folder.
    DocumentsEnvironment environment(dir.Path(), QByteArray());
    EXPECT_EQ(DocumentsFolder::Path(), dir.File(QStringLiteral("Documentos")));
    EXPECT_TRUE(QFileInfo(dir.File(QStringLiteral("Documentos"))).isDir());
    // A bare file name is placed inside the documents folder.
    EXPECT_EQ(DocumentsFolder::FilePath(QStringLiteral("Remesa_2027-01.xml")),
              dir.File(QStringLiteral("Documentos/Remesa_2027-01.xml")));
    // An absolute path is returned unchanged rather than moved into the documents folder.
    EXPECT_EQ(DocumentsFolder::FilePath(QStringLiteral("/tmp/otro.pdf")), QStringLiteral("/tmp/otro.pdf"));
  }
}

TEST(DocumentsFolderTest, AFolderThatCannotBeMadeFallsBackToTheHomeFolder) {
  TempDir dir;
  // A file stands where the folder's parent should be.
  QFile blocker(dir.File(QStringLiteral("bloqueo")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  // The folder would have to sit under a regular file, so it can never be created, and Path must
  // return the home folder instead.
  DocumentsEnvironment environment(dir.Path(),
                                   (dir.Path() + QStringLiteral("/bloqueo/Documentos")).toLocal8Bit());
  EXPECT_EQ(DocumentsFolder::Path(), dir.Path());
}

}  // namespace
