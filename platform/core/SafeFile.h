#pragma once
// A file written whole or not at all. The bytes go to an unfinished file beside the
// target ("<name>.inacabado-<pid>"); Finish() flushes it, syncs it to the disk and
// checks its size; Commit() then renames it over the target and syncs the folder. Until
// Commit() the target keeps its old content, so a caller that records the file in the
// database commits its transaction between Finish() and Commit(): a kill at any moment
// leaves either the old file and no record, or the new file and its record (the
// unfinished file left by a kill is removed by RemoveUnfinished). Leaving the object
// without Commit() removes the unfinished file. Errors are EFileError in Spanish; a
// full disk says so and that the old file is kept.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <algorithm>

class TSafeFile {
public:
  explicit TSafeFile(QString target);
  ~TSafeFile();
  TSafeFile(const TSafeFile&) = delete;
  TSafeFile& operator=(const TSafeFile&) = delete;

  void Write(const QByteArray& bytes);
  void Write(const char* data, qint64 size);
  // The open unfinished file, for writers that stream to a QIODevice (a PDF writer);
  // what they write counts as written.
  QFile& Device() { return m_file; }

  // Every byte on the disk under the unfinished name; nothing else happens to the target.
  void Finish();
  // Finishes when not yet done, then puts the file in the target's place.
  void Commit();
  // Removes the unfinished file; the target is untouched.
  void Discard();

  const QString& Target() const { return m_target; }
  QString UnfinishedName() const { return m_file.fileName(); }
  qint64 Size() const { return std::max(m_written, m_file.pos()); }
  bool Committed() const { return m_committed; }

  // Writes a whole file at once (Finish and Commit).
  static void WriteWhole(const QString& target, const QByteArray& bytes);
  // The unfinished files in a folder left by processes that are no longer running (a
  // writer killed before its commit), each with the target it was meant for; a caller
  // that finds the target's record committed may still rename it into place.
  struct TUnfinished {
    QString unfinished;
    QString target;
  };
  static QList<TUnfinished> UnfinishedFiles(const QString& folder);
  // Removes those files; returns how many went.
  static int RemoveUnfinished(const QString& folder);
  // Whether a file name is that of an unfinished file.
  static bool IsUnfinishedName(const QString& fileName);
  // The unfinished name this process gives a target (for a writer that puts a file
  // in place by other means, such as a hard link renamed over the target).
  static QString UnfinishedNameFor(const QString& target);

private:
  [[noreturn]] void Fail(int errorNumber);

  QString m_target;
  QFile m_file;
  qint64 m_written = 0;
  bool m_finished = false;
  bool m_committed = false;
};
