#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "GameData/WireLayouts.h"

namespace FuzzWire {

// Reads one record from the bytes and hands it to `inspect`; where it answers true, the full read
// must write back to exactly the bytes it consumed.
template <class T, class Inspect>
void readBack(const std::uint8_t* data, std::size_t size, Inspect inspect) {
  Serialize::Restorer restorer(data, size);
  Serialize::Processor reader(restorer);
  T record{};
  try {
    Serialize::process(reader, record);
  } catch (const std::out_of_range&) {
    return;
  }
  if (!inspect(record)) return;
  Serialize::Converter converter;
  Serialize::Processor writer(converter);
  Serialize::process(writer, record);
  if (converter.bytes().size() != restorer.position()) __builtin_trap();
  if (std::memcmp(converter.bytes().data(), data, restorer.position()) != 0) __builtin_trap();
}

template <class T>
void readBack(const std::uint8_t* data, std::size_t size) {
  readBack<T>(data, size, [](const T&) { return true; });
}

}  // namespace FuzzWire
