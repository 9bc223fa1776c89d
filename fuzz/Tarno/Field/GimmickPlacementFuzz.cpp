// The gimmick placement list over arbitrary locator names: each input is split into names at
// newlines and read as a map's locators (decay level from the first byte).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GameData/RecordAccess.h"
#include "Graphics/NullModel.h"
#include "Tarno/Field/FieldGimmickGenerator.h"
#include "Tarno/Field/FieldObjectManager.h"
#include "tovix2d/3d/Bundle3DData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The remainder keeps the level within 0 to 5: a first byte of 14 gives 2.
  SynGame_SetDizavDecayLevel(data[0] % 6);
  std::vector<std::unique_ptr<tovix2d::NodeData>> nodes;
  std::string name;
  // Going one step past the last byte closes the final name without a newline, and testing i ==
  // size first keeps data[size] unread. After the level byte, "a\nb" gives the names "a" and "b",
  // while "a\n" gives "a" and an empty name. Names beyond 256 are dropped.
  for (std::size_t i = 1; i <= size && nodes.size() < 256; ++i) {
    if (i == size || data[i] == '\n') {
      auto n = std::make_unique<tovix2d::NodeData>();
      n->id = name;
      nodes.push_back(std::move(n));
      name.clear();
    } else {
      name.push_back(static_cast<char>(data[i]));
    }
  }
  // Only borrowed pointers go in here; the nodes vector keeps ownership and lives to the end of
  // the function.
  std::vector<const tovix2d::NodeData*> list;
  for (const auto& n : nodes) list.push_back(n.get());
  NullModel locators;
  locators.PushBackFromNodes(list);
  FieldObjectManager objects;
  FieldGimmickGenerator gen;
  gen.links().objects = &objects;
  gen.MakeGimmickList(locators);
  volatile unsigned sink = 0;
  for (const FieldGimmickGenerator::ObjectPosInfo& p : gen.GetPlacements()) {
    sink = sink + static_cast<unsigned>(p.number) + static_cast<unsigned>(p.definition);
    if (auto g = gen.CreateEx(p.name)) sink = sink + static_cast<unsigned>(g->GetClassType());
    gen.LoadGimmickModel(p.definition, p.number);
    gen.DestroyGimmickObject(p.definition, p.number);
  }
  gen.Update();
  gen.ExitMap();
  // The level is set outside this function's objects, so it is put back to 0 before the next
  // input.
  SynGame_SetDizavDecayLevel(0);
  return 0;
}
