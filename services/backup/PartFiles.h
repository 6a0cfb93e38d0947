#pragma once
// The part files of an archive on the disk, and the change of an old archive for a new
// one. The new parts are written under unfinished names (TSafeFile) and read back;
// then a note "<first part>.sustitucion-<pid>" is written, the parts are renamed into
// place, the parts of the old archive beyond the new ones are removed, and the note
// goes. A kill during the change leaves the note: Recover() completes the change. A
// kill before it leaves only unfinished parts: Recover() removes them, and the old
// archive is as it was.

#include <QString>

namespace PartFiles {

// The 16-byte header of a part file: part number, archive identifier, offset of the
// chunk, image size.
struct THeader {
  bool valid = false;
  qint32 number = 0;
  qint32 id = 0;
  qint32 offset = 0;
  qint32 total = 0;
};
THeader ReadHeader(const QString& path);

// Whether the file name `name` is that of a part of the archive whose first part's
// file name is `first` (itself, or followed by a part number).
bool IsPartName(const QString& name, const QString& first);

// The note of a change in progress: the new archive's identifier and its part count.
void WriteNote(const QString& firstPart, qint32 id, int count);
void RemoveNote(const QString& firstPart);

// Removes the files after the first `count` parts that are parts of another archive
// (numbered as the part they are named after, of an identifier other than `id`).
void RemoveStaleParts(const QString& firstPart, int count, qint32 id);

// Completes the changes interrupted by a kill (their note is left by a process no
// longer running) and removes the unfinished parts of writers that stopped before
// their change began. Called before an archive is written or read.
void Recover(const QString& firstPart);

}  // namespace PartFiles
