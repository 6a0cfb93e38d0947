#pragma once
// Access databases (.mdb, Jet 3 and Jet 4) read through mdbtools. A plain C++
// interface: its implementation includes mdbtools (and with it glib) and no Qt
// header, so the two never meet in one translation unit.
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
  struct Table {
    std::vector<std::string> columns;
    std::vector<std::vector<Value>> rows;
  };

  TMdbReader();
  ~TMdbReader();
  TMdbReader(const TMdbReader&) = delete;
  TMdbReader& operator=(const TMdbReader&) = delete;

  // False when the file is not an Access database mdbtools can read.
  bool Open(const std::string& file);
  // The user tables, in catalogue order.
  std::vector<std::string> Tables() const;
  // False when there is no such table or it cannot be read.
  bool Read(const std::string& name, Table& table) const;

private:
  struct Data;
  std::unique_ptr<Data> m_data;
};
