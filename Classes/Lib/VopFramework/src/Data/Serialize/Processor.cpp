/*
 * Moves single values between memory and a byte stream, in one direction per object. The execute
 * overloads go through transfer, which encodes the value and then either hands the bytes to the
 * converter or lets the restorer overwrite them and decodes the result. Errors from the restorer
 * pass on to the caller.
 */
#include "Data/Serialize/Processor.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "Data/Serialize/Converter.h"
#include "Data/Serialize/Restorer.h"

namespace Serialize {

namespace {

// There is no general definition, so a type of another width fails to compile.
template <std::size_t N>
struct UnsignedOf;
template <>
struct UnsignedOf<1> { using type = std::uint8_t; };
template <>
struct UnsignedOf<2> { using type = std::uint16_t; };
template <>
struct UnsignedOf<4> { using type = std::uint32_t; };
template <>
struct UnsignedOf<8> { using type = std::uint64_t; };

template <class T>
void encode(const T& value, unsigned char (&out)[sizeof(T)]) {
  typename UnsignedOf<sizeof(T)>::type u;
  std::memcpy(&u, &value, sizeof u);
  // Shifts fix the order whatever the host's byte order: 0x01020304 becomes 04 03 02 01.
  for (std::size_t i = 0; i < sizeof(T); ++i) out[i] = static_cast<unsigned char>(u >> (8 * i));
}

template <class T>
void decode(const unsigned char (&in)[sizeof(T)], T& value) {
  using U = typename UnsignedOf<sizeof(T)>::type;
  U u = 0;
  // Widening before the shift matters: a byte promoted to a 32-bit int cannot be shifted by 32 or
  // more.
  for (std::size_t i = 0; i < sizeof(T); ++i) u = static_cast<U>(u | static_cast<U>(static_cast<U>(in[i]) << (8 * i)));
  std::memcpy(&value, &u, sizeof u);
}

}  // namespace

template <class T>
void Processor::transfer(T& value) {
  unsigned char bytes[sizeof(T)];
  // Needed on reading too, because it preloads the old bytes. With 0x11223344 and only AA BB left
  // in the input, the value becomes 0x1122BBAA before the exception goes on.
  encode(value, bytes);
  if (m_converter) {
    m_converter->convert(bytes, sizeof bytes);
    return;
  }
  if (!m_restorer) return;
  try {
    m_restorer->restore(bytes, sizeof bytes);
  } catch (...) {
    // The bytes that were there stay in the value, as in a plain byte copy.
    decode(bytes, value);
    throw;
  }
  decode(bytes, value);
}

void Processor::execute(char& value) { transfer(value); }
void Processor::execute(signed char& value) { transfer(value); }
void Processor::execute(unsigned char& value) { transfer(value); }
void Processor::execute(short& value) { transfer(value); }
void Processor::execute(unsigned short& value) { transfer(value); }
void Processor::execute(int& value) { transfer(value); }
void Processor::execute(unsigned int& value) { transfer(value); }
// Takes sizeof(long) bytes, 4 or 8 depending on the platform.
void Processor::execute(long& value) { transfer(value); }
void Processor::execute(unsigned long& value) { transfer(value); }
void Processor::execute(float& value) { transfer(value); }
void Processor::execute(double& value) { transfer(value); }

void Processor::execute(bool& value) {
  // Through a byte copy: a bool whose byte is not 0 or 1 must not be loaded as a bool.
  unsigned char raw = 0;
  static_assert(sizeof(bool) == 1, "bool travels as one byte");
  std::memcpy(&raw, &value, 1);
  unsigned char byte = raw != 0 ? 1 : 0;
  transfer(byte);
  // A nonzero byte reads as true; a writing pass leaves the variable alone.
  if (m_restorer) value = byte != 0;
}

Log* Processor::log() const { return m_converter ? &m_converter->log() : nullptr; }

std::size_t Processor::remaining() const { return m_restorer ? m_restorer->remaining() : 0; }

}  // namespace Serialize
