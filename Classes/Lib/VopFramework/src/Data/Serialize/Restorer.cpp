/*
 * Keeps a copy of the input and hands it out byte by byte from an advancing position; null or
 * empty input gives a reader with nothing left.
 */
#include "Data/Serialize/Restorer.h"

#include <stdexcept>

namespace Serialize {

Restorer::Restorer(const void* bytes, std::size_t size) {
  if (bytes != nullptr && size > 0) {
    const auto* p = static_cast<const signed char*>(bytes);
    m_bytes.assign(p, p + size);
  }
}

Restorer::Restorer(const std::vector<signed char>& bytes) : m_bytes(bytes) {}

void Restorer::restore(void* destination, std::size_t n) {
  auto* out = static_cast<signed char*>(destination);
  for (std::size_t i = 0; i < n; ++i) {
    // Checked per byte, so a short read uses up what is left and remaining() is then 0.
    if (m_position >= m_bytes.size()) {
      throw std::out_of_range("Serialize::Restorer::restore: read past the end of the input");
    }
    out[i] = m_bytes[m_position++];
  }
}

}  // namespace Serialize
