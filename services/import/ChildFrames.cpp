/*
 * Encodes and decodes length-prefixed frames. Write emits a five-byte head (the tag, then the size
 * least significant byte first) followed by the payload. TDecoder gathers bytes as they arrive and
 * yields whole frames as views into its own buffer.
 */
#include "services/import/ChildFrames.h"

#include <algorithm>

namespace ChildFrames {

bool Write(std::FILE* out, Tag tag, std::string_view payload) {
  // Longer payloads are cut, so a written size never trips the decoder's bound.
  const auto size = static_cast<std::uint32_t>(std::min<std::size_t>(payload.size(), kMaxPayload));
  const unsigned char head[5] = {static_cast<unsigned char>(tag), static_cast<unsigned char>(size),
                                 static_cast<unsigned char>(size >> 8),
                                 static_cast<unsigned char>(size >> 16),
                                 static_cast<unsigned char>(size >> 24)};
  return std::fwrite(head, 1, sizeof head, out) == sizeof head &&
         std::fwrite(payload.data(), 1, size, out) == size;
}

void TDecoder::Append(const char* bytes, std::size_t count) {
  // What was given out is dropped before the buffer grows.
  if (m_offset > 0) {
    // Erasing moves the bytes, which is why frames from Next stay valid only until the next
    // Append.
    m_buffer.erase(0, m_offset);
    m_offset = 0;
  }
  m_buffer.append(bytes, count);
}

std::optional<TFrame> TDecoder::Next() {
  if (m_broken || Pending() < 5) return std::nullopt;
  const auto* head = reinterpret_cast<const unsigned char*>(m_buffer.data() + m_offset);
  const std::uint32_t size =
      head[1] | head[2] << 8 | head[3] << 16 | static_cast<std::uint32_t>(head[4]) << 24;
  if (size > kMaxPayload) {
    // Once broken, every later Next returns nothing.
    m_broken = true;
    return std::nullopt;
  }
  if (Pending() < 5 + std::size_t{size}) return std::nullopt;
  TFrame frame{static_cast<char>(head[0]), std::string_view(m_buffer.data() + m_offset + 5, size)};
  m_offset += 5 + size;
  return frame;
}

}  // namespace ChildFrames
