#pragma once
// A file students are imported from: it lists its tables or sheets, and gives the
// rows of one of them as values under column names. Values keep the type the file
// gives them (text, number, date); a null QVariant is an empty cell.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

struct TImportTable {
  QStringList columns;
  QList<QVariantList> rows;   // each as long as `columns`
  QStringList warnings = {};  // what was read in a way the person should know of
};

class TImportSource {
public:
  virtual ~TImportSource() = default;
  virtual QStringList Tables() = 0;
  // Raises Exception (Spanish text) when the table cannot be read.
  virtual TImportTable Read(const QString& table) = 0;
};

// The reader for the file's extension (.csv, .txt, .xls, .xlsx, .ods, .mdb, without
// regard to case). Raises "Extensión de archivo desconocida" for any other, and a
// Spanish error when the file is missing, is not a regular file (a pipe would never
// end) or cannot be opened as what its extension says.
std::unique_ptr<TImportSource> OpenImportSource(const QString& file);

// The error of a file that is not what its extension says.
[[noreturn]] void RefuseInvalidFile(const QString& file, const QString& kind);
