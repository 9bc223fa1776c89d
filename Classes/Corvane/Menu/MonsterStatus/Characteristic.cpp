/*
 * Lists a monster's traits and shows them twenty to a page. The static functions come first:
 * makeList or makeListLibrary collects the trait ids and calcPageMax counts the pages. The caller
 * keeps that list and passes it to setup with a page number, as the page object stores neither.
 * The rows are created once in the constructor, and setup only refills, shows or hides them.
 */
#include "Corvane/Menu/MonsterStatus/Characteristic.h"

#include <cstdio>
#include <utility>

#include "Battle/FeatTbl.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/Feat.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Menu {
namespace MonsterStatus {

namespace {

std::vector<int> filterTraits(const FEAT& feat, int count, size_t reserve) {
  std::vector<int> list;
  list.reserve(reserve);
  // The count is clamped to the array, so a negative one gives an empty list and one that is too
  // large cannot read past the end.
  const int n = std::min(std::max(count, 0), FEAT::kCount);
  for (int i = 0; i < n; ++i) {
    const int t = feat.id[i];
    if (!Feat_IsCongenitalFeat(t) && Feat_IsDuplicationFeat(t)) continue;
    list.push_back(t);
  }
  return list;
}

// The trait the encyclopedia puts in the new-trait slot of every kind.
constexpr uint16_t kLibraryNewFeat = 238;

}  // namespace

// The parameter is moved into m_resource, and m_root is then cloned through that member. This
// relies on m_resource being declared before m_root, since members are initialized in declaration
// order.
Characteristic::Characteristic(std::shared_ptr<Resource> resource)
    : m_resource(std::move(resource)), m_root(Resource::cloneRoot(m_resource->characteristicWindow())) {
  for (int k = 1; k <= kRowNum; ++k) {
    char name[32];
    std::snprintf(name, sizeof(name), "node_list_characteristic%02d", k);
    tovix2d::RefPtr<ListCharacteristic> row = ListCharacteristic::create();
    tovix2d::Node& slot = Tovix2dEx::child(*m_root, name);
    slot.addChild(row.get());
    Tovix2dEx::adjustPosition(*row);
    row->setVisible(false);
    m_rows[static_cast<size_t>(k - 1)] = row;
  }
}

std::unique_ptr<Characteristic> Characteristic::create(std::shared_ptr<Resource> resource) {
  return std::unique_ptr<Characteristic>(new Characteristic(std::move(resource)));
}

std::vector<int> Characteristic::makeList(const MONSTER_INFO& info, bool withoutEquipment) {
  FEAT feat{};
  const int n = Feat_SetMasterFeature(info.kind, info.step, info.couple_plus, &info.optional_feat,
                                      withoutEquipment ? nullptr : &info.prm.equip_info, &info, &feat);
  return filterTraits(feat, n, 60);
}

std::vector<int> Characteristic::makeListLibrary(const MONSTER_INFO& info) {
  // Works on a copy, because the new-trait slot is overwritten and the caller's record must stay
  // as it is.
  OPTIONAL_FEAT optional = info.optional_feat;
  optional.newFeat = kLibraryNewFeat;
  FEAT feat{};
  // Fixed values 1 and 100 replace the record's own step and couple_plus, so those two do not
  // affect the list.
  const int n = Feat_SetMasterFeature(info.kind, 1, 100, &optional, &info.prm.equip_info, &info, &feat);
  return filterTraits(feat, n, 20);
}

int Characteristic::calcPageMax(const std::vector<int>& list) {
  // Rounds up: 20 traits give 1 page, 21 give (21 + 19) / 20 = 2, and an empty list gives 0.
  return static_cast<int>((list.size() + kRowNum - 1) / kRowNum);
}

void Characteristic::setup(const std::vector<int>& list, int page, int pageMax) {
  for (int i = 0; i < kRowNum; ++i) {
    ListCharacteristic& row = *m_rows[static_cast<size_t>(i)];
    // Row 3 of page 1 shows entry 23. A negative page would wrap to a huge index here, so the page
    // itself is tested below and such a page hides all rows.
    const size_t index = static_cast<size_t>(kRowNum * page + i);
    if (page >= 0 && index < list.size()) {
      row.setCharacteristic(list[index], false);
      row.setVisible(true);
    } else {
      row.setVisible(false);
    }
  }
  // Pages count from 0 in the code but from 1 on screen.
  Ui::Utils::setLabelNum(Tovix2dEx::child(*m_root, "lab_page_number_right"), page + 1);
  Ui::Utils::setLabelNum(Tovix2dEx::child(*m_root, "lab_page_number_left"), pageMax);
}

}  // namespace MonsterStatus
}  // namespace Menu
}  // namespace Corvane
