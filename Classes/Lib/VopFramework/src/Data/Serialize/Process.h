#pragma once

// Serialize::process: writes or reads one value, record, array or vector through a
// processor. A record takes part by a member `void process(Serialize::Processor&)` (or an
// explicit specialisation of Serialize::process for its type).

#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "Data/Serialize/Converter.h"
#include "Data/Serialize/Log.h"
#include "Data/Serialize/Processor.h"
#include "Data/Serialize/Restorer.h"

namespace Serialize {

namespace Detail {

// The fewest bytes one element can take on the wire, so that a count read from outside can
// be held against the bytes that are left before anything is allocated.
template <class T, class = void>
struct MinWireSize {
  static constexpr std::size_t value = 1;  // a record: at least one transferred byte
};
template <class T>
struct MinWireSize<T, std::enable_if_t<std::is_arithmetic_v<T>>> {
  static constexpr std::size_t value = sizeof(T);
};
template <class T>
struct MinWireSize<T, std::enable_if_t<std::is_enum_v<T>>> {
  static constexpr std::size_t value = 4;
};
template <class T, std::size_t N>
struct MinWireSize<T[N], void> {
  static constexpr std::size_t value = N == 0 ? 1 : N * MinWireSize<T>::value;
};
template <class T, std::size_t N>
struct MinWireSize<std::array<T, N>, void> {
  static constexpr std::size_t value = N == 0 ? 1 : N * MinWireSize<T>::value;
};
template <class T, class A>
struct MinWireSize<std::vector<T, A>, void> {
  static constexpr std::size_t value = 4;
};

inline void pushArray(Processor& processor, int count) {
  if (Log* log = processor.log()) log->pushArray(count);
}
inline void popArray(Processor& processor) {
  if (Log* log = processor.log()) log->popArray();
}

}  // namespace Detail

template <class T>
void process(Processor& processor, T& value) {
  if constexpr (std::is_enum_v<T>) {
    std::int32_t v = static_cast<std::int32_t>(value);
    processor.execute(v);
    value = static_cast<T>(v);
  } else if constexpr (std::is_arithmetic_v<T>) {
    processor.execute(value);
  } else {
    value.process(processor);
  }
}

// count elements at values; no count on the wire.
template <class T>
void process(Processor& processor, T* values, int count) {
  Detail::pushArray(processor, count);
  for (int i = 0; i < count; ++i) process(processor, values[i]);
  Detail::popArray(processor);
}

template <class T, std::size_t N>
void process(Processor& processor, T (&values)[N]) {
  static_assert(N <= INT_MAX, "array too long for the wire");
  process(processor, &values[0], static_cast<int>(N));
}

template <class T, std::size_t N>
void process(Processor& processor, std::array<T, N>& values) {
  static_assert(N <= INT_MAX, "array too long for the wire");
  process(processor, values.data(), static_cast<int>(N));
}

// A 32-bit signed count, then the elements. On reading, a count that is negative or that the
// remaining bytes cannot hold throws std::out_of_range before the vector is resized.
template <class T, class A>
void process(Processor& processor, std::vector<T, A>& values) {
  if (!processor.isReading() && values.size() > static_cast<std::size_t>(INT32_MAX)) {
    throw std::length_error("Serialize::process: vector too long for the wire");
  }
  std::int32_t count = static_cast<std::int32_t>(values.size());
  processor.execute(count);
  if (processor.isReading()) {
    if (count < 0 || static_cast<std::size_t>(count) > processor.remaining() / Detail::MinWireSize<T>::value) {
      throw std::out_of_range("Serialize::process: vector count does not fit the input");
    }
    values.resize(static_cast<std::size_t>(count));
  }
  process(processor, values.data(), count);
}

}  // namespace Serialize
