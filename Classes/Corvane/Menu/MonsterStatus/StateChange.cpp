/*
 * Shows a battle monster's good and bad conditions in two columns of ten rows, with arrows for the
 * value and the turns left. makeList takes both lists from MenuBattleStatusCondition and copies
 * them, so the result does not depend on that object. calcPageMax counts the pages of the longer
 * list, and setup fills both columns for one page through setRow. The twenty row nodes are made
 * once and reused, so setRow sets the visibility of each part anew.
 */
#include "Corvane/Menu/MonsterStatus/StateChange.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "Corvane/Menu/MonsterStatus/MenuBattleStatusCondition.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace Corvane {
namespace Menu {
namespace MonsterStatus {

namespace {
constexpr int kArrowNum = 4;
// Status 6 counts its lowering upwards.
constexpr int kPositiveDown = 6;

// Shows the first count arrows of the group. More than 4 still shows four, and a count of 0 or
// less leaves the group visible with no arrow in it.
void showArrows(tovix2d::Node& group, const char* format, int count) {
  group.setVisible(true);
  for (int k = 1; k <= kArrowNum; ++k) {
    char name[32];
    std::snprintf(name, sizeof(name), format, k);
    Tovix2dEx::child(group, name).setVisible(k <= count);
  }
}
}  // namespace

StateChange::StateChange(std::shared_ptr<Resource> resource)
    : m_resource(std::move(resource)), m_root(Resource::cloneRoot(m_resource->characteristicWindow())) {
  // Rows 1 to 10 form the left column and 11 to 20 the right one, stored from index 0.
  for (int k = 1; k <= 2 * kColumnRows; ++k) {
    char name[32];
    std::snprintf(name, sizeof(name), "node_list_characteristic%02d", k);
    tovix2d::RefPtr<tovix2d::Node> row = Resource::cloneRoot(m_resource->statusChangeRow());
    Tovix2dEx::child(*m_root, name).addChild(row.get());
    row->setVisible(false);
    m_rows[static_cast<size_t>(k - 1)] = row;
  }
}

std::unique_ptr<StateChange> StateChange::create(std::shared_ptr<Resource> resource) {
  return std::unique_ptr<StateChange>(new StateChange(std::move(resource)));
}

StateChange::ChangeList StateChange::makeList(const MONSTER_INFO&, const boost::optional<const BTLMNS&>& btlmns) {
  ChangeList list;
  list.left.reserve(30);
  list.right.reserve(30);
  if (!btlmns) return list;
  // Ready reads the monster only; the copy keeps the caller's record const.
  BTLMNS copy = *btlmns;
  MenuBattleStatusCondition conditions;
  conditions.Ready(&copy);
  for (const auto& c : conditions.GetConditions(MenuBattleStatusCondition::Good)) {
    list.left.push_back(Item{c.status, c.value, c.turns, 0});
  }
  for (const auto& c : conditions.GetConditions(MenuBattleStatusCondition::Bad)) {
    list.right.push_back(Item{c.status, c.value, c.turns, 1});
  }
  return list;
}

int StateChange::calcPageMax(const ChangeList& list) {
  const size_t n = std::max(list.left.size(), list.right.size());
  // Both columns turn pages together, so the longer one decides: 12 good and 3 bad conditions make
  // 2 pages. Empty lists still make one page, which carries the text for no conditions.
  return n == 0 ? 1 : static_cast<int>((n + kColumnRows - 1) / kColumnRows);
}

void StateChange::setup(const ChangeList& list, int page, int pageMax) {
  for (int r = 0; r < kColumnRows; ++r) {
    setRow(r, 0, kColumnRows * page + r, list.left);
    setRow(r, kColumnRows, kColumnRows * page + r, list.right);
  }
  Ui::Utils::setLabelNum(Tovix2dEx::child(*m_root, "lab_page_number_right"), page + 1);
  Ui::Utils::setLabelNum(Tovix2dEx::child(*m_root, "lab_page_number_left"), pageMax);
}

// The offset is 0 for the left column and 10 for the right; it selects both the row node and the
// arrow direction. On page 1, row 3 of the right column shows item 13 in m_rows[13].
void StateChange::setRow(int row, int offset, int index, const std::vector<Item>& items) {
  tovix2d::Node& node = *m_rows[static_cast<size_t>(row + offset)];
  auto& name = Tovix2dEx::child<tovix2d::Label>(node, "lab_state_change");
  tovix2d::Node& up = Tovix2dEx::child(node, "node_arrow_up");
  tovix2d::Node& down = Tovix2dEx::child(node, "node_arrow_down");
  auto& turn = Tovix2dEx::child<tovix2d::Label>(node, "lab_turn");
  // Has to come before the range test, which would hide the row because index 0 is already past an
  // empty list. A column that merely ran out on an earlier page is not empty and gets no such
  // text.
  if (row == 0 && items.empty()) {
    node.setVisible(true);
    name.setVisible(true);
    name.setString("なし");
    up.setVisible(false);
    down.setVisible(false);
    turn.setVisible(false);
    return;
  }
  if (index < 0 || static_cast<size_t>(index) >= items.size()) {
    node.setVisible(false);
    return;
  }
  const Item& item = items[static_cast<size_t>(index)];
  node.setVisible(true);
  name.setVisible(true);
  name.setString(Ui::Utils::getConditionName(item.status));
  up.setVisible(false);
  down.setVisible(false);
  if (item.value != 0) {
    if (offset != 0) {
      // Bad values are normally negative and are negated: -2 shows two arrows. Status 6 is used as
      // it is, so 2 also shows two, while any other positive value gives a negative count and no
      // arrow.
      showArrows(down, "spr_arrow_down%02d", item.status == kPositiveDown ? item.value : -item.value);
    } else {
      showArrows(up, "spr_arrow_up%02d", item.value);
    }
  }
  if (item.turns > 0) {
    // Sixteen bytes are enough: a positive 32-bit number has at most 10 digits, which makes 13
    // with the brackets and the terminator.
    char text[16];
    std::snprintf(text, sizeof(text), "(%d)", item.turns);
    turn.setString(text);
    turn.setVisible(true);
  } else {
    turn.setVisible(false);
  }
}

}  // namespace MonsterStatus
}  // namespace Menu
}  // namespace Corvane
