#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Corvane/Menu/DescriptAndButton.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/TwoColumnList/Tab.h"
#include "GameData/StoreParam.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

class ItemMenuAdapterEx;

namespace Corvane {
namespace Menu {
namespace List {
class RadioButton;
}
namespace TwoColumnList {

struct SelectCallbackInfo {
  int32_t itemId;
  uint32_t index;
  int32_t listId;
  ItemMenuAdapterEx& adapter;
};

struct DecideCallbackInfo {
  int32_t itemId;
  uint32_t index;
};

struct CanUseItemCallbackInfo {
  ItemMenuAdapterEx& adapter;
  int32_t itemId;
};

struct SelectTabCallbackInfo {
  Tab::eIcon tab;
  ItemMenuAdapterEx& adapter;
};

// The belongings panel: category tabs over a two-column list, a sort button with its caption
// and a description with one button. An item adapter supplies the rows; the owner hears
// selection, decision and tab changes and answers whether an item can be used.
class TabbedList : public Tovix2dEx::CreatorHelper {
public:
  static constexpr const char* kSceneFile = "2D/scene/common/kz_win_2list_pnl.ccreator";

  struct Config {
    // Called once at initialisation; required.
    std::function<std::shared_ptr<ItemMenuAdapterEx>()> createAdapter;
    // The adapter's sort modes the sort button offers.
    std::array<bool, 4> sortKinds{};
    std::vector<Tab::eIcon> tabs;
    std::vector<Tab::eIcon> disabledTabs;
    // None: the first of `tabs`.
    Tab::eIcon initialTab = Tab::None;
    bool useDecideSe = false;
    Se::eID decideSe = static_cast<Se::eID>(-1);
    // A horizontal swipe moves to the neighbouring tab; the list scrolls.
    bool useSwipe = true;
  };

  using SelectCallback = std::function<void(const SelectCallbackInfo&)>;
  using DecideCallback = std::function<void(const DecideCallbackInfo&)>;
  using CanUseItemCallback = std::function<bool(const CanUseItemCallbackInfo&)>;
  using SelectTabCallback = std::function<void(const SelectTabCallbackInfo&)>;
  using RowQuery = std::function<bool(unsigned int, ItemMenuAdapterEx&)>;

  static tovix2d::RefPtr<TabbedList> create(Config config);
  static tovix2d::RefPtr<TabbedList> create(const InitializationParameter& parameter, Config config);
  static tovix2d::RefPtr<TabbedList> create(const InitializationParameter& parameter, Config config,
                                            unsigned int monsterUid);
  static tovix2d::RefPtr<TabbedList> create(const InitializationParameter& parameter, Config config,
                                            SHOP_ITEM_TYPE shopType);

  virtual void setEnable(bool on) = 0;
  virtual void setEnableItemAll(bool on, bool inputOnly) = 0;
  // After the owner used the decided item.
  virtual void refreshDecidedItem() = 0;
  virtual void refreshList() = 0;
  virtual void selectInitialTab() = 0;
  virtual void selectTab(Tab::eIcon tab) = 0;
  virtual void setCallbackOnSelect(SelectCallback fn) = 0;
  virtual void setCallbackOnDecide(DecideCallback fn) = 0;
  virtual void setCallbackOnDecideCannotUse(DecideCallback fn) = 0;
  virtual void setCallbackCanUseItem(CanUseItemCallback fn) = 0;
  virtual void setCallbackOnSelectTab(SelectTabCallback fn) = 0;
  virtual void setCallbackOnDeleteDescription(std::function<void()> fn) = 0;
  virtual void setCallbackCanShowDescription(RowQuery fn) = 0;
  virtual void setCallbackCanDecide(RowQuery fn) = 0;
  virtual void setCallbackOnUnselect(std::function<void(ItemMenuAdapterEx&)> fn) = 0;
  virtual void updateSortCategory() = 0;
  virtual void refreshItemState() = 0;
  virtual void updateDescription(int itemId) = 0;
  virtual void showDescription(const std::string& text) = 0;
  virtual void hideDescription() = 0;
  virtual void setDescriptionButtonName(DescriptAndButton::eButton button) = 0;
  virtual void setDescriptionButtonActive(bool on) = 0;
  virtual void setDescriptionButtonVisible(bool on) = 0;
  virtual void setKeepScrollOnFilter(bool on) = 0;
  virtual void setMiniPlateSprite(int miniPlate) = 0;
  // An index beyond the rows raises the out-of-range error.
  virtual void updateItem(unsigned int index) = 0;
  virtual ItemMenuAdapterEx& getAdapter() const = 0;
  virtual void setNoItemText(const std::string& text) = 0;

  virtual List::RadioButton& getList() const = 0;
  virtual Tab::eIcon getCurrentTab() const = 0;
  virtual DescriptAndButton& getDescription() const = 0;

protected:
  TabbedList() = default;
};

}  // namespace TwoColumnList
}  // namespace Menu
}  // namespace Corvane
