// Fuzz target of the ordered INI file: the input read as a file. What Save would write
// must read back as the same text and the same values (a file saved once stays as it
// is), and a value written reads back as written (or is refused with our error).
#include <QStringList>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/core/Exceptions.h"
#include "platform/core/IniFile.h"

namespace {

// Says what differs (the input is in the crash file) and stops.
void Require(bool condition, const QString& first = QString(), const QString& second = QString()) {
  if (condition) return;
  std::fprintf(stderr, "---\n%s\n---\n%s\n---\n", qPrintable(first), qPrintable(second));
  std::abort();
}

void RequireSameValues(const TIniFile& read, const TIniFile& again) {
  Require(read.Sections() == again.Sections(), read.Sections().join(QLatin1Char('|')),
          again.Sections().join(QLatin1Char('|')));
  for (const QString& section : read.Sections()) {
    Require(read.Keys(section) == again.Keys(section));
    for (const QString& key : read.Keys(section))
      Require(read.ReadString(section, key) == again.ReadString(section, key));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  TIniFile ini;
  ini.LoadFromBytes(bytes);
  (void)ini.ProblemsReport();
  const QString text = ini.ToText();
  TIniFile again;
  again.LoadFromBytes(ini.ToBytes());
  Require(again.ToText() == text, text, again.ToText());
  RequireSameValues(ini, again);

  // The first three lines as a section, a key and a value written into the file.
  const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
  if (lines.size() < 3) return 0;
  try {
    ini.WriteString(lines[0], lines[1], lines[2]);
  } catch (const EIniFileError&) {
    return 0;
  }
  Require(ini.ReadString(lines[0], lines[1]) == lines[2].trimmed());
  TIniFile written;
  written.LoadFromBytes(ini.ToBytes());
  Require(written.ReadString(lines[0], lines[1]) == lines[2].trimmed(), ini.ToText(),
          written.ReadString(lines[0], lines[1]));
  RequireSameValues(ini, written);
  return 0;
}
