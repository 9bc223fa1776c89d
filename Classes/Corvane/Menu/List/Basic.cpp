/*
 * Builds and runs a menu list. create makes the rows and packs them into group nodes inside the
 * view; setup must follow, as it wires each row so that its taps come back as select and decide
 * requests carrying the row's index. m_items holds the created rows, while m_itemNum counts those
 * in use at its front, so filtering refills and hides rows instead of recreating them. m_select
 * keeps the selected indices, oldest first, and supplies both decide callbacks.
 */
#include "Corvane/Menu/List/Basic.h"

#include <algorithm>

#include "Base/Exception.h"
#include "Corvane/Menu/Choice/Item/LibraryTwoTap.h"
#include "Corvane/Menu/Choice/Item/TwoTap.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Menu {
namespace List {

// The constructor is protected, so make_shared cannot be used here.
std::shared_ptr<Basic> Basic::create(const Config& config) {
  std::shared_ptr<Basic> list(new Basic());
  if (!list->init(config)) return nullptr;
  return list;
}

// The callbacks are dropped first, so nothing released below can still report to the list's user.
Basic::~Basic() {
  m_itemCallback = nullptr;
  m_selectCallback = nullptr;
  m_decideMultiCallback = nullptr;
  m_decideSingleCallback = nullptr;
  m_select.clear();
  m_createItem = nullptr;
  // The rows go first, while their nodes still carry their listeners.
  m_items.clear();
  m_groups.clear();
  m_view.reset();
}

bool Basic::init(const Config& config) {
  VOP_THROW_IF(!config.createItem);
  m_itemNum = config.itemNum;
  m_columnNum = config.columnNum;
  m_rowNum = config.rowNum;
  m_createItem = config.createItem;
  // Needs m_itemNum, which the base getMaxSelect returns. init runs on the finished object, so a
  // RadioButton reserves one place here.
  m_select.reserve(getMaxSelect());
  if (config.isScroll) {
    m_view = View::Scroll::create(config.listViewNode);
    m_view->setCanceledCallback([this] { touchCanceled(); });
  } else {
    m_view = View::Basic::create(config.listViewNode, m_rowNum);
  }
  m_view->setSelectedCallback([this](Ui::TouchCallBackInfo* info) { response(info); });
  m_items.reserve(config.itemNum);
  m_groups.reserve(m_rowNum);
  for (uint32_t i = 0; i < config.itemNum; ++i) {
    m_items.push_back(m_createItem());
    addItemToView(m_items.back(), i);
  }
  m_view->refreshList();
  m_view->jumpToTop();
  initEnd();
  return true;
}

void Basic::wire(uint32_t i, const ItemCallback& initCallback) {
  const std::shared_ptr<Item::Basic>& row = m_items[i];
  // Runs before the row's setup, so whatever the callback changes on the row is already in place
  // when onSetup uses it.
  if (initCallback) initCallback(ItemCallbackInfo{row, i});
  row->setup();
  // The index is captured for good: a row keeps its place in m_items, and filtering changes only
  // what it shows. select is virtual, so taps also follow RadioButton's rule.
  row->setCallbackOnSelectRequest([this, i](bool on) { select(i, on); });
  row->setCallbackOnDecideRequest([this] { decide(); });
  // Decides the list's current selection, which need not be the row whose button was tapped; with
  // nothing selected it has no effect.
  auto decideTap = [this](const Menu::Button::CallbackInfo&) { decide(); };
  if (auto* twoTap = dynamic_cast<Choice::Item::TwoTap*>(row.get())) {
    for (int b = 0; b < Choice::Item::TwoTap::kBtnNum; ++b) {
      twoTap->setCallbackTap(static_cast<Choice::Item::TwoTap::eBTN>(b), decideTap);
    }
  } else if (auto* library = dynamic_cast<Choice::Item::LibraryTwoTap*>(row.get())) {
    library->setCallbackTap(decideTap);
  }
  setItemParam(i);
  row->setListenerCheckExtend([this](tovix2d::Touch& touch) { return m_view->touchInViewArea(touch); });
}

void Basic::setup(const ItemCallback& itemCallback, const ItemCallback& initCallback) {
  m_itemCallback = itemCallback;
  for (uint32_t i = 0; i < m_items.size(); ++i) wire(i, initCallback);
}

// A given callback replaces the stored one for this call only; an empty one falls back to the
// stored one. An index past the rows is ignored.
void Basic::setItemParam(uint32_t index, const std::optional<ItemCallback>& fn) {
  if (index >= m_items.size()) return;
  const ItemCallbackInfo info{m_items[index], index};
  if (fn && *fn) {
    (*fn)(info);
  } else if (m_itemCallback) {
    m_itemCallback(info);
  }
}

void Basic::setItemParam(uint32_t column, uint32_t row, const std::optional<ItemCallback>& fn) {
  setItemParam(getIndex(column, row), fn);
}

void Basic::setItemParam(const std::optional<ItemCallback>& fn, bool activeOnly) {
  const uint32_t end = activeOnly ? m_itemNum : static_cast<uint32_t>(m_items.size());
  for (uint32_t i = 0; i < end; ++i) setItemParam(i, fn);
}

void Basic::setItemParamAll(const ItemCallback& fn) {
  for (uint32_t i = 0; i < m_itemNum; ++i) setItemParam(i, fn ? std::optional<ItemCallback>(fn) : std::nullopt);
}

bool Basic::isSelected(uint32_t index) const {
  return std::find(m_select.begin(), m_select.end(), index) != m_select.end();
}

// Acts only on a real change, so no index enters m_select twice and the callback is not called for
// a repeated state. m_select and the row are updated first, so the callback already sees the new
// selection.
void Basic::select(uint32_t index, bool on) {
  if (index >= m_items.size()) return;
  if (isSelected(index) == on) return;
  if (on) {
    m_select.push_back(index);
  } else {
    m_select.erase(std::find(m_select.begin(), m_select.end(), index));
  }
  m_items[index]->select(on);
  if (m_selectCallback) m_selectCallback(SelectCallbackInfo{index, on});
}

void Basic::unselectAll() {
  const std::size_t n = m_select.size();
  // Each pass removes the front entry, so the front is read afresh. The count taken beforehand
  // ends the loop even if a select callback selects rows again.
  for (std::size_t i = 0; i < n && !m_select.empty(); ++i) Basic::select(m_select.front(), false);
}

void Basic::selectAll(bool on) {
  if (!on) {
    unselectAll();
    return;
  }
  // Goes through the virtual select, so a RadioButton ends with only the last active row selected:
  // with three active rows, index 2.
  for (uint32_t i = 0; i < m_itemNum; ++i) select(i, true);
}

void Basic::decide() {
  if (m_select.empty()) return;
  if (m_decideMultiCallback) m_decideMultiCallback(DecideMultiCallbackInfo{m_select, getMaxSelect()});
  // Checked again because the multi callback may have cleared the selection, and front on an empty
  // vector is undefined.
  if (m_decideSingleCallback && !m_select.empty()) m_decideSingleCallback(DecideSingleCallbackInfo{m_select.front()});
}

std::optional<uint32_t> Basic::getFirstSelectIndex() const {
  if (m_select.empty()) return std::nullopt;
  return m_select.front();
}

void Basic::setEnable(bool on) { m_view->enable(on); }

void Basic::setEnableItemAll(bool on, bool inputOnly) {
  m_view->enable(on);
  for (const auto& row : m_items) row->setEnable(on, inputOnly);
}

void Basic::setVisibleItemAll(bool on) {
  for (const auto& row : m_items) row->setVisible(on);
}

void Basic::setPause(bool on) {
  for (const auto& row : m_items) row->setPause(on);
}

void Basic::setPauseFlag(bool on) {
  for (const auto& row : m_items) row->setPauseFlag(on);
}

void Basic::touchCanceled() {
  for (const auto& row : m_items) row->canceled();
}

void Basic::jump() { m_view->jumpToTop(); }

void Basic::jump(uint32_t index) {
  if (index < m_items.size()) m_view->jumpToItem(static_cast<int32_t>(index));
}

void Basic::removeItemToView() {
  // Without clean-up: the engine's clean-up also drops the touch listeners of the rows, which
  // are shown again after filtering.
  for (const auto& group : m_groups) {
    group->removeFromParentAndCleanup(false);
    group->removeAllChildrenWithCleanup(false);
  }
  m_view->removeAllListItems();
}

void Basic::filtering(uint32_t count) {
  m_itemNum = count;
  // Copied because unselectAll empties m_select, and the rows that were selected still need their
  // markers reset afterwards.
  const std::vector<uint32_t> selected = m_select;
  unselectAll();
  for (uint32_t i : selected) m_items[i]->resetSelectVisible();
  // Every row leaves its group before the loop adds the active ones back; a node that still has a
  // parent cannot be added to another.
  removeItemToView();
  for (uint32_t i = 0; i < m_items.size(); ++i) {
    m_items[i]->setVisible(i < count);
    if (i >= count) continue;
    if (m_itemCallback) m_itemCallback(ItemCallbackInfo{m_items[i], i});
    addItemToView(m_items[i], i);
  }
  m_view->refreshList();
  if (!keepScrollOnFilter) m_view->jumpToTop();
}

void Basic::addItemToView(const std::shared_ptr<Item::Basic>& row, uint32_t index) {
  const uint32_t g = getGroupIndex(index);
  const tovix2d::Size size = row->getSize();
  // Groups are created on demand and kept in m_groups, so later filtering reuses them.
  while (m_groups.size() <= g) {
    tovix2d::RefPtr<tovix2d::Node> group(tovix2d::Node::create());
    group->setContentSize(tovix2d::Size(size.width * static_cast<float>(m_columnNum), size.height));
    group->setAnchorPoint(tovix2d::Vec2(0.5f, 0.5f));
    m_groups.push_back(group);
  }
  tovix2d::Node* group = m_groups[g].get();
  // removeItemToView leaves the groups without a parent. The first row to come back puts its group
  // into the view again, and groups that get no row stay out.
  if (group->getParent() == nullptr) m_view->addListItem(group, true);
  group->addChild(row->getTopNode());
  setItemPosition(*row, group, index);
}

void Basic::setItemPosition(Item::Basic& row, tovix2d::Node* /*node*/, uint32_t index) const {
  const tovix2d::Size size = row.getSize();
  // With three columns, index 7 lies in group 2, column 1, and its centre is 1.5 row widths from
  // the group's left edge.
  const uint32_t column = m_columnNum == 0 ? 0 : index % m_columnNum;
  // The row fills its cell of the group, whether its anchor is its corner or its centre.
  const tovix2d::Vec2 centre(size.width * (static_cast<float>(column) + 0.5f), size.height * 0.5f);
  if (tovix2d::Node* root = row.getRootNode()) Tovix2dEx::setCentrePosition(*root, centre);
}

void Basic::expansionList(uint32_t count, const ItemCallback& initCallback) {
  if (count <= m_items.size()) return;
  const auto first = static_cast<uint32_t>(m_items.size());
  m_items.reserve(count);
  // Rounds up so that a partly filled last group counts: 7 rows in three columns give 2 + 1 = 3.
  m_rowNum = m_columnNum == 0 ? 0 : count / m_columnNum + (count % m_columnNum != 0 ? 1 : 0);
  m_groups.reserve(m_rowNum);
  for (uint32_t i = first; i < count; ++i) {
    m_items.push_back(m_createItem());
    addItemToView(m_items.back(), i);
  }
  m_view->refreshList();
  m_view->jumpToTop();
  initEnd();
  // The older rows keep their indices and callbacks, so wiring starts at the first new row.
  for (uint32_t i = first; i < count; ++i) wire(i, initCallback);
}

void Basic::response(Ui::TouchCallBackInfo* info) {
  if (info != nullptr && info->kind == 3) unselectAll();
}

std::shared_ptr<RadioButton> RadioButton::create(const Config& config) {
  std::shared_ptr<RadioButton> list(new RadioButton());
  if (!list->init(config)) return nullptr;
  return list;
}

void RadioButton::select(uint32_t index, bool on) {
  // An index past the rows is ignored, and so keeps the selection.
  if (index >= getItems().size()) return;
  // Selecting the row that is already selected also passes through here, so it is reported as
  // unselected and then as selected again.
  if (on) unselectAll();
  Basic::select(index, on);
}

}  // namespace List
}  // namespace Menu
}  // namespace Corvane
