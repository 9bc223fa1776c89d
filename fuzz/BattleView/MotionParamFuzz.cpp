// The motion parameter archive reader on arbitrary bytes: the input is the archive, and the
// members asked for are a few sample names plus one made of the input's last bytes. Every record read
// is whole (zero-filled where the member is short) and the queries on it stay in range.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "BattleView/BattleCharacterResManager.h"

namespace {
volatile unsigned sink = 0;

int lastFrame(const MOTPRM& r, unsigned short kind) {
  int last = 0;
  for (const MOTPRM_FRMPRM& c : r.frmprm) {
    if (c.kind == kind && c.frame > last) last = c.frame;
  }
  return last;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::vector<std::string> members = {"m012_wait.mp", "m012_attack.mp", "", "x"};
  const std::size_t tail = size < 24 ? size : 24;
  members.emplace_back(reinterpret_cast<const char*>(data + size - tail), tail);
  const std::vector<MOTPRM> block = BattleCharacterResManager::MotionBlockFromArchive(data, size, members);
  if (block.size() != members.size()) __builtin_trap();
  for (const MOTPRM& r : block) sink = sink + static_cast<unsigned>(lastFrame(r, 1)) + static_cast<unsigned>(r.attr);
  for (const std::string& m : members) sink = sink + static_cast<unsigned>(BattleCharacterResManager::MemberName(m, "m012").size());
  return 0;
}
