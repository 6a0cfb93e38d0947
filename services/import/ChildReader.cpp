/*
 * Runs the reading helper as a child process for each call, reads its framed answer from a pipe
 * under a deadline, and turns the data frames into table names or a table. Run owns the protocol:
 * it starts TChild, polls and reads, feeds a TDecoder, handles kEnd, kError and kNotValid itself
 * and passes every other frame to a callback, then judges the exit status. Tables() accepts only
 * kTable frames, while Read() feeds a TFramedTable that enforces the row shape and ImportLimits as
 * frames arrive.
 */
#include "services/import/ChildReader.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDate>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <functional>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/ProcessSlots.h"
#include "platform/os/ExecutableFolder.h"
#include "services/import/ChildFrames.h"
#include "services/import/ImportLimits.h"

namespace {

QString& ProgramOverride() {
  static QString program;
  // The slot is registered on the first call, together with the static it names.
  static const ProcessSlots::Registration slot{ProcessSlots::ValueSlot("ChildReader.Program", program)};
  return program;
}

int& TimeoutOverride() {
  static int timeout = 0;
  static const ProcessSlots::Registration slot{ProcessSlots::ValueSlot("ChildReader.Timeout", timeout)};
  return timeout;
}

// The child, killed and reaped if the reading stops before it ends.
class TChild {
public:
  TChild() = default;
  ~TChild() {
    if (m_pid > 0) {
      ::kill(m_pid, SIGKILL);
      // Killing and then waiting means an abandoned child is neither left running nor left as a
      // zombie.
      Reap();
    }
    if (m_output >= 0) ::close(m_output);
  }
  TChild(const TChild&) = delete;
  TChild& operator=(const TChild&) = delete;

  // False when the pipe or the process cannot be made.
  bool Start(const QByteArray& program, const std::vector<QByteArray>& args) {
    // argv and the limits below are built before fork, so the child runs only plain system calls
    // between fork and exec.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.constData()));
    for (const QByteArray& arg : args) argv.push_back(const_cast<char*>(arg.constData()));
    argv.push_back(nullptr);
    int fds[2];
    // O_CLOEXEC keeps both pipe ends out of other programs, while the copy that dup2 makes as the
    // child's stdout does not carry the flag.
    if (::pipe2(fds, O_CLOEXEC) != 0) return false;
    const rlimit memory{static_cast<rlim_t>(TChildReader::kMemoryBytes),
                        static_cast<rlim_t>(TChildReader::kMemoryBytes)};
    const rlimit noCore{0, 0};
    m_pid = ::fork();
    if (m_pid == 0) {
      // Only calls that are safe between fork and exec.
      sigset_t none;
      // The signal mask and SIGPIPE disposition survive exec, so the helper is given an empty mask
      // and the default action.
      sigemptyset(&none);
      ::sigprocmask(SIG_SETMASK, &none, nullptr);
      ::signal(SIGPIPE, SIG_DFL);
      // If /dev/null cannot be opened, stdin and stderr stay as inherited.
      const int null = ::open("/dev/null", O_RDWR);
      if (null >= 0) {
        ::dup2(null, STDIN_FILENO);
        ::dup2(null, STDERR_FILENO);
      }
      ::dup2(fds[1], STDOUT_FILENO);
      ::setrlimit(RLIMIT_AS, &memory);
      ::setrlimit(RLIMIT_CORE, &noCore);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    ::close(fds[1]);
    m_output = fds[0];
    // The write end was closed just before, so a read sees end of file once the child closes its
    // stdout or exits; a failed fork leaves m_pid negative and returns false.
    return m_pid > 0;
  }

  int Output() const { return m_output; }

  // The wait status once it ended.
  int Reap() {
    int status = 0;
    while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Zeroing m_pid stops the destructor from killing or reaping the same child again.
    m_pid = 0;
    return status;
  }

  void Kill() { ::kill(m_pid, SIGKILL); }

private:
  pid_t m_pid = 0;
  int m_output = -1;
};

// Names the signal that ended the helper in Spanish for the error message; any other signal is
// given by its number.
QString SignalText(int signal) {
  switch (signal) {
    case SIGSEGV:
    case SIGBUS:
      return QStringLiteral("un acceso a memoria no válido");
    case SIGABRT:
    case SIGTRAP:
      return QStringLiteral("una comprobación interna fallida");
    case SIGKILL:
      return QStringLiteral("una orden de terminar");
    case SIGFPE:
      return QStringLiteral("una operación aritmética no válida");
    default:
      return QStringLiteral("la señal %1").arg(signal);
  }
}

// A value frame as the value of a cell; false for a frame that is no value or
// whose text does not fit its kind.
bool ValueOf(const ChildFrames::TFrame& frame, QVariant& value) {
  const QByteArray text =
      QByteArray::fromRawData(frame.payload.data(), static_cast<qsizetype>(frame.payload.size()));
  bool ok = true;
  switch (frame.tag) {
    case ChildFrames::kNull:
      value = QVariant();
      break;
    case ChildFrames::kInteger:
      value = text.toLongLong(&ok);
      break;
    case ChildFrames::kReal:
      // A comma decimal separator is accepted, so "3,5" parses as 3.5.
      value = QByteArray(text).replace(',', '.').toDouble(&ok);
      break;
    case ChildFrames::kBoolean:
      // Any payload other than "1" is false, and ok stays true.
      value = text == "1";
      break;
    case ChildFrames::kDate: {
      const QDate date = QDate::fromString(QString::fromLatin1(text), Qt::ISODate);
      // An unparsable date becomes a null value rather than a failure; the time cases below do the
      // same.
      value = date.isValid() ? QVariant(date) : QVariant();
      break;
    }
    case ChildFrames::kDateTime: {
      QDateTime stamp =
          QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
      // Stamps are taken as UTC.
      stamp.setTimeSpec(Qt::UTC);
      value = stamp.isValid() ? QVariant(stamp) : QVariant();
      break;
    }
    case ChildFrames::kTime: {
      const QTime time = QTime::fromString(QString::fromLatin1(text), Qt::ISODate);
      value = time.isValid() ? QVariant(time) : QVariant();
      break;
    }
    case ChildFrames::kText:
      value = QString::fromUtf8(text);
      break;
    default:
      // Structure tags such as kTable, kColumn and kRow are not values.
      return false;
  }
  return ok;
}

}  // namespace

TChildReader::TChildReader(QString format, QString file, QString described)
    : m_format(std::move(format)), m_file(std::move(file)), m_described(std::move(described)) {}

QString TChildReader::Program() {
  if (!ProgramOverride().isEmpty()) return ProgramOverride();
  return ExecutableFolder::File(QStringLiteral("lumaread"));
}

void TChildReader::SetProgramForTests(const QString& program, int timeoutMs) {
  ProgramOverride() = program;
  TimeoutOverride() = timeoutMs;
}

namespace {

// Runs the helper with `args` and hands each data frame to `take`; returns once the
// answer ended whole, raises otherwise.
void Run(const QString& file, const QString& described, const QStringList& args,
         const std::function<void(const ChildFrames::TFrame&)>& take) {
  // fail always throws, so no code after a call to it runs.
  const auto fail = [&](const QString& reason) {
    throw Exception(QStringLiteral("No se pudo leer el archivo %1: %2").arg(described, reason));
  };
  const QString program = TChildReader::Program();
  // Checked before forking, so a missing helper gets its own message instead of exit status 127.
  if (!QFileInfo(program).isExecutable())
    fail(QStringLiteral("falta el programa auxiliar %1; vuelva a instalar el programa").arg(program));
  std::vector<QByteArray> arguments;
  for (const QString& arg : args) arguments.push_back(QFile::encodeName(arg));
  TChild child;
  if (!child.Start(QFile::encodeName(program), arguments))
    fail(QStringLiteral("no se pudo iniciar el programa auxiliar %1").arg(program));
  // The test override counts only when it is positive.
  const int timeout = TimeoutOverride() > 0 ? TimeoutOverride() : TChildReader::kTimeoutMs;
  const QDeadlineTimer deadline(timeout);
  ChildFrames::TDecoder decoder;
  bool ended = false;
  std::optional<QString> error;
  bool notValid = false;
  char piece[65536];
  for (;;) {
    pollfd watched{child.Output(), POLLIN, 0};
    const int ready =
        ::poll(&watched, 1, static_cast<int>(std::min<qint64>(deadline.remainingTime(), 1 << 30)));
    if (ready < 0 && errno == EINTR) continue;
    // On time-out the child is killed here; TChild's destructor reaps it while the exception
    // unwinds.
    if (ready == 0 || deadline.hasExpired()) {
      child.Kill();
      fail(QStringLiteral("la lectura no terminó en %1 segundos; el archivo puede estar dañado")
               .arg(timeout / 1000));
    }
    const ssize_t read = ::read(child.Output(), piece, sizeof piece);
    if (read < 0 && errno == EINTR) continue;
    // A read of 0 is end of file; any other read error also ends the loop, and the exit status
    // then decides the outcome.
    if (read <= 0) break;
    decoder.Append(piece, static_cast<std::size_t>(read));
    while (const std::optional<ChildFrames::TFrame> frame = decoder.Next()) {
      // Any frame after kEnd, kError or kNotValid makes the answer invalid.
      if (ended || error || notValid)
        fail(QStringLiteral("el programa auxiliar dio una respuesta no válida"));
      if (frame->tag == ChildFrames::kEnd) {
        ended = true;
      } else if (frame->tag == ChildFrames::kError) {
        error = QString::fromUtf8(frame->payload.data(), static_cast<qsizetype>(frame->payload.size()));
      } else if (frame->tag == ChildFrames::kNotValid) {
        notValid = true;
      } else {
        take(*frame);
      }
    }
    // Checked after draining the whole frames, since Next stops yielding once the decoder is
    // broken.
    if (decoder.Broken()) fail(QStringLiteral("el programa auxiliar dio una respuesta no válida"));
  }
  const int status = child.Reap();
  // The checks run in a fixed order: not-valid file, the helper's own reason, death by signal,
  // exec failure (127), then an incomplete answer.
  if (notValid) RefuseInvalidFile(file, described);
  if (error) fail(*error);
  if (WIFSIGNALED(status))
    fail(QStringLiteral("el lector se detuvo por %1; el archivo puede estar dañado")
             .arg(SignalText(WTERMSIG(status))));
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127)
    fail(QStringLiteral("no se pudo iniciar el programa auxiliar %1").arg(program));
  // For example, a kEnd followed by the leftover bytes of a partial frame still fails here.
  if (!ended || decoder.Pending() > 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    fail(QStringLiteral("el lector terminó sin acabar la lectura; el archivo puede estar dañado"));
}

}  // namespace

QStringList TChildReader::Tables() const {
  QStringList tables;
  Run(m_file, m_described, {m_format, m_file}, [&](const ChildFrames::TFrame& frame) {
    if (frame.tag != ChildFrames::kTable)
      throw Exception(
          QStringLiteral("No se pudo leer el archivo %1: el programa auxiliar dio una respuesta no válida")
              .arg(m_described));
    // The name's length is checked against the field bound before it is converted.
    ImportLimits::CheckField(static_cast<qsizetype>(frame.payload.size()));
    tables << QString::fromUtf8(frame.payload.data(), static_cast<qsizetype>(frame.payload.size()));
  });
  return tables;
}

void TFramedTable::Broken() const {
  throw Exception(
      QStringLiteral("No se pudo leer el archivo %1: el programa auxiliar dio una respuesta no válida")
          .arg(m_described));
}

void TFramedTable::Take(const ChildFrames::TFrame& frame) {
  const qsizetype columns = m_table.columns.size();
  if (frame.tag == ChildFrames::kColumn) {
    // A column after the first row is out of place.
    if (m_inRows) Broken();
    m_table.columns << QString::fromUtf8(frame.payload.data(), static_cast<qsizetype>(frame.payload.size()));
    ImportLimits::CheckColumns(m_table.columns.size());
    m_budget.Field(m_table.columns.back().size());
    return;
  }
  if (frame.tag == ChildFrames::kRow) {
    // Each new row first checks that the previous one is complete when there are columns; the rows
    // of a bare grid may differ in length.
    if (columns > 0 && !m_table.rows.isEmpty() && m_table.rows.back().size() != columns) Broken();
    m_inRows = true;
    // The row count is checked before the row is added.
    ImportLimits::CheckRows(m_table.rows.size() + 1);
    m_table.rows.append(QVariantList());
    m_table.rows.back().reserve(columns);
    return;
  }
  QVariant value;
  if (!m_inRows || !ValueOf(frame, value)) Broken();
  QVariantList& row = m_table.rows.back();
  // A cell beyond the last column is refused.
  if (columns > 0 && row.size() == columns) Broken();
  ImportLimits::CheckColumns(row.size() + 1);
  m_budget.Cells(1);
  // Only text cells count toward the field size.
  if (value.typeId() == QMetaType::QString) m_budget.Field(value.toString().size());
  row << value;
}

TImportTable TFramedTable::Finish() {
  // The last row has no following kRow to check it, so it is checked here.
  if (!m_table.columns.isEmpty() && !m_table.rows.isEmpty() &&
      m_table.rows.back().size() != m_table.columns.size())
    Broken();
  return std::move(m_table);
}

TImportTable TChildReader::Read(const QString& argument) const {
  TFramedTable table(m_described);
  // The argument goes to the helper as its third argument, after the format and the file.
  Run(m_file, m_described, {m_format, m_file, argument},
      [&](const ChildFrames::TFrame& frame) { table.Take(frame); });
  return table.Finish();
}
