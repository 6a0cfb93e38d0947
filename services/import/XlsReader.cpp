// Only FreeXL and standard headers here (see XlsReader.h).
#include "services/import/XlsReader.h"

#include <freexl.h>

#include "services/import/ChildFrames.h"

// m_handle is non-null only after a successful Open, since a failed Open closes and clears it.
TXlsReader::~TXlsReader() {
  if (m_handle) freexl_close(m_handle);
}

bool TXlsReader::Open(const std::string& file) {
  if (freexl_open(file.c_str(), &m_handle) == FREEXL_OK) return true;
  // A failed open may still have set the handle, so it is closed and cleared before returning
  // false.
  if (m_handle) freexl_close(m_handle);
  m_handle = nullptr;
  return false;
}

std::vector<std::string> TXlsReader::Sheets() const {
  std::vector<std::string> names;
  unsigned int count = 0;
  // An unreadable count lists no sheets rather than failing.
  if (freexl_get_info(m_handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK) count = 0;
  // Indices stop at 0xFFFF because FreeXL takes the sheet index as an unsigned short. Sheets whose
  // name cannot be read are left out.
  for (unsigned int i = 0; i < count && i <= 0xFFFF; ++i) {
    const char* name = nullptr;
    if (freexl_get_worksheet_name(m_handle, static_cast<unsigned short>(i), &name) == FREEXL_OK && name)
      names.emplace_back(name);
  }
  return names;
}

bool TXlsReader::WriteSheet(unsigned short sheet, std::FILE* out) const {
  unsigned int rows = 0;
  unsigned short columns = 0;
  // Selection comes first, because the dimensions and cell reads below refer to the active
  // worksheet.
  if (freexl_select_active_worksheet(m_handle, sheet) != FREEXL_OK ||
      freexl_worksheet_dimensions(m_handle, &rows, &columns) != FREEXL_OK)
    return false;
  for (unsigned int r = 0; r < rows; ++r) {
    if (!ChildFrames::Write(out, ChildFrames::kRow)) return true;  // the reader stopped listening
    for (unsigned short c = 0; c < columns; ++c) {
      FreeXL_CellValue cell;
      // A failed cell read ends the sheet with false, after the earlier rows were already written.
      if (freexl_get_cell_value(m_handle, r, c, &cell) != FREEXL_OK) return false;
      switch (cell.type) {
        case FREEXL_CELL_INT:
          ChildFrames::Write(out, ChildFrames::kInteger, std::to_string(cell.value.int_value));
          break;
        case FREEXL_CELL_DOUBLE: {
          char number[40];
          // %.17g prints enough digits for the double to read back as the same value, and 40 bytes
          // hold any such output.
          std::snprintf(number, sizeof number, "%.17g", cell.value.double_value);
          ChildFrames::Write(out, ChildFrames::kReal, number);
          break;
        }
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
          // Empty or missing text goes out as a null cell, not as empty text.
          ChildFrames::Write(
              out, cell.value.text_value && *cell.value.text_value ? ChildFrames::kText : ChildFrames::kNull,
              cell.value.text_value ? cell.value.text_value : "");
          break;
        case FREEXL_CELL_DATE:
          // Dates, date-times and times are passed on as the text FreeXL gives for them.
          ChildFrames::Write(out, ChildFrames::kDate, cell.value.text_value ? cell.value.text_value : "");
          break;
        case FREEXL_CELL_DATETIME:
          ChildFrames::Write(out, ChildFrames::kDateTime, cell.value.text_value ? cell.value.text_value : "");
          break;
        case FREEXL_CELL_TIME:
          ChildFrames::Write(out, ChildFrames::kTime, cell.value.text_value ? cell.value.text_value : "");
          break;
        // Empty cells and any other cell type become null cells, so every row keeps its full
        // column count.
        default:
          ChildFrames::Write(out, ChildFrames::kNull);
      }
    }
  }
  return true;
}
