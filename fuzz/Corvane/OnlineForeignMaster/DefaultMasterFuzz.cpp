#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "Corvane/OnlineForeignMaster/DefaultMaster.h"
#include "ParamFolder.h"

// The input is the set of default master files: the first byte says how many (1-3), the rest
// is cut into that many equal parts, default_00.bin onwards.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const bool folder = [] {
    return ::mkdir((fuzzing::paramRoot() + "/Param/OnlineForeignMaster").c_str(), 0700) == 0;
  }();
  (void)folder;
  const std::size_t files = 1 + data[0] % 3;
  const std::size_t part = (size - 1) / files;
  std::unique_ptr<fuzzing::ParamInput> inputs[3];
  for (std::size_t i = 0; i < files; ++i) {
    const std::string name = "OnlineForeignMaster/default_0" + std::to_string(i) + ".bin";
    inputs[i] = std::make_unique<fuzzing::ParamInput>(name.c_str(), data + 1 + i * part, part);
  }
  const std::unique_ptr<Corvane::OnlineForeignMaster::DefaultMaster> set =
      Corvane::OnlineForeignMaster::DefaultMaster::create();
  if (set->profiles().size() > files) __builtin_trap();
  return 0;
}
