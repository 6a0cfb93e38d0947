#pragma once
// What the workbook targets share: the input as a file in a scratch folder, and
// every table of a source read, failing only with our errors.
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <functional>
#include <memory>

#include "platform/core/Exceptions.h"
#include "services/import/ImportLimits.h"
#include "services/import/ImportSource.h"

namespace SheetFuzz {

inline QString Scratch(const QString& name) {
  static QTemporaryDir dir;
  return dir.filePath(name);
}

inline void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) std::abort();
}

// Opens the source and reads each of its tables; a table beyond the bounds is a fault.
inline void ReadAll(const std::function<std::unique_ptr<TImportSource>()>& open) {
  try {
    const std::unique_ptr<TImportSource> source = open();
    for (const QString& name : source->Tables()) {
      try {
        const TImportTable table = source->Read(name);
        if (table.columns.size() > ImportLimits::kColumns || table.rows.size() > ImportLimits::kRows)
          std::abort();
      } catch (const Exception&) {
      }
    }
  } catch (const Exception&) {
  }
}

}  // namespace SheetFuzz
