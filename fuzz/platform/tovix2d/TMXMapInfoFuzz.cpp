#include <cstddef>
#include <cstdint>
#include <vector>

#include "tovix2d/2d/TMXMapInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<char> bytes(data, data + size);
  tovix2d::TMXMapInfo info;
  if (!info.parse(bytes.data(), bytes.size(), "maps/fuzz.tmx")) return 0;
  // Each layer of a readable map holds exactly its width times height tiles.
  for (const auto& layer : info.getLayers()) {
    const double cells = static_cast<double>(layer.layerSize.width) * layer.layerSize.height;
    if (cells != static_cast<double>(layer.tiles.size())) __builtin_trap();
  }
  return 0;
}
