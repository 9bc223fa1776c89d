#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Corvane/Menu/List/Item/Basic.h"
#include "Corvane/Menu/List/View/Base.h"
#include "Corvane/Ui/TouchCallBackInfo.h"
#include "tovix2d/2d/Node.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace List {

struct ItemCallbackInfo {
  std::shared_ptr<Item::Basic> item;
  uint32_t index = 0;
};

struct SelectCallbackInfo {
  uint32_t index = 0;
  bool isSelect = false;
};

struct DecideMultiCallbackInfo {
  // Oldest selection first.
  const std::vector<uint32_t>& selectIndices;
  uint32_t maxSelect = 0;
};

struct DecideSingleCallbackInfo {
  uint32_t index = 0;
};

// The controller behind every menu list: it creates a fixed number of rows, places them in row
// groups of a fixed number of columns inside a view, keeps the selection in the order it was
// made and reports filling, selection and decision.
class Basic {
public:
  using ItemCallback = std::function<void(const ItemCallbackInfo&)>;
  using SelectCallback = std::function<void(const SelectCallbackInfo&)>;
  using DecideMultiCallback = std::function<void(const DecideMultiCallbackInfo&)>;
  using DecideSingleCallback = std::function<void(const DecideSingleCallbackInfo&)>;

  struct Config {
    tovix2d::Node* listViewNode = nullptr;
    uint32_t itemNum = 0;
    uint32_t columnNum = 1;
    uint32_t rowNum = 0;
    // Required.
    std::function<std::shared_ptr<Item::Basic>()> createItem;
    bool isScroll = false;
  };

  static std::shared_ptr<Basic> create(const Config& config);
  virtual ~Basic();

  virtual void select(uint32_t index, bool on);
  virtual uint32_t getMaxSelect() const { return m_itemNum; }
  virtual void initEnd() {}

  bool init(const Config& config);
  void setup(const ItemCallback& itemCallback, const ItemCallback& initCallback);
  void setCallbackOnItemParamChange(ItemCallback fn) { m_itemCallback = std::move(fn); }
  void setCallbackOnSelect(SelectCallback fn) { m_selectCallback = std::move(fn); }
  void setCallbackOnDecideMulti(DecideMultiCallback fn) { m_decideMultiCallback = std::move(fn); }
  void setCallbackOnDecideSingle(DecideSingleCallback fn) { m_decideSingleCallback = std::move(fn); }

  void setItemParam(uint32_t index, const std::optional<ItemCallback>& fn = std::nullopt);
  void setItemParam(uint32_t column, uint32_t row, const std::optional<ItemCallback>& fn);
  void setItemParam(const std::optional<ItemCallback>& fn, bool activeOnly);
  void setItemParamAll(const ItemCallback& fn);

  uint32_t getIndex(uint32_t column, uint32_t row) const { return row * m_columnNum + column; }
  uint32_t getGroupIndex(uint32_t index) const { return m_columnNum == 0 ? 0 : index / m_columnNum; }
  bool isInvalidIndex(const std::optional<uint32_t>& index) const { return !index || *index >= m_items.size(); }

  void selectAll(bool on);
  void unselectAll();
  void decide();
  std::optional<uint32_t> getFirstSelectIndex() const;
  const std::vector<uint32_t>& getSelectIndices() const { return m_select; }

  void setEnable(bool on);
  void setEnableItemAll(bool on, bool inputOnly);
  void setVisibleItemAll(bool on);
  void setPause(bool on);
  void setPauseFlag(bool on);
  void touchCanceled();

  void jump();
  void jump(uint32_t index);
  int32_t getDispTopItemIndex() const { return m_view->getTopItemIndex(); }

  // The caller has rearranged what the first `count` indices show.
  void filtering(uint32_t count);
  void setMaxItem(uint32_t count) { m_itemNum = count; }
  uint32_t getActiveNum() const { return m_itemNum; }
  void removeItemToView();
  void addItemToView(const std::shared_ptr<Item::Basic>& row, uint32_t index);
  // Grows the list to `count` rows; only the new rows get the init callback.
  void expansionList(uint32_t count, const ItemCallback& initCallback);
  void setItemPosition(Item::Basic& row, tovix2d::Node* node, uint32_t index) const;
  void response(Ui::TouchCallBackInfo* info);

  const std::vector<std::shared_ptr<Item::Basic>>& getItems() const { return m_items; }
  View::Base& getView() const { return *m_view; }
  uint32_t getRowNum() const { return m_rowNum; }

  // Filtering keeps the scroll position instead of returning to the top.
  bool keepScrollOnFilter = false;

protected:
  Basic() = default;

private:
  void wire(uint32_t index, const ItemCallback& initCallback);
  bool isSelected(uint32_t index) const;

  std::vector<std::shared_ptr<Item::Basic>> m_items;
  std::unique_ptr<View::Base> m_view;
  std::vector<tovix2d::RefPtr<tovix2d::Node>> m_groups;
  uint32_t m_itemNum = 0;
  uint32_t m_columnNum = 1;
  uint32_t m_rowNum = 0;
  std::function<std::shared_ptr<Item::Basic>()> m_createItem;
  std::vector<uint32_t> m_select;
  ItemCallback m_itemCallback;
  SelectCallback m_selectCallback;
  DecideMultiCallback m_decideMultiCallback;
  DecideSingleCallback m_decideSingleCallback;
};

// At most one selected row; a change reports the old row's unselection first.
class RadioButton : public Basic {
public:
  static std::shared_ptr<RadioButton> create(const Config& config);

  void select(uint32_t index, bool on) override;
  uint32_t getMaxSelect() const override { return 1; }

protected:
  RadioButton() = default;
};

}  // namespace List
}  // namespace Menu
}  // namespace Corvane
