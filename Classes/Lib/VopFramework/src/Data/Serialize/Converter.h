#pragma once

#include <cstddef>
#include <vector>

#include "Data/Serialize/Log.h"

namespace Serialize {

// The writing side of a pass: collects the bytes and the dump of what was written.
class Converter {
public:
  Converter() = default;
  virtual ~Converter() = default;
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  virtual void convert(const void* bytes, std::size_t n);

  const std::vector<signed char>& bytes() const { return m_bytes; }
  Log& log() { return m_log; }
  const Log& log() const { return m_log; }

private:
  std::vector<signed char> m_bytes;
  Log m_log;
};

}  // namespace Serialize
