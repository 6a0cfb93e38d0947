#pragma once
// The bounds every import reader keeps to. A real list of students is far inside
// them; a file beyond them (a cell in the last column of a sheet, a row repeated a
// million times, a field of a hundred megabytes, XML nested without end) is refused
// with its reason before it can take the program's memory.
#include <QtGlobal>

namespace ImportLimits {

inline constexpr qsizetype kColumns = 1000;
inline constexpr qsizetype kRows = 1000000;
inline constexpr qsizetype kCells = 5000000;       // rows times columns
inline constexpr qsizetype kFieldChars = 32767;    // as a spreadsheet cell
inline constexpr qsizetype kTextChars = 64 << 20;  // every field of a table together
inline constexpr int kXmlDepth = 256;
inline constexpr qint64 kFileBytes = 256 << 20;  // a text file, a workbook's part

// Each raises Exception with the Spanish reason ("El archivo tiene más de 1000 columnas").
void CheckColumns(qsizetype columns);
void CheckRows(qsizetype rows);
void CheckCells(qsizetype rows, qsizetype columns);
void CheckField(qsizetype chars);
void CheckDepth(int depth);
void CheckFileBytes(qint64 bytes);

// What a table takes as it is read: its rows, cells and text against the bounds.
class TTableBudget {
public:
  // A field of `chars` characters, and `copies` of it (a repeated spreadsheet cell).
  void Field(qsizetype chars, qsizetype copies = 1);
  // Text already checked field by field, taken `copies` times more (a repeated row).
  void Text(qsizetype chars, qsizetype copies);
  // `count` more cells of any kind, each row counted once it has its width.
  void Cells(qsizetype count);

private:
  qsizetype m_cells = 0;
  qsizetype m_text = 0;
};

}  // namespace ImportLimits
