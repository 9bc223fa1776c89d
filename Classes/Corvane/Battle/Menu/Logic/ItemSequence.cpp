/*
 * Runs the item command in one or two steps: a choice in the item window, then, for an item whose
 * row has range 0, a touch on a plate. `onDecideItem` notes the item and its side and either
 * decides at once or moves to the target step; `decide` writes the result and finishes. The
 * window's rows and the plates are filtered by the same meat switch, read once per run. The window
 * is created in the first run and reused by later ones.
 */
#include "Corvane/Battle/Menu/Logic/ItemSequence.h"

#include "Battle/BtlItem.h"
#include "Battle/BtlMns.h"
#include "Battle/BtlSct.h"
#include "Corvane/Battle/Menu/Logic/Util.h"
#include "Corvane/Battle/Menu/Object/ItemList.h"
#include "Corvane/Battle/Menu/Object/Status.h"
#include "Corvane/Battle/Menu/Object/Tactics.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/Item.h"
#include "OldMenu/ItemMenuAdapter.h"

namespace Corvane {
namespace Battle {
namespace Menu {
namespace Logic {
namespace ItemSequence {
namespace {

using Object::Status;

// Bit of `item_flag` without which `canUse` refuses an item.
constexpr uint8_t kBattleUse = 0x02;

bool holdsMonster(const BTLMNS* m) { return m != nullptr && m->exist != 0 && m->info != nullptr; }

class Runner_Impl final : public Runner {
public:
  ~Runner_Impl() override {
    if (m_list) m_list->removeFromParent();
  }

  // An item with a nonzero range is judged without a monster. One with range 0 needs at least one
  // monster on its side that accepts it, so a single fitting monster in slot 2 keeps the row
  // usable.
  bool canUse(int32_t item) const override {
    const ITEMTBL_STRC* row = Item_GetItemInfo(item);
    if (row == nullptr || (row->item_flag & kBattleUse) == 0) return false;
    if (m_meatOff && Util::isMeat(item)) return false;
    if (row->range != 0) return ItemMenuAdapter::IsEnableItem(item, m_meatOff);
    const int side = sideOf(*row);
    for (int slot = 0; slot < 4; ++slot) {
      BTLMNS* m = BtlMns_GetBtlMns(side, slot);
      if (holdsMonster(m) && usableOn(item, m)) return true;
    }
    return false;
  }

protected:
  std::optional<Sequence> onStart() override {
    result().Reset();
    BtlItem_CleanData(false);
    // Meat is off for the whole run when scouting is not possible or the meat check for side 0
    // reports full.
    m_meatOff = !Util::checkScoutEnable() || BtlSct_CheckFullMeat(0);
    if (m_list) {
      m_list->resetList();
    } else {
      m_list = Object::ItemList::create();
      if (objects().menuRoot != nullptr) objects().menuRoot->addChild(m_list.get());
      m_list->setCanUseCallback([this](int32_t item) { return canUse(item); });
      m_list->setDecideCallback([this](int32_t item) { onDecideItem(item); });
      m_list->setup();
    }
    if (Status* status = objects().status.get()) status->setArrowsGray(true);
    return SelectItem;
  }

  void onFinish(bool /*decided*/) override {
    if (Status* status = objects().status.get()) status->setArrowsGray(false);
  }

  void onBegin(Sequence s) override {
    Status* status = objects().status.get();
    if (s == SelectItem) {
      m_item = 0;
      if (status != nullptr) status->setEnable(false, false);
      m_list->setVisible(true);
      m_list->enable(true);
      if (objects().listDark) objects().listDark->setVisible(true);
      // Back also finishes with true; the owner tells it from a choice by `result().decided`,
      // still false since `onStart`.
      setBackButtonCallbackFinish(true);
      return;
    }
    if (status != nullptr) status->setItemWaitAll(false);
    showSelectionDark(true);
    showHelp(Ui::Utils::message(1, 1, 23));
    if (status != nullptr) {
      const Status::eSide mine = m_side == 0 ? Status::Player : Status::Enemy;
      // The other side is switched off as a whole, which is why the callback below can ignore the
      // touched side.
      status->setCanSelect(mine == Status::Player ? Status::Enemy : Status::Player, false, true);
      for (int slot = 0; slot < 4; ++slot) {
        BTLMNS* m = BtlMns_GetBtlMns(m_side, slot);
        if (!holdsMonster(m)) continue;
        status->setCanSelect(mine, slot, usableOn(m_item, m), true);
      }
      status->setCallback([this](Status::eSide, int index) { decide(index); });
    }
    setBackButtonSequence(SelectItem);
  }

  void onEnd(Sequence s) override {
    if (s == SelectItemTarget) {
      showSelectionDark(false);
      showHelp(std::nullopt);
      if (Status* status = objects().status.get()) {
        status->setCanSelect(false, true);
        status->setCallback(nullptr);
      }
      m_list->returnSetup();
    } else {
      m_list->enable(false);
      m_list->setVisible(false);
      if (objects().listDark) objects().listDark->setVisible(false);
    }
    if (objects().backButton) objects().backButton->unregistTouchCallback();
  }

private:
  // Despite its name, `unused49` is read: nonzero puts the item's targets on side 1, zero on side
  // 0.
  static int sideOf(const ITEMTBL_STRC& row) { return row.unused49 != 0 ? 1 : 0; }

  bool usableOn(int32_t item, BTLMNS* m) const {
    return !(m_meatOff && Util::isMeat(item)) && ItemMenuAdapter::IsEnableItem(item, m, m_meatOff);
  }

  void onDecideItem(int32_t item) {
    const ITEMTBL_STRC* row = Item_GetItemInfo(item);
    if (row == nullptr) return;
    m_item = item;
    m_side = sideOf(*row);
    // No plate is asked for here: the item is decided with target 4. The result holds no side, so
    // its reader has to take that from the item.
    if (row->range != 0) {
      decide(4);
      return;
    }
    changeSequence(SelectItemTarget);
  }

  void decide(int target) {
    // Written before `finish`, which hands the result to the owner's callback.
    result() = Result{true, m_item, target};
    finish(true);
  }

  void showSelectionDark(bool shown) { Util::showSelectionDark(objects(), shown); }
  void showHelp(const std::optional<std::string>& text) { Util::showHelp(objects(), text); }

  tovix2d::RefPtr<Object::ItemList> m_list;
  int32_t m_item = 0;
  int32_t m_side = 0;
  bool m_meatOff = false;
};

}  // namespace

std::shared_ptr<Runner> Runner::create() { return std::make_shared<Runner_Impl>(); }

}  // namespace ItemSequence
}  // namespace Logic
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
