// The automatic breeding tables from "Param/AutoCoupling.xbb". First byte even: the rest is the
// archive file as it stands. Odd: the rest is cut into the eleven members of a sound archive,
// whose bytes then get the bit flip named by the last two bytes of the input.
#include <cstddef>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "../../ParamFolder.h"
#include "Corvane/Coupling/Menu/AutoCoupling/Machine.h"
#include "romgen/AutoCouplingWriter.h"

using Corvane::Coupling::Menu::AutoCoupling::Machine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  std::vector<unsigned char> file(data + 1, data + size);
  std::map<std::string, std::size_t> sizes;
  bool flipped = false;
  if ((data[0] & 1) != 0) {
    std::map<std::string, std::vector<unsigned char>> members;
    const std::size_t n = file.size();
    std::size_t at = 0, i = 0;
    for (const auto& entry : Machine::Mechanism::s_loaders) {
      const std::size_t end = n * ++i / Machine::Mechanism::s_loaders.size();
      members[entry.first].assign(file.begin() + static_cast<std::ptrdiff_t>(at), file.begin() + static_cast<std::ptrdiff_t>(end));
      sizes[entry.first] = end - at;
      at = end;
    }
    const unsigned flip = size >= 3 ? (data[size - 2] | (data[size - 1] << 8)) : 0xFFFFu;
    file = romgen::autoCouplingArchive(members);
    if (flip != 0xFFFFu && flip / 8 < file.size()) {
      file[flip / 8] ^= static_cast<unsigned char>(1u << (flip % 8));
      flipped = true;
    }
  }
  fuzzing::ParamInput input("AutoCoupling.xbb", file.data(), file.size());
  const Machine machine;
  const Machine::Mechanism& m = machine.mechanism();
  if (!sizes.empty() && !flipped) {
    // A sound archive gives every whole row of a member; bytes past the last one are ignored.
    const auto rows = [&](const char* name, std::size_t row) { return sizes[name] / row; };
    if (m.rankPoints().size() != rows("RankPoint.bin", 4) || m.levelPoints().size() != rows("LevelPoint.bin", 8) ||
        m.compensationMonsters().size() != rows("CompensationMonsters.bin", 12) ||
        m.lotteryEggTable().size() != rows("LotteryEgg.bin", 28) || m.prizeCrestTable().size() != rows("PrizeCrest.bin", 4)) {
      __builtin_trap();
    }
  }
  unsigned sum = 0;
  for (int v = -1; v < 260; v += 13) sum += static_cast<unsigned>(m.rankPoint(v) + m.levelPoint(v) + m.lotteryMonsterRank(v % 10, v * 40));
  for (int power : {0, 1, 300, 70000}) {
    try {
      sum += static_cast<unsigned>(m.lotteryItem(power).size() + m.lotteryMaterial(power).size() + m.lotteryCrest(power).size() +
                                   m.lotteryEgg(power, 8).size());
    } catch (const std::runtime_error&) {
      // a slot naming a group without prizes is a data error, reported as such
    }
  }
  volatile unsigned sink = sum;
  (void)sink;
  return 0;
}
