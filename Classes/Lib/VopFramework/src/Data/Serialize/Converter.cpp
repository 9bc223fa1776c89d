/*
 * Appends transferred bytes to the output buffer, after reporting their count to the log.
 */
#include "Data/Serialize/Converter.h"

namespace Serialize {

void Converter::convert(const void* bytes, std::size_t n) {
  m_log.setLog(static_cast<unsigned int>(n));
  if (n == 0 || bytes == nullptr) return;
  const auto* p = static_cast<const signed char*>(bytes);
  m_bytes.insert(m_bytes.end(), p, p + n);
}

}  // namespace Serialize
