/*
 * Turns a camera resource id into a folder name, and a monster's size into such an id. Names from
 * id 3 up come from one static list that names() fills from the arrangement table, so IsValid
 * depends on that table too, while ResName answers a fixed id without touching it.
 */
#include "BattleView/BattleCameraResID.h"

#include <vector>

#include "BattleView/BattleMap.h"
#include "GameData/EnmyKind.h"
#include "GameData/ParamFile.h"

namespace {

const char* const kFixed[BattleCameraResID::kFixedNum] = {"bc_a", "bc_b", "bc_common"};

struct Names {
  bool read = false;
  std::vector<std::string> list;
};

// The flag is set before the read, so a missing table leaves an empty list that is not tried again
// until ReloadNames clears the flag.
Names& names() {
  static Names n;
  if (!n.read) {
    n.read = true;
    n.list.clear();
    const Main::FileRPtr file = ParamFile::ReadWhole(u"rom:/data/Param/BtlPosGTbl.bin");
    const unsigned char* bytes = ParamFile::Bytes(file.get());
    for (const BattleMap::Arrangement& a : BattleMap::ParseArrangements(bytes, bytes != nullptr ? file->FileSize() : 0)) {
      n.list.emplace_back(a.name);
    }
  }
  return n;
}

}  // namespace

std::string BattleCameraResID::ResName(int id) {
  if (id >= 0 && id < kFixedNum) return kFixed[id];
  const std::vector<std::string>& list = names().list;
  if (id < kFixedNum || static_cast<std::size_t>(id - kFixedNum) >= list.size()) return std::string();
  return list[static_cast<std::size_t>(id - kFixedNum)];
}

bool BattleCameraResID::IsValid(int id) {
  return id >= 0 && static_cast<std::size_t>(id) < kFixedNum + names().list.size();
}

// Sizes 2 and 3 take the arrangement's own set: large number 4 gives id 7.
int BattleCameraResID::KindToResId(int kind, const OPTIONAL_FEAT* traits, const CUSTOMMONSTER_PARAM* custom) {
  switch (SynGame_GetMonsterDataSize(kind, traits)) {
    case 1:
      return 1;
    case 2:
    case 3:
      return LargeResId(EnmyKind_GetLargeNo(kind, traits, custom));
    default:
      return 0;
  }
}

void BattleCameraResID::ReloadNames() { names().read = false; }
