#pragma once

#include <cstddef>
#include <cstdint>

namespace tovix2d {

// A block of bytes owned by the engine (allocated with the C allocator, so a taken block is
// freed with free()). An empty Data is "no data": a missing, unreadable or empty file.
class Data {
public:
  Data() = default;
  Data(const Data& other);
  Data(Data&& other) noexcept;
  Data& operator=(const Data& other);
  Data& operator=(Data&& other) noexcept;
  ~Data();

  unsigned char* getBytes() const { return m_bytes; }
  std::size_t getSize() const { return m_size; }
  bool isNull() const { return m_bytes == nullptr || m_size == 0; }

  // Copies size bytes; false (and empty) when they cannot be allocated.
  bool copy(const unsigned char* bytes, std::size_t size);
  // Takes over a block from malloc().
  void fastSet(unsigned char* bytes, std::size_t size);
  // Hands the block to the caller (who frees it) and leaves this empty.
  unsigned char* takeBuffer(std::size_t* size);
  void clear();

  static const Data Null;

private:
  unsigned char* m_bytes = nullptr;
  std::size_t m_size = 0;
};

}  // namespace tovix2d
