#pragma once
// The backup archive in memory: a list of entries (a file's name, description, DOS
// time, size, attributes, group and zlib data) and a small header (creation moment,
// description, application identifier, version). It writes and reads its image and
// extracts entries to files. The person's answers come through callbacks, so it is
// headless.

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QIODevice>
#include <QString>
#include <functional>
#include <vector>

#include "services/backup/TGrupsDest.h"
#include "services/backup/ZipValues.h"

struct TArxiuComprimit {
  QString name;
  QString description;
  qint32 dateTime = 0;  // packed DOS form
  qint32 size = 0;
  qint32 attributes = 0;
  QByteArray data;  // the zlib stream of the contents
  qint32 group = 0;
};

struct TArxiuInfo {
  QString name;
  qint32 size = 0;
  qint32 compressedSize = 0;
};

// The answer to a file that cannot be opened for reading.
enum class TZipOpenAnswer { Abort, Retry, Ignore };

class TKorvaneZipLister {
public:
  TKorvaneZipLister();

  // Compresses a file into a new entry; false when the person chose to skip it.
  bool AddFile(const QString& path, const QString& description, int group, int level,
               const QString& baseFolder = QString());
  // The same under a name of the caller's (a copy of a file archived as the file).
  bool AddFileAs(const QString& path, const QString& name, const QString& description, int group, int level);
  void AddEntry(const TArxiuComprimit& entry);

  int Count() const { return static_cast<int>(m_entries.size()); }
  TArxiuComprimit GetEntry(int index) const;
  TArxiuInfo GetInfo(int index) const;
  int IndexOf(const QString& name) const;
  void Delete(int index);
  void Clear();

  bool Modified() const { return m_modified; }
  QDateTime CreationDate() const { return m_creation; }
  void SetCreationDate(const QDateTime& moment) { m_creation = moment; }
  QString Description() const { return m_description; }
  QString AppId() const { return m_appId; }
  qint32 Version() const { return m_version; }
  // Raises EKorvaneZip for a character Windows-1252 cannot hold.
  void SetDescription(const QString& description);
  void SetAppId(const QString& appId);
  void SetVersion(qint32 version);
  const TGrupsDest& Groups() const { return m_groups; }
  void SetGroups(const TGrupsDest& groups) { m_groups = groups; }

  void SaveToStream(QByteArray& image);
  QByteArray Image() {
    QByteArray image;
    SaveToStream(image);
    return image;
  }
  void LoadFromStream(QByteArrayView image);

  // Extracts to the given file through an unfinished file in the same folder
  // (TSafeFile), so the file it replaces stays whole until the new one is complete. A
  // symbolic link in the target's place is replaced itself, after the overwrite
  // question; its target is never written.
  bool Extract(int index, const QString& target);
  // Extracts into its group's folder, or `folder` (empty: none). No symbolic link
  // below that folder is followed: an entry whose path passes through one is refused.
  bool ExtractToFolder(int index, const QString& folder = QString());
  // The file ExtractToFolder writes; raises when the entry's name would leave it.
  QString TargetOf(int index, const QString& folder) const;
  // The overwrite question of the file being extracted (named as a link when it is one).
  QString OverwriteQuestion(int index) const;

  bool CreateMissingFolders = true;
  bool OverwriteExisting = true;

  std::function<void(TKorvaneZipLister&, const QString& file, qint64 size, qint64 position)> OnProgress;
  std::function<void(TKorvaneZipLister&, int index, QString& target)> OnNombreDestino;
  std::function<void(TKorvaneZipLister&, int index, bool& create)> OnCrearCarpeta;
  std::function<void(TKorvaneZipLister&, int index, bool& overwrite)> OnSobrescribir;
  // The entry is complete under its unfinished name, not yet in its target's place: a
  // caller records it here (raising leaves the target as it was).
  std::function<void(TKorvaneZipLister&, int index, const QString& unfinished)> OnCompleto;
  // A file that cannot be opened: the text of the box that asks what to do; no answer: Abort.
  std::function<TZipOpenAnswer(const QString& text)> OnOpenError;

  // The largest file an archive holds (its sizes are 32-bit).
  static constexpr qint64 kMaxFileSize = 0x7FFFFFFF;

private:
  struct TTarget {
    QString root;  // the folder no link below which is followed (empty: none)
    QString path;
  };
  void CheckIndex(int index) const;
  TTarget TargetIn(int index, const QString& folder) const;
  bool Extract(int index, TTarget target, bool askName);
  void IndexNames();
  void LoadCurrent(TZipValueReader& reader);
  void LoadEarlier(TZipValueReader& reader, qint32 count);
  TArxiuComprimit ReadEntryData(TZipValueReader& reader, TArxiuComprimit entry, qint32 compressed);

  bool m_modified = false;
  std::vector<TArxiuComprimit> m_entries;
  QHash<QString, int> m_index;  // case-folded name -> entry
  QString m_extracting;         // the file being extracted
  QDateTime m_creation;
  QString m_description;
  QString m_appId;
  qint32 m_version = 0;
  TGrupsDest m_groups;
};

// Raises EKorvaneZip in Spanish unless `path` is a regular file (following a link): a
// folder, a pipe or a device is never read into an archive (a pipe would wait forever).
void RequireRegularFile(const QString& path);

// Creates every missing level of a folder; raises EFileError naming the level that
// cannot be made and why.
void ForceFolders(const QString& folder);
