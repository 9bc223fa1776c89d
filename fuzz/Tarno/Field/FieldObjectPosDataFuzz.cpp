// A placement member on arbitrary bytes, through every reader and the lookups the placers use.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Tarno/Field/FieldObjectPosData.h"

namespace {
// Volatile, so the store at the end must happen and the lookup results stay in use.
volatile unsigned sink = 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const FBXPosDataFormat::FILE_FORMAT m{data, size};
  FieldObjectPosData d;
  d.InitMap("AWA01");
  d.CreateMonsterPosDataList(&m);
  d.CreateMonsterPosDataList_Key(&m, 2);
  d.CreateMonsterJumpPosDataList(&m);
  d.CreateTeraPosDataList(&m);
  d.CreatePathPosDataList(&m);
  d.CreateItemPosDataList(&m, 3);
  d.CreatePlayerPosDataList(&m, "p_");
  d.CreatePlayerPosDataList_Key(&m, "pk");
  d.CreatePlayerPosDataList_Goal(&m);
  d.CreateDodozPosDataList(&m, "l_");
  d.CreateNormalForeignMasterPosDataList(&m, "a_");
  std::vector<int> out;
  // The three null lists share one vector, and only its size after the last call is counted.
  d.GetNullListRoute(&out, 1, nullptr);
  d.GetNullListArea(&out, -1, nullptr);
  d.GetItemNullListArea(&out, 3, 0, nullptr);
  int acc = static_cast<int>(out.size());
  // Starting at -1 gives each lookup a negative index too. Returned pointers are only compared
  // with nullptr and never read through, so a failed lookup just adds 0.
  for (int s = -1; s <= 10; ++s) {
    acc += d.GetAdjustPlayerNull_Key(s, 7) != nullptr;
    acc += d.GetQuestGoalNull(s, 7, 5) != nullptr;
    acc += d.GetAdjustPlayerNum(s);
  }
  for (int i = -1; i <= 100; ++i) acc += d.GetTeraNullData(i) != nullptr;
  sink = sink + acc;
  return 0;
}
