/*
 * Shows how the party's members fill the strip of four slots, by switching the visibility of
 * sprites that already exist in the scene. The overloads for records and for plate infos only
 * gather size classes and pass them to the overload for sizes. That one builds the set of sprite
 * names to show, then walks the tree once and hides each sprite whose name is not in it, so
 * nothing stays from an earlier call.
 */
#include "Corvane/Menu/MonsterSlot.h"

#include <array>
#include <cstdio>
#include <set>
#include <string>

#include "GameData/EnmyKind.h"
#include "GameData/MonsterInfo.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Sprite.h"

namespace Corvane {
namespace Menu {
namespace {

constexpr std::array<const char*, 4> kSizeWords = {"s", "m", "g", "t"};

std::string slotName(const char* format, int slot, const char* word) {
  char name[48];
  std::snprintf(name, sizeof(name), format, slot, word);
  return name;
}

class MonsterSlotImpl final : public MonsterSlot {
public:
  InitializationParameter initializationParameter() override { return "2D/scene/common/kz_window_member_slot.ccreator"; }

  void set(const std::vector<const MONSTER_INFO*>& members) override {
    std::vector<int> sizes;
    for (const MONSTER_INFO* m : members) {
      // A null member is left out and takes no slot. The cast turns a negative size such as -1
      // into 255, which the size overload then treats as damaged.
      if (m != nullptr) sizes.push_back(static_cast<uint8_t>(SynGame_GetMonsterDataSize(m->kind, &m->optional_feat)));
    }
    set(sizes);
  }

  void set(const std::vector<MonsterPlateInfo>& members) override {
    std::vector<int> sizes;
    for (const MonsterPlateInfo& info : members) {
      if (info.field != nullptr) sizes.push_back(info.slotSize());
    }
    set(sizes);
  }

  // A member of class s covers s + 1 slots, joined by s connectors. Sizes {1, 0} show
  // spr_slot_1_m, spr_slot_2_m and spr_slot_1_connect_m, then spr_slot_3_s; the "empty" sprites of
  // all four slots stay visible throughout.
  void set(const std::vector<int>& sizes) override {
    std::set<std::string> shown;
    for (int slot = 1; slot <= 4; ++slot) shown.insert(slotName("spr_slot_%d_%s", slot, "empty"));
    int p = 0;
    for (int s : sizes) {
      ++p;
      // No size word beyond 3: such a member (damaged data) marks no slot but still takes one.
      if (s < 0 || s > 3) continue;
      const char* word = kSizeWords[static_cast<std::size_t>(s)];
      for (int i = 0; i <= s; ++i) shown.insert(slotName("spr_slot_%d_%s", p + i, word));
      for (int i = 0; i < s; ++i) shown.insert(slotName("spr_slot_%d_connect_%s", p + i, word));
      p += s;
    }
    Tovix2dEx::foreachChild<tovix2d::Sprite>(nodeTree(), [&](tovix2d::Sprite& sprite) {
      sprite.setVisible(shown.count(sprite.getName()) != 0);
      return false;
    });
  }
};

}  // namespace

tovix2d::RefPtr<MonsterSlot> MonsterSlot::create() { return Tovix2dEx::createNode<MonsterSlotImpl, MonsterSlot>(); }

}  // namespace Menu
}  // namespace Corvane
