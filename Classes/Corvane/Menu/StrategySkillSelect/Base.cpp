/*
 * Builds a window with one row of choices per mastered action of a monster, next to its status and
 * a help text. The actions are read from the monster's data as a bit set, sorted into groups and
 * kept in m_entries, and the list's rows are then filled from there by index. A press in a row
 * goes to onSelectInItem and a row's first choice comes from getInitValueInItem, both left to the
 * derived window. Selecting a row shows that action's help.
 */
#include "Corvane/Menu/StrategySkillSelect/Base.h"

#include <array>

#include "Battle/Action.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/MonsterStatusMini/MainPage.h"
#include "Corvane/Menu/Window/Modal/NodeHelp.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SynGameMonster.h"
#include "Script/MenuWndMsg.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Menu {
namespace StrategySkillSelect {
namespace {

// The order in which the groups appear in the list; a group missing here is never listed.
constexpr uint16_t kGroupOrder[] = {22, 21, 24, 23};
// Higher than the listed action ids, so the search in a group stops at this entry at the latest.
constexpr uint16_t kSentinel = 512;
constexpr int kFirstListed = 8;

}  // namespace

Base::Base(uint32_t uid, eType type) : m_uid(uid), m_type(type) { m_entries.reserve(512); }

Base::~Base() = default;

// Starts with one place holder per group and inserts each action before the first entry of its
// group with a higher id. With actions 10 and 40 in group 21 and 12 in group 22, the rows become
// 12, 10, 40, because 22 comes before 21.
std::vector<MenuEntry> Base::makeEntries(const uint32_t* mastered, const std::function<int(int)>& groupOf) {
  std::vector<MenuEntry> entries;
  entries.reserve(512);
  for (uint16_t group : kGroupOrder) entries.push_back(MenuEntry{0, kSentinel, group});
  for (int action = kFirstListed; action < kActNum; ++action) {
    // One bit per action in 32-bit words: action 40 is bit 8 of word 1.
    if ((mastered[action / 32] & (1u << (action % 32))) == 0) continue;
    const int group = groupOf(action);
    for (auto it = entries.begin(); it != entries.end(); ++it) {
      // An action whose group has no place holder passes over all entries here and is left out.
      if (it->group != group || it->action < action) continue;
      if (it->action > action) {
        entries.insert(it, MenuEntry{1, static_cast<uint16_t>(action), static_cast<uint16_t>(group)});
      }
      // Also needed because the insertion invalidates the iterator.
      break;
    }
  }
  std::vector<MenuEntry> rows;
  // Drops the place holders, whose kind is 0.
  for (const MenuEntry& e : entries) {
    if (e.kind != 0) rows.push_back(e);
  }
  return rows;
}

void Base::makeMenuList() {
  // Cleared first, so an unknown monster leaves an empty list and not the previous one.
  m_entries.clear();
  const MONSTER_INFO* monster = SynGame_GetMonsterInfo(m_uid);
  if (monster == nullptr) return;
  // Starts zeroed, so bits that the call does not set count as not mastered.
  std::array<uint32_t, kActSetWords> mastered{};
  Action_SetMasterAction(monster->skill, nullptr, mastered.data());
  m_entries = makeEntries(mastered.data(), [](int action) { return GetActionNameIcon(action); });
}

void Base::setup(bool closeButton) {
  WindowBase::setupCloseButton(closeButton, false);
  tovix2d::Node& tree = nodeTree();
  m_status = MonsterStatusMini::MainPage::create(Tovix2dEx::child(tree, "node_status_mini"),
                                                 [this] { return getMenuManager(); });
  tovix2d::Node& window = Tovix2dEx::child(tree, "node_window");
  Tovix2dEx::child(window, "node_type01").setVisible(m_type != Display);
  Tovix2dEx::child(window, "node_type02").setVisible(m_type == Display);
  m_help = Window::Modal::NodeHelpS::create();
  Tovix2dEx::child(tree, "node_win_help").addChild(m_help.get());
  m_help->setText("");
  m_help->setVisible(false);
  // Must run before the list is configured, which takes its item and row count from m_entries.
  makeMenuList();
  List::Basic::Config config;
  config.listViewNode = &Tovix2dEx::child(window, "node_list_view");
  config.itemNum = static_cast<uint32_t>(m_entries.size());
  config.columnNum = 1;
  config.rowNum = static_cast<uint32_t>(m_entries.size());
  config.createItem = [] { return std::static_pointer_cast<List::Item::Basic>(ListItem::create()); };
  config.isScroll = true;
  m_list = List::RadioButton::create(config);
  // Serves as both callbacks of the list's setup. It captures this and reads m_entries when
  // called, so running makeMenuList later changes what a row is filled with, but not the number of
  // rows.
  const auto fill = [this](const List::ItemCallbackInfo& info) {
    auto* row = dynamic_cast<ListItem*>(info.item.get());
    if (row == nullptr || info.index >= m_entries.size()) return;
    row->setType(getItemType(), m_entries[info.index].action, getInitValueInItem(info.index));
    row->setTapCallback([this](const CallbackInfo& choice) { onSelectInItem(choice); });
  };
  m_list->setup(fill, fill);
  m_list->setCallbackOnSelect([this](const List::SelectCallbackInfo& info) { selectList(info.isSelect, info.index); });
  if (const MONSTER_INFO* monster = SynGame_GetMonsterInfo(m_uid)) m_status->setMonsterInfo(*monster, false);
}

void Base::selectList(bool show, unsigned index) {
  // An index past the entries is treated like a deselection and hides the help.
  if (show && index < m_entries.size()) {
    m_help->setText(Ui::Utils::getActionHelp(m_entries[index].action));
    m_help->setVisible(true);
  } else {
    m_help->setText("");
    m_help->setVisible(false);
  }
}

void Base::setStatus() {
  if (const MONSTER_INFO* monster = SynGame_GetMonsterInfo(m_uid)) m_status->setMonsterInfo(*monster, false);
}

}  // namespace StrategySkillSelect
}  // namespace Menu
}  // namespace Corvane
