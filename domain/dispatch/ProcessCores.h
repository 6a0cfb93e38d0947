#pragma once
// The headless cores of the processes, by name: what a process window runs behind
// its controls and what lumatool runs from the command line ("lumatool run"). A
// core talks to the person only through the dialogs interface and its report.

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

class TDataBaseZUL;

// One run of a process core.
struct TProcessRun {
  TDataBaseZUL* db = nullptr;  // the open company database
  QVariantMap arguments;       // by name, as typed in a form
  // Receives the report's lines (a window shows them; lumatool prints them).
  std::function<void(const QStringList& lines)> report;
};

struct TProcessCore {
  QString name;           // compared without regard to case
  QString description;    // one line, Spanish
  QStringList arguments;  // the names of the arguments it takes
  std::function<void(TProcessRun& run)> body;
  // Arguments taken as the text typed, never read as a number or a date ("3,2,1").
  QStringList textArguments = {};
};

namespace ProcessCores {

// The argument `name` of a run; raises "Falta el argumento «name»" when it is missing
// or empty.
QVariant RequiredArgument(const TProcessRun& run, const QString& name);
// Hands the lines to the run's report, if it has one.
void Report(TProcessRun& run, const QStringList& lines);

// Registers (or replaces) a core.
void Register(TProcessCore core);
// nullptr when there is none of that name.
const TProcessCore* Find(const QString& name);
QStringList Names();
void Clear();

// Which cores the lite edition leaves out, by name: Find and Names skip them while the
// rules run for the lite edition. The registration installs the edition's list.
void SetFullOnly(std::function<bool(const QString& name)> fullOnly);

}  // namespace ProcessCores
