#pragma once
// The answer of the import's reading helper (lumaread) on its standard output:
// frames of one tag byte, the payload's length in four bytes (least significant
// first) and the payload. Plain C++: the helper links no Qt.
//
// A list of tables is kTable frames; a table is its kColumn frames (none for a
// sheet's bare grid), then for each row a kRow frame and one value frame per cell.
// Every answer ends with kEnd; kError (a Spanish reason) or kNotValid (the file is
// not of its kind) end a failed one.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace ChildFrames {

enum Tag : char {
  kTable = 'T',
  kColumn = 'C',
  kRow = 'R',
  kNull = 'N',
  kInteger = 'I',
  kReal = 'F',
  kBoolean = 'B',   // "1" or "0"
  kDate = 'D',      // yyyy-mm-dd
  kDateTime = 'S',  // yyyy-mm-dd hh:mm:ss
  kTime = 'H',      // hh:mm:ss
  kText = 'X',
  kEnd = 'E',
  kError = '!',
  kNotValid = 'Z',
};

// No payload is longer: a longer one is a broken answer.
inline constexpr std::uint32_t kMaxPayload = 1u << 20;

// Writes one frame (the payload cut to kMaxPayload); false when the stream fails.
bool Write(std::FILE* out, Tag tag, std::string_view payload = {});

struct TFrame {
  char tag = 0;
  std::string_view payload;  // inside the decoder's buffer, until the next Append
};

// Frames out of bytes that come in pieces.
class TDecoder {
public:
  void Append(const char* bytes, std::size_t count);
  // The next whole frame; nothing until more bytes come. Sets Broken() on a length
  // past kMaxPayload.
  std::optional<TFrame> Next();
  bool Broken() const { return m_broken; }
  // Bytes received and not yet given out as frames.
  std::size_t Pending() const { return m_buffer.size() - m_offset; }

private:
  std::string m_buffer;
  std::size_t m_offset = 0;
  bool m_broken = false;
};

}  // namespace ChildFrames
