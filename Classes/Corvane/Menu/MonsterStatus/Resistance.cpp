/*
 * Turns a monster's tolerances into a flat list of one-byte entries and shows that list twenty
 * rows at a time. makeList computes the list, calcPageMax gives its page count, and setup draws
 * one page from both. The object keeps no list of its own, so the caller holds it and passes it
 * again for each page. The rows are created once in the constructor and reused for every page.
 */
#include "Corvane/Menu/MonsterStatus/Resistance.h"

#include <cstdio>
#include <utility>

#include "Corvane/Ui/Utils.h"
#include "GameData/Feat.h"
#include "GameData/Toler.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Menu {
namespace MonsterStatus {

namespace {
constexpr int kAttributeNum = 30;
constexpr int kAbsorb = 6;
// Eight numbers per attribute keep levels 0 to 7 apart. The largest entry, attribute 30 at level
// 7, is 29 * 8 + 7 = 239 and fits the byte.
unsigned char entryOf(int attribute, int level) { return static_cast<unsigned char>((attribute - 1) * 8 + level); }
}  // namespace

bool isTolerLevelAbsorb(int attribute, int level) {
  return level == kAbsorb && ((attribute >= 1 && attribute <= 5) || (attribute >= 7 && attribute <= 11));
}

int createToleranceList(std::vector<unsigned char>& list, const MONSTER_INFO& info) {
  if (info.kind == 0) return -1;
  // The features come first because the tolerance calculation takes them as input.
  FEAT feat{};
  Feat_SetMasterFeature(info.kind, info.step, info.couple_plus, &info.optional_feat, &info.prm.equip_info, &info, &feat);
  TOLER_STRC toler{};
  Toler_SetMasterTolerance(info.kind, info.step, info.couple_plus, &info.prm.equip_info, &feat, &toler);
  std::vector<int> absorbing;
  // Each pass collects one level and walks the attributes in ascending order, which gives the list
  // its sorting without a sort step.
  for (int pass : {0, 2, 3, 4, 5, 6, 7}) {
    // Absorption sorts after every other level-6 entry, just before level 7.
    if (pass == 7) {
      for (int a : absorbing) list.push_back(entryOf(a, kAbsorb));
    }
    for (int a = 1; a <= kAttributeNum; ++a) {
      const int v = toler.grade[a];
      if (v == 1) continue;
      if (v == kAbsorb) {
        if (isTolerLevelAbsorb(a, v)) {
          // Held back here and appended at the start of pass 7.
          if (pass == kAbsorb) absorbing.push_back(a);
        } else if (pass == 5) {
          // Level 6 on an attribute that cannot absorb is listed as level 5, in the same pass as
          // the real fives so that attribute order holds: attribute 6 gives 5 * 8 + 5 = 45.
          list.push_back(entryOf(a, 5));
        }
      } else if (v == pass) {
        list.push_back(entryOf(a, v));
      }
    }
  }
  return static_cast<int>(list.size());
}

// m_root is cloned through m_resource, not the moved-from parameter; this relies on m_resource
// being declared before m_root.
Resistance::Resistance(std::shared_ptr<Resource> resource)
    : m_resource(std::move(resource)), m_root(Resource::cloneRoot(m_resource->resistanceWindow())) {
  for (int k = 1; k <= kRowNum; ++k) {
    char name[32];
    std::snprintf(name, sizeof(name), "node_list_resistance%02d", k);
    tovix2d::RefPtr<ListCharacteristic> row = ListCharacteristic::create();
    Tovix2dEx::child(*m_root, name).addChild(row.get());
    Tovix2dEx::adjustPosition(*row);
    row->setVisible(false);
    m_rows[static_cast<size_t>(k - 1)] = row;
  }
}

std::unique_ptr<Resistance> Resistance::create(std::shared_ptr<Resource> resource) {
  return std::unique_ptr<Resistance>(new Resistance(std::move(resource)));
}

std::vector<unsigned char> Resistance::makeList(const MONSTER_INFO& info) {
  std::vector<unsigned char> list;
  list.reserve(60);
  createToleranceList(list, info);
  return list;
}

// Rounds up: 20 entries make one page, 21 make two, and an empty list makes none.
int Resistance::calcPageMax(const std::vector<unsigned char>& list) {
  return static_cast<int>((list.size() + kRowNum - 1) / kRowNum);
}

void Resistance::setup(const std::vector<unsigned char>& list, int page, int pageMax) {
  for (int i = 0; i < kRowNum; ++i) {
    ListCharacteristic& row = *m_rows[static_cast<size_t>(i)];
    // Pages count from 0, so page 1 starts at entry 20. A negative page hides all rows through the
    // test below.
    const size_t index = static_cast<size_t>(kRowNum * page + i);
    if (page >= 0 && index < list.size()) {
      row.setTolerance(list[index]);
      row.setVisible(true);
    } else {
      row.setVisible(false);
    }
  }
  Ui::Utils::setLabelNum(Tovix2dEx::child(*m_root, "lab_page_number_right"), page + 1);
  Ui::Utils::setLabelNum(Tovix2dEx::child(*m_root, "lab_page_number_left"), pageMax);
}

}  // namespace MonsterStatus
}  // namespace Menu
}  // namespace Corvane
