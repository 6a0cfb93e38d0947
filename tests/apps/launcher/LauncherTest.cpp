// The launcher run as a person would use it: a copy of the program in a folder of
// its own, beside stand-ins for the editions that say they were started.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "tests/support/TempDir.h"

namespace {

const QString kStartedFifo = QStringLiteral("started");

class LauncherFolder {
public:
  LauncherFolder() : m_folder(QFileInfo(m_dir.Path()).canonicalFilePath()) {
    EXPECT_TRUE(QFile::copy(BinDir() + QStringLiteral("/lumalaunch"), Path(QStringLiteral("lumalaunch"))));
    // A stand-in writes its name into the pipe; the write waits for the reader.
    EXPECT_EQ(mkfifo(Path(kStartedFifo).toLocal8Bit().constData(), 0600), 0);
    for (const char* name : {"lumastd", "lumapro"}) {
      QFile script(Path(QString::fromLatin1(name)));
      EXPECT_TRUE(script.open(QIODevice::WriteOnly));
      script.write(QByteArray("#!/bin/sh\necho ") + name + " > \"$(dirname \"$0\")/started\"\n");
      script.close();
      script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
  }
  // Releases a stand-in still waiting for a reader.
  ~LauncherFolder() { Started(0); }

  QString Path(const QString& name) const { return m_folder + QLatin1Char('/') + name; }

  struct TRun {
    int status = -1;
    QString errors;
  };
  TRun Press(const QStringList& programs) const {
    QStringList args;
    for (const QString& program : programs) args << QStringLiteral("--press") << program;
    QProcess process;
    process.setProgram(Path(QStringLiteral("lumalaunch")));
    process.setArguments(args);
    process.start();
    EXPECT_TRUE(process.waitForFinished(30000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
  }

  // The name the started stand-in wrote; empty when none writes within the time.
  QString Started(int timeoutMs = 20000) const {
    const int fd = open(Path(kStartedFifo).toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) return {};
    QByteArray text;
    pollfd wait{fd, POLLIN, 0};
    while (poll(&wait, 1, timeoutMs) > 0) {
      char buffer[64];
      const ssize_t n = read(fd, buffer, sizeof buffer);
      if (n <= 0) break;
      text.append(buffer, n);
    }
    close(fd);
    return QString::fromUtf8(text).trimmed();
  }

private:
  TempDir m_dir;
  QString m_folder;
};

struct TLaunchCase {
  friend void PrintTo(const TLaunchCase& c, std::ostream* os) { *os << c.removed << ' ' << c.started; }
  const char* removed;  // stand-in taken away first; "" for none
  QStringList presses;
  const char* started;  // "" when nothing may start
  int status;           // 0: the launcher closed; 3: it stayed open
};

class LauncherTest : public ::testing::TestWithParam<TLaunchCase> {};

TEST_P(LauncherTest, StartsThePressedEditionOrNamesTheMissingFile) {
  const TLaunchCase& c = GetParam();
  LauncherFolder folder;
  const QString removed = QString::fromLatin1(c.removed);
  if (!removed.isEmpty()) {
    ASSERT_TRUE(QFile::remove(folder.Path(removed)));
  }

  const LauncherFolder::TRun run = folder.Press(c.presses);

  EXPECT_EQ(run.status, c.status) << run.errors.toStdString();
  if (removed.isEmpty()) {
    EXPECT_FALSE(run.errors.contains(QStringLiteral("ERROR:"))) << run.errors.toStdString();
  } else {
    const QString message =
        QStringLiteral("ERROR:\nNo se ha encontrado el archivo\n") + folder.Path(removed) +
        QString::fromUtf8("\n\nLa reinstalación de la aplicación puede solucionar el problema");
    EXPECT_TRUE(run.errors.contains(message)) << run.errors.toStdString();
  }
  EXPECT_EQ(folder.Started(c.status == 0 ? 20000 : 0), QString::fromLatin1(c.started));
}

INSTANTIATE_TEST_SUITE_P(
    Editions, LauncherTest,
    ::testing::Values(
        TLaunchCase{"", {QStringLiteral("lumastd")}, "lumastd", 0},
        TLaunchCase{"", {QStringLiteral("lumapro")}, "lumapro", 0},
        TLaunchCase{"lumastd", {QStringLiteral("lumastd")}, "", 3},
        TLaunchCase{"lumastd", {QStringLiteral("lumastd"), QStringLiteral("lumapro")}, "lumapro", 0},
        TLaunchCase{"lumapro", {QStringLiteral("lumapro"), QStringLiteral("lumastd")}, "lumastd", 0}),
    [](const ::testing::TestParamInfo<TLaunchCase>& param) {
      const QString removed = QString::fromLatin1(param.param.removed);
      return ((removed.isEmpty() ? QStringLiteral("Both") : QStringLiteral("Without_") + removed) +
              QStringLiteral("_Press_") + param.param.presses.join(QLatin1Char('_')))
          .toStdString();
    });

}  // namespace
