/*
 * Keeps a vector of signed ids in display order and drives a radio-button list widget from it.
 * Sorting puts the ids that match the current condition first, so filtering means showing a prefix
 * of that vector, and a row index is also an index into it. The sort and condition buttons change
 * the order or the condition, sort again and refill the rows. A decision goes the other way, from
 * row index to id, then to the owner's callback and the window. The widget is made once the scene
 * is there, so methods that may run earlier test m_list for null.
 */
#include "Corvane/Menu/LibraryListBase.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "Corvane/Field/Menu/Library/Helper.h"
#include "Corvane/Menu/Button/Utility.h"
#include "Corvane/Menu/Choice/Item/LibraryTwoTap.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Menu/WindowBase.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace Corvane {
namespace Menu {
namespace {

using Choice::Item::LibraryTwoTap;
constexpr int kAllBits = ~0;
constexpr const char* kTypeNodes[LibraryListBase::kTypeNum] = {
    "node_tab_skill", "node_tab_tokusei", "node_tab_tokugi", "node_tab_item", "node_tab_title"};
// Indexed by eOrder: text 17 belongs to order 1 and text 16 to order 2.
constexpr unsigned short kOrderTexts[LibraryListBase::kOrderNum] = {15, 17, 16};

}  // namespace

LibraryListBase::LibraryListBase(std::vector<int> ids, std::string title, bool stayOpen, WindowBase* window,
                                 bool checkBox)
    : m_window(window), m_ids(std::move(ids)), m_title(std::move(title)), m_stayOpen(stayOpen), m_checkBox(checkBox) {
  if (Field::Menu::Library::Helper::isLibraryAllFree()) {
    // With the whole library open, unfound ids lose their minus: -12 becomes 12, and its row is
    // enabled and can be decided like a found one.
    for (int& id : m_ids) id = std::abs(id);
  }
}

// The listeners' callbacks reach this list: they go with it.
LibraryListBase::~LibraryListBase() {
  for (auto& l : m_listeners) {
    if (l != nullptr) l->removeFromEventDispatcher();
  }
}

void LibraryListBase::initializeCallback() {
  // The header is made from its own scene and placed in the list's slot for it.
  if (tovix2d::Node* prefab = findChild("prefab_header")) {
    m_header = Header::create();
    prefab->addChild(m_header.get());
    m_header->setTitleName(m_title);
  }
  setSubTitle();
  tovix2d::Node& root = Tovix2dEx::child(nodeTree(), "node_root");
  for (int type = 0; type < kTypeNum; ++type) {
    if (tovix2d::Node* node = Tovix2dEx::findChild(root, kTypeNodes[type])) node->setVisible(type == conditionType());
  }

  List::Basic::Config config;
  config.listViewNode = &Tovix2dEx::child(nodeTree(), "node_list_view");
  // The widget is sized for every id, matching or not; updateItem() later narrows what is shown
  // through filtering().
  config.itemNum = static_cast<uint32_t>(m_ids.size());
  config.columnNum = 1;
  config.rowNum = static_cast<uint32_t>(m_ids.size());
  config.createItem = [] { return std::shared_ptr<List::Item::Basic>(LibraryTwoTap::create()); };
  config.isScroll = true;
  m_list = List::RadioButton::create(config);
  m_list->setup(setupCallback(), nullptr);
  m_list->setCallbackOnDecideSingle([this](const List::DecideSingleCallbackInfo& info) {
    if (reportDecision(static_cast<int>(info.index))) finishDecision();
  });

  tovix2d::Node& sort = Tovix2dEx::child(nodeTree(), "node_btn_sort");
  Tovix2dEx::child<tovix2d::Label>(sort, "lab_index");
  m_listeners.emplace_back(
      Button::Utility::createAndAddEventListener(sort, [this](tovix2d::Node&) { sortButtonTapped(); }));
  for (int i = 0; i < conditionNum(); ++i) {
    m_listeners.emplace_back(Button::Utility::createAndAddEventListener(conditionButtonNode(i), [this, i](tovix2d::Node&) {
      setCondition(i, true);
      Se::playDecide();
    }));
  }
  // A list without conditions has no button 0 to mark, so it skips this. Passing false sorts the
  // ids without refilling the rows.
  if (conditionNum() >= 1) setCondition(0, false);
}

void LibraryListBase::initItem(LibraryTwoTap& row, int id) {
  row.setTitle(itemName(id));
  row.setEnable(id > 0, false);
  row.m_decideSeId = Se::None;
  row.setBtn(LibraryTwoTap::Decision, true);
}

void LibraryListBase::setPause(bool pause) {
  if (m_list != nullptr) m_list->setPause(pause);
}

void LibraryListBase::setEnable(bool enable) {
  if (m_list != nullptr) {
    for (const auto& row : m_list->getItems()) row->setEnable(enable, false);
  }
  setPauseFlag(!enable);
}

void LibraryListBase::selectAll(bool on) {
  if (m_list != nullptr) m_list->selectAll(on);
}

void LibraryListBase::decide() {
  if (m_list != nullptr) m_list->decide();
}

void LibraryListBase::setPauseFlag(bool pause) {
  if (tovix2d::Node* sort = findChild("node_btn_sort")) Utils::setGrayOutNode(*sort, pause);
  for (int i = 0; i < conditionNum(); ++i) Utils::setGrayOutNode(conditionButtonNode(i), pause);
  for (auto& l : m_listeners) l->setDisable(pause, kAllBits);
}

unsigned LibraryListBase::getListItemSize() {
  return m_list == nullptr ? 0u : static_cast<unsigned>(m_list->getItems().size());
}

std::shared_ptr<List::Item::Basic> LibraryListBase::getListItem(int index) {
  return m_list->getItems().at(static_cast<size_t>(index));
}

LibraryListBase::SetupCallback LibraryListBase::setupCallback() {
  return [this](const List::ItemCallbackInfo& info) {
    if (auto* row = dynamic_cast<LibraryTwoTap*>(info.item.get())) {
      // The id is looked up when the callback runs, so a callback made before a sort still fills
      // its row from the new order.
      if (info.index < m_ids.size()) initItem(*row, m_ids[info.index]);
    }
  };
}

void LibraryListBase::enableFoundOrder(bool allow) {
  m_foundOrder = allow;
  if (!allow && m_order == FoundFirst) setOrder(Mixed);
}

void LibraryListBase::setOrder(eOrder order) {
  m_order = order;
  sortByOrder(m_list != nullptr);
}

void LibraryListBase::sortButtonTapped() {
  int next = (static_cast<int>(m_order) + 1) % kOrderNum;
  // Taps cycle through orders 0, 1, 2 and back to 0. With found order forbidden, the step from 2
  // to 0 is moved on to 1, so taps alternate between 1 and 2.
  if (next == FoundFirst && !m_foundOrder) next = Mixed;
  m_order = static_cast<eOrder>(next);
  sortByOrder(true);
  Se::playDecide();
}

void LibraryListBase::sortByOrder(bool refresh) {
  const eOrder o = m_order;
  const int c = condition();
  auto byFirstKey = [this](int a, int b) { return valueForSort(Mixed, std::abs(a)) < valueForSort(Mixed, std::abs(b)); };
  auto cmp = [this, o, c, byFirstKey](int a, int b) {
    const bool ma = isMatch(c, std::abs(a));
    const bool mb = isMatch(c, std::abs(b));
    // Matching ids come before the rest in every order; shownCount() depends on this.
    if (ma != mb) return ma;
    if (o == FoundFirst || o == FoundFirstSecondKey) {
      // Found ids precede unfound ones, and the unfound are ordered by ascending number whatever
      // their keys: b < a puts -5 before -7. If 3 has key 20 and 9 has key 10, the ids -7, 3, -5,
      // 9 become 9, 3, -5, -7.
      if (a <= 0) return b < a;
      if (b <= 0) return true;
      if (o == FoundFirst) return byFirstKey(a, b);
      return valueForSort(FoundFirstSecondKey, a) < valueForSort(FoundFirstSecondKey, b);
    }
    // Mixed order ignores the sign, so found and unfound entries interleave. std::sort is not
    // stable, so entries with equal keys have no guaranteed order among themselves.
    return valueForSort(o, std::abs(a)) < valueForSort(o, std::abs(b));
  };
  std::sort(m_ids.begin(), m_ids.end(), cmp);
  if (refresh) updateItem();
}

int LibraryListBase::shownCount() const {
  // Counting stops at the first mismatch, so the result holds only after a sort under the current
  // condition. If the first two ids match and the third does not, it is 2.
  int k = 0;
  while (k < static_cast<int>(m_ids.size()) && isMatch(m_ids[static_cast<size_t>(k)])) ++k;
  return k;
}

void LibraryListBase::updateItem() {
  if (m_list == nullptr) return;
  m_list->filtering(static_cast<uint32_t>(shownCount()));
  // A selection belongs to a row index, which may stand for another id after a sort, so it is
  // dropped before the rows are refilled.
  m_list->selectAll(false);
  const SetupCallback setup = setupCallback();
  for (uint32_t i = 0; i < m_ids.size(); ++i) m_list->setItemParam(i, setup);
  m_list->jump();
  tovix2d::Node& sort = Tovix2dEx::child(nodeTree(), "node_btn_sort");
  Tovix2dEx::child<tovix2d::Label>(sort, "lab_index").setString(Ui::Utils::message(4, 18, kOrderTexts[m_order]));
}

void LibraryListBase::selectItemById(int id, bool flag) {
  if (m_list == nullptr) return;
  const auto at = std::find(m_ids.begin(), m_ids.end(), id);
  if (at == m_ids.end()) return;
  const int p = static_cast<int>(at - m_ids.begin());
  if (p < shownCount()) {
    m_list->jump(static_cast<uint32_t>(p));
    m_list->select(static_cast<uint32_t>(p), flag);
  } else {
    // An id that is in the list but hidden by the condition clears the selection, while an id that
    // is not in the list returned above and left it alone.
    m_list->selectAll(false);
  }
}

bool LibraryListBase::reportDecision(int index) {
  if (m_window == nullptr || !m_window->isEnable()) return false;
  if (index < 0 || index >= static_cast<int>(m_ids.size())) return false;
  const int id = m_ids[static_cast<size_t>(index)];
  // Unfound and zero ids are refused here even when their row is enabled, as it is after
  // setEnable(true).
  if (id < 1) return false;
  if (m_decided) {
    const std::vector<int> shown(m_ids.begin(), m_ids.begin() + shownCount());
    m_decided(id, shown);
  }
  return true;
}

void LibraryListBase::finishDecision() {
  // The window is not tested for null here: callers must first get true from reportDecision(),
  // which rules that out.
  m_window->enable(false);
  if (!m_stayOpen) m_window->setBackProc();
}

void LibraryListBase::setupItem(LibraryTwoTap& row, int index) {
  const int id = m_ids.at(static_cast<size_t>(index));
  row.resetButtonStat();
  const auto at = static_cast<unsigned short>(index);
  // One handler serves both the decide and the cancel button; onButtonTapped() tells the cases
  // apart by whether the decide button is visible.
  auto tap = [this, at](const Button::CallbackInfo& info) { onButtonTapped(info, 0, at); };
  row.setCallbackTap(LibraryTwoTap::Decision, tap);
  if (m_checkBox) {
    row.setCheckBox();
    row.setCallbackTap(LibraryTwoTap::Cancel, tap);
  }
  row.setVisible(LibraryTwoTap::Icon01, false);
  row.adjustLabelPosition();
  row.m_decideSeId = Se::None;
  row.setTitle(itemName(id));
  row.setEnable(id != 0, false);
}

void LibraryListBase::onButtonTapped(const Button::CallbackInfo& /*info*/, int /*ignored*/, unsigned short index) {
  if (m_list == nullptr || index >= m_list->getItems().size()) return;
  auto* row = dynamic_cast<LibraryTwoTap*>(m_list->getItems()[index].get());
  if (row == nullptr) return;
  // Read before updateButtonListItem(), because the state at the moment of the tap settles whether
  // the row is being picked or released.
  const bool decided = row->isVisible(LibraryTwoTap::BtnDecision);
  row->updateButtonListItem(decided);
  if (decided) {
    onDecided(index);
  } else {
    onCanceled();
  }
}

void LibraryListBase::onDecided(int index) {
  if (!reportDecision(index)) return;
  const std::optional<uint32_t> selected = m_list->getFirstSelectIndex();
  const auto& rows = m_list->getItems();
  for (uint32_t i = 0; i < rows.size(); ++i) {
    // Without a selection every row is disabled, not just the others.
    if (!selected || i != *selected) rows[i]->setEnable(false, false);
  }
  finishDecision();
}

void LibraryListBase::onCanceled() {
  if (m_canceled) m_canceled();
  if (m_list == nullptr) return;
  for (const auto& row : m_list->getItems()) row->setEnable(true, false);
}

void LibraryListBase::toggleRow(int index) {
  if (m_list == nullptr || index < 0 || index >= static_cast<int>(m_list->getItems().size())) return;
  auto* row = dynamic_cast<LibraryTwoTap*>(m_list->getItems()[static_cast<size_t>(index)].get());
  if (row == nullptr) return;
  const bool pick = row->isVisible(LibraryTwoTap::BtnDecision);
  row->updateButtonListItem(pick);
  const auto& rows = m_list->getItems();
  if (!pick) {
    if (m_canceled) m_canceled();
    for (const auto& r : rows) r->setEnable(true, false);
  } else if (index < static_cast<int>(m_ids.size())) {
    const int id = m_ids[static_cast<size_t>(index)];
    if (id > 0 && m_decided) {
      m_decided(id, {});
      const std::optional<uint32_t> selected = m_list->getFirstSelectIndex();
      for (uint32_t i = 0; i < rows.size(); ++i) {
        if (!selected || i != *selected) rows[i]->setEnable(false, false);
      }
    }
  }
  // Picking a row blocks the sort and condition buttons, since either would reorder the ids and
  // drop the selection through updateItem(). Releasing the row frees them again.
  setPauseFlag(pick);
}

}  // namespace Menu
}  // namespace Corvane
