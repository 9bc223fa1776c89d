/*
 * Shows two of a monster's six skill slots side by side, each with its name, a mastered mark and
 * up to ten entries. The constructor clones the rows and remembers the nodes of both blocks, so
 * setup only has to fill them. setup picks the slots for the page and hands each to setSkill,
 * which either hides the block or rewrites all of it.
 */
#include "Corvane/Menu/MonsterStatus/Skill.h"

#include <cstdio>
#include <utility>

#include "Base/Exception.h"
#include "Corvane/Field/Menu/Skill/Helper.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/Skill.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace Corvane {
namespace Menu {
namespace MonsterStatus {

namespace Helper = Field::Menu::Skill::Helper;

// The block's node, name and mark are plain pointers into the tree that m_root holds, so they must
// not be used beyond it. The rows are held by reference as well.
Skill::Skill(std::shared_ptr<Resource> resource)
    : m_resource(std::move(resource)), m_root(Resource::cloneRoot(m_resource->skillWindow())) {
  const char* names[2] = {"node_list_left", "node_list_right"};
  for (size_t b = 0; b < m_blocks.size(); ++b) {
    Block& block = m_blocks[b];
    block.node = &Tovix2dEx::child(*m_root, names[b]);
    block.name = &Tovix2dEx::child(*block.node, "lab_skill_name");
    block.mark = &Tovix2dEx::child(*block.node, "spr_icon_star");
    for (int k = 1; k <= kEntryNum; ++k) {
      char name[32];
      std::snprintf(name, sizeof(name), "node_list_skill_large%02d", k);
      tovix2d::RefPtr<tovix2d::Node> row = Resource::cloneRoot(m_resource->skillLargeRow());
      Tovix2dEx::child(*block.node, name).addChild(row.get());
      row->setVisible(false);
      block.rows[static_cast<size_t>(k - 1)] = row;
    }
  }
}

std::unique_ptr<Skill> Skill::create(std::shared_ptr<Resource> resource) {
  return std::unique_ptr<Skill>(new Skill(std::move(resource)));
}

void Skill::setup(const MONSTER_INFO& info, int page, int pageMax) {
  Ui::Utils::setLabelNum(Tovix2dEx::child(*m_root, "lab_page_number_right"), page + 1);
  Ui::Utils::setLabelNum(Tovix2dEx::child(*m_root, "lab_page_number_left"), pageMax);
  for (size_t b = 0; b < m_blocks.size(); ++b) {
    // Page 2 shows slots 4 and 5. A slot outside 0 to 5 is replaced by an empty skill, which keeps
    // the array access in range and hides the block.
    const int slot = 2 * page + static_cast<int>(b);
    const MONSTER_SKILL empty{0, 0};
    setSkill(m_blocks[b], slot >= 0 && slot < 6 ? info.skill[slot] : empty);
  }
}

// An empty slot hides the whole block, so its rows can keep old contents; a filled slot rewrites
// or hides every row before the block is shown again.
void Skill::setSkill(Block& block, const MONSTER_SKILL& slot) {
  if (slot.id == 0) {
    block.node->setVisible(false);
    return;
  }
  auto* name = dynamic_cast<tovix2d::Label*>(block.name);
  if (name == nullptr) {
    ::Vop::Detail::throwCondition("dynamic_cast<tovix2d::Label*>(block.name)", {}, "Classes/Corvane/Menu/MonsterStatus/Skill",
                                  __LINE__, "setSkill");
  }
  // A skill without a table row has no entries and cannot be mastered.
  const std::vector<Helper::SkillData> list = Helper::makeSkillDataList(static_cast<int16_t>(slot.id));
  // The number of entries learned so far, counted from the front of the list. With 3 learned, rows
  // 0 to 2 keep the normal colour and the rest turn grey.
  const int learned = list.empty() ? 0 : Helper::getSkillLevel(list, slot.value);
  for (int j = 0; j < kEntryNum; ++j) {
    tovix2d::Node& row = *block.rows[static_cast<size_t>(j)];
    // Rows past the end of the list are hidden, since an earlier skill may have filled them.
    // Entries beyond the tenth are not shown.
    if (static_cast<size_t>(j) >= list.size()) {
      row.setVisible(false);
      continue;
    }
    const Helper::SkillData& e = list[static_cast<size_t>(j)];
    auto& label = Tovix2dEx::child<tovix2d::Label>(row, "lab_name_characteristic");
    label.setString(e.isAction ? Ui::Utils::getActionName(e.id) : Ui::Utils::getTokuseiName(e.id));
    Utils::setColorGray(label, j >= learned);
    tovix2d::Node& icon = Tovix2dEx::child(row, "node_icon_technique");
    // The row is reused, so the icon of the previous entry has to go first or sprites would pile
    // up. An entry that is not an action stays without an icon.
    icon.removeAllChildren();
    if (e.isAction) {
      if (auto file = Utils::Icon::getTechniqueIconFileName(e.id)) Ui::Utils::addSprite(icon, *file, false, "spr_addsprite");
    }
    row.setVisible(true);
  }
  name->setString(Ui::Utils::getSkillName(slot.id));
  Utils::setColorSkillName(*name, slot.id);
  // The table row is tested first, so isSkillMaster is not called for a skill that has none.
  block.mark->setVisible(Skill_GetSkillTblData(slot.id) != nullptr && Helper::isSkillMaster(slot));
  block.node->setVisible(true);
  // Runs last, when the name's text and the mark's visibility are final.
  Utils::centeringNameAndIcon(*name, *block.mark, true);
}

}  // namespace MonsterStatus
}  // namespace Menu
}  // namespace Corvane
