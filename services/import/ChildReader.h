#pragma once
// Files read by the reading helper (lumaread, beside the running program) in a
// child process: the libraries of .mdb and .xls files are not trusted with the
// program's own process. The child runs with a memory limit and a time limit and
// answers over a pipe (ChildFrames.h); its death, a time-out or a broken answer is
// a Spanish error ("No se pudo leer el archivo de Access: …"), and the answer is held
// to the import's bounds as it comes.
#include <QString>
#include <QStringList>

#include "services/import/ChildFrames.h"
#include "services/import/ImportLimits.h"
#include "services/import/ImportSource.h"

// A table out of the data frames of the helper's answer, held to the import's bounds
// as they come; raises on a frame out of place.
class TFramedTable {
public:
  explicit TFramedTable(QString described) : m_described(std::move(described)) {}
  void Take(const ChildFrames::TFrame& frame);
  // The table; a bare grid (no columns) as the helper gave it.
  TImportTable Finish();

private:
  [[noreturn]] void Broken() const;
  QString m_described;
  TImportTable m_table;
  ImportLimits::TTableBudget m_budget;
  bool m_inRows = false;
};

class TChildReader {
public:
  // The child's address space, in bytes.
  static constexpr qint64 kMemoryBytes = qint64{1} << 30;
  static constexpr int kTimeoutMs = 120000;

  // `format`: the helper's first argument (mdb, xls); `described`: the kind of file
  // in the errors ("de Access", "de Excel 97 (.xls)").
  TChildReader(QString format, QString file, QString described);

  QStringList Tables() const;
  // The table (an Access table by name) or sheet (a worksheet by position) named
  // by `argument`: its columns and rows, or a bare grid when the helper gives no
  // column names (`columns` then empty).
  TImportTable Read(const QString& argument) const;

  // The helper: lumaread beside the running program (the build tree's bin/ folder,
  // or <prefix>/bin of an install), unless a test set another.
  static QString Program();
  // For tests: another helper and time limit; empty and 0 put back the usual ones.
  static void SetProgramForTests(const QString& program, int timeoutMs = 0);

private:
  QString m_format, m_file, m_described;
};
