#pragma once
// A consistent copy of a company database, taken with SQLite's online backup through
// the database object (TDataBaseZUL::CopyTo) into a temporary file beside the
// archive's work, so that a backup never archives a file being written. The copy is
// removed when the object goes.

#include <QString>
#include <QTemporaryDir>

class TDatabaseSnapshot {
public:
  // Raises EKorvaneZip naming the file when it cannot be read as a database.
  explicit TDatabaseSnapshot(const QString& database);
  // The copy's path, with the original's file name.
  QString Path() const { return m_path; }

private:
  QTemporaryDir m_dir;
  QString m_path;
};
