#include "tovix2d/base/Data.h"

#include <cstdlib>
#include <cstring>

namespace tovix2d {

const Data Data::Null;

Data::Data(const Data& other) { copy(other.m_bytes, other.m_size); }

Data::Data(Data&& other) noexcept : m_bytes(other.m_bytes), m_size(other.m_size) {
  other.m_bytes = nullptr;
  other.m_size = 0;
}

Data& Data::operator=(const Data& other) {
  if (this != &other) copy(other.m_bytes, other.m_size);
  return *this;
}

Data& Data::operator=(Data&& other) noexcept {
  if (this != &other) {
    clear();
    m_bytes = other.m_bytes;
    m_size = other.m_size;
    other.m_bytes = nullptr;
    other.m_size = 0;
  }
  return *this;
}

Data::~Data() { clear(); }

bool Data::copy(const unsigned char* bytes, std::size_t size) {
  clear();
  if (bytes == nullptr || size == 0) return true;
  auto* block = static_cast<unsigned char*>(std::malloc(size));
  if (block == nullptr) return false;
  std::memcpy(block, bytes, size);
  m_bytes = block;
  m_size = size;
  return true;
}

void Data::fastSet(unsigned char* bytes, std::size_t size) {
  clear();
  m_bytes = bytes;
  m_size = bytes ? size : 0;
}

unsigned char* Data::takeBuffer(std::size_t* size) {
  unsigned char* block = m_bytes;
  if (size) *size = m_size;
  m_bytes = nullptr;
  m_size = 0;
  return block;
}

void Data::clear() {
  std::free(m_bytes);
  m_bytes = nullptr;
  m_size = 0;
}

}  // namespace tovix2d
