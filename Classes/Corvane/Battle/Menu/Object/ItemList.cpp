/*
 * Adapts the shared two-column item window to battle. listConfig names the tabs, the sort kinds
 * and the adapter type; when a tab is selected, selectTabCallback turns it into one of that
 * adapter's filter types. Whether a row is usable and what choosing it does are passed on to two
 * functions set by the owner.
 */
#include "Corvane/Battle/Menu/Object/ItemList.h"

#include <memory>
#include <string>
#include <utility>

#include "Base/Exception.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Ui/Utils.h"
#include "OldMenu/ItemMenuAdapter.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Battle {
namespace Menu {
namespace Object {
namespace {

namespace TwoColumnList = Corvane::Menu::TwoColumnList;
using TwoColumnList::Tab;

class ItemListImpl final : public ItemList {
public:
  void setCanUseCallback(std::function<bool(int32_t)> canUse) override { m_canUse = std::move(canUse); }
  void setDecideCallback(std::function<void(int32_t)> onDecide) override { m_onDecide = std::move(onDecide); }

  std::string titleName() const override { return Ui::Utils::message(4, 38, 0); }
  int captionKind() const override { return 1; }
  bool useCloseButton() const override { return false; }

  void decideCallback(const TwoColumnList::DecideCallbackInfo& info) override {
    // Returns before the sound too, so a choice nobody handles stays silent.
    if (!m_onDecide) return;
    m_onDecide(info.itemId);
    Corvane::Menu::Se::playDecide();
  }

  bool canUseItemCallback(const TwoColumnList::CanUseItemCallbackInfo& info) const override {
    return m_canUse ? m_canUse(info.itemId) : false;
  }

  void selectTabCallback(const TwoColumnList::SelectTabCallbackInfo& info) override {
    // The cast relies on listConfig, whose createAdapter makes this very type; change the two
    // together.
    auto& adapter = refOfThrow(dynamic_cast<BattleItemMenuAdapter*>(&info.adapter),
                               "dynamic_cast<BattleItemMenuAdapter*>(&info.m_item_menu_adapter)",
                               "Battle/Menu/Object/ItemList", __LINE__, "selectTabCallback");
    // The adapter's filters 3 and 4 are crossed against the tabs.
    switch (info.tab) {
      case Tab::ItemAll: adapter.setType(0); break;
      case Tab::ItemRecovery: adapter.setType(1); break;
      case Tab::ItemField: adapter.setType(2); break;
      case Tab::ItemBattle: adapter.setType(4); break;
      case Tab::ItemMeat: adapter.setType(3); break;
      // Filter 5 belongs to no tab here, so the numbers skip it.
      case Tab::ItemOther: adapter.setType(6); break;
      // Any other tab, such as the None that listConfig starts with, leaves the adapter's filter
      // as it was.
      default: break;
    }
  }

  TwoColumnList::TabbedList::Config& listConfig(TwoColumnList::TabbedList::Config& config) override {
    // Makes a new adapter on each call, so lists do not share one filter.
    config.createAdapter = [] { return std::make_shared<BattleItemMenuAdapter>(); };
    config.sortKinds = {true, true, false, false};
    config.tabs = {Tab::ItemAll, Tab::ItemRecovery, Tab::ItemField, Tab::ItemBattle, Tab::ItemMeat, Tab::ItemOther};
    config.useSwipe = true;
    config.initialTab = Tab::None;
    return config;
  }

private:
  std::function<bool(int32_t)> m_canUse;
  std::function<void(int32_t)> m_onDecide;
};

}  // namespace

tovix2d::RefPtr<ItemList> ItemList::create() { return Tovix2dEx::createNode<ItemListImpl, ItemList>(); }

}  // namespace Object
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
