#pragma once
// Excel 97-2003 workbooks (.xls) read through FreeXL, cell by cell as the file types
// them. Plain C++: it runs only inside the reading helper (lumaread), so that
// FreeXL's own work on a damaged or inflated file (it builds every sheet's cells on
// opening) stays within the helper's memory limit.
#include <cstdio>
#include <string>
#include <vector>

class TXlsReader {
public:
  TXlsReader() = default;
  ~TXlsReader();
  TXlsReader(const TXlsReader&) = delete;
  TXlsReader& operator=(const TXlsReader&) = delete;

  // False when the file is not a workbook FreeXL can read.
  bool Open(const std::string& file);
  // The worksheets, in order.
  std::vector<std::string> Sheets() const;
  // The sheet's grid as frames of the helper's answer (ChildFrames: a row frame
  // and its cells, no column names). False when the sheet cannot be read.
  bool WriteSheet(unsigned short sheet, std::FILE* out) const;

private:
  const void* m_handle = nullptr;
};
