#pragma once
// Splits an archive's image into part files: each a 16-byte header (part number,
// archive identifier, offset of the chunk, image size) and its chunk. The first part
// is the archive's name, the others the name followed by the part number. Parts are
// written under unfinished names and read back; they replace the files of an old
// archive only when the whole new archive is written (PartFiles), so the last good
// backup is never lost. A medium that fills up before the end takes only what
// replaces nothing: its parts are put in place before the next medium is asked for.

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <functional>
#include <vector>

class TKorvaneZipLister;

// The questions of SaveVolumes; without an answer each one stops (No, Cancel).
struct TZipSaveAnswers {
  // Message 103: a file of the name exists; true replaces it.
  std::function<bool(const QString& text)> Overwrite;
  // Message 1655: the medium is full; true writes the next part.
  std::function<bool(const QString& text)> NextPart;
  // Message 1656: a part could not be written; true retries it.
  std::function<bool(const QString& text)> Retry;
  // The bytes free for the user in a folder; -1 when unknown (default: the system's).
  std::function<qint64(const QString& folder)> FreeSpace;
};

class TKorvaneZipSaver {
public:
  explicit TKorvaneZipSaver(TKorvaneZipLister& archive);
  ~TKorvaneZipSaver();

  bool HasMore() const { return m_position < m_image.size(); }
  void SetMaxStreamSize(qint64 size);
  void WriteVolume(QIODevice& out);
  // Writes every part into `folder`; true when the whole image was written.
  bool SaveVolumes(const QString& folder, const QString& fileName);

  // An upper bound for every part, besides the free space (0: none).
  void SetPartLimit(qint64 size) { m_partLimit = size; }
  qint32 ArchiveId() const { return m_id; }
  void SetArchiveId(qint32 id) { m_id = id; }
  int PartNumber() const { return m_part; }
  TZipSaveAnswers Answers;
  // Called with each part file once it is in place.
  std::function<void(const QString& path)> OnPartWritten;

  static QString PartFileName(const QString& folder, const QString& fileName, int part);

private:
  struct TPendingPart;
  // Fills the next part's header; the size of its chunk.
  qint64 NextChunk(char* header) const;
  // False when the person chose not to replace an existing file.
  bool WriteNextPart(const QString& folder, const QString& fileName, QStringList& asked,
                     std::vector<TPendingPart>& pending);
  void VerifyPart(const TPendingPart& part) const;
  // Reads the pending parts back and puts them in place of the old ones.
  void CommitParts(const QString& firstPart, std::vector<TPendingPart>& pending);

  QByteArray m_image;
  qint64 m_position = 0;
  qint32 m_id = 0;
  int m_part = 0;
  qint64 m_maxSize = 0;
  qint64 m_partLimit = 0;
  bool m_mediumFull = false;  // the last part ended where the free space did
};
