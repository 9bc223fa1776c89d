#pragma once

#include <cstddef>
#include <vector>

namespace Serialize {

// The reading side of a pass over its own copy of the input. Reading past the end throws
// std::out_of_range; the bytes copied before the end stay in the destination.
class Restorer {
public:
  Restorer(const void* bytes, std::size_t size);
  explicit Restorer(const std::vector<signed char>& bytes);
  virtual ~Restorer() = default;
  Restorer(const Restorer&) = delete;
  Restorer& operator=(const Restorer&) = delete;

  virtual void restore(void* destination, std::size_t n);

  std::size_t position() const { return m_position; }
  std::size_t remaining() const { return m_bytes.size() - m_position; }

private:
  std::vector<signed char> m_bytes;
  std::size_t m_position = 0;
};

}  // namespace Serialize
