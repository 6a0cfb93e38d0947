#pragma once
// Access databases (.mdb, Jet 3 and Jet 4) read through mdbtools. Plain C++: it
// runs only inside the reading helper (lumaread), where a damaged file that drives
// mdbtools to abort takes down nothing but the helper.
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TMdbReader {
public:
  enum class Kind { Null, Integer, Real, Boolean, DateTime, Text };
  // Text as mdbtools writes it: UTF-8; numbers with "." or the locale's decimal
  // mark; dates as "yyyy-mm-dd hh:mm:ss".
  struct Value {
    Kind kind = Kind::Null;
    std::string text;
  };

  TMdbReader();
  ~TMdbReader();
  TMdbReader(const TMdbReader&) = delete;
  TMdbReader& operator=(const TMdbReader&) = delete;

  // False when the file is not an Access database mdbtools can read.
  bool Open(const std::string& file);
  // The user tables, in catalogue order.
  std::vector<std::string> Tables() const;
  // The table's column names to `columns`, then each row to `row` as it is read,
  // until `row` returns false. False when there is no such table or it cannot be read.
  bool Read(const std::string& name, const std::function<void(const std::vector<std::string>&)>& columns,
            const std::function<bool(const std::vector<Value>&)>& row) const;

private:
  struct Data;
  std::unique_ptr<Data> m_data;
};
