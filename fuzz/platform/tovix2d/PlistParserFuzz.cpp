/*
 * Parses the input as a property list and walks the resulting value tree, reading each value as a
 * string, a number, an array and a map.
 */
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tovix2d/platform/PlistParser.h"

namespace {
std::size_t walk(const tovix2d::Value& v, int depth) {
  // Bounds this function's own recursion: values nested deeper than 2000 levels count as 0.
  if (depth > 2000) return 0;
  std::size_t n = v.asString().size() + static_cast<std::size_t>(v.asInt() & 1);
  for (const auto& e : v.asValueVector()) n += walk(e, depth + 1);
  for (const auto& e : v.asValueMap()) n += e.first.size() + walk(e.second, depth + 1);
  return n;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<char> bytes(data, data + size);
  tovix2d::Value root;
  if (!tovix2d::PlistParser::parse(bytes.data(), bytes.size(), root)) return 0;
  return static_cast<int>(walk(root, 0) & 0);
}
