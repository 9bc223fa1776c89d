/*
 * Shows one page of the control's monster kinds, a fixed block of rows cut from the full list by
 * page index. Each row first goes blank, then shows one of three things: the message for a world
 * without known monsters, the name and icons of a monster already encountered, or a placeholder
 * message for one not yet met. The list must be built before setupInfo runs, since the page keeps
 * no copy of it.
 */
#include <cstdio>
#include <string>

#include "Corvane/Field/Menu/Door/Detail/PageBase.h"
#include "Corvane/Field/Menu/Door/Detail/PageControl.h"
#include "Corvane/Field/Menu/Door/Detail/WorldMonsterList.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/EnmyKindName.h"
#include "GameData/SynGameLibrary.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Sprite.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Door {
namespace Detail {

namespace {

class MonsterListImpl final : public MonsterList {
public:
  MonsterListImpl(PageControl& control, unsigned pageIndex, unsigned pageCount)
      : MonsterList(control), m_pageIndex(pageIndex), m_pageCount(pageCount) {}

  InitializationParameter initializationParameter() override { return "2D/scene/door/kz_win_details_02.ccreator"; }

  void setupInfo() override {
    Tovix2dEx::child<tovix2d::Label>(nodeTree(), "lab_page_number_right").setString(std::to_string(m_pageCount));
    // The index counts from zero and the display from one: index 0 of 3 pages reads 1 and 3.
    Tovix2dEx::child<tovix2d::Label>(nodeTree(), "lab_page_number_left").setString(std::to_string(m_pageIndex + 1));
    const std::vector<int16_t>& kinds = control().getMonsterKindList();
    for (unsigned r = 1; r <= kMonsterNameListMax; ++r) {
      char name[24];
      std::snprintf(name, sizeof name, "node_list_monster%02u", r);
      tovix2d::Node& row = Tovix2dEx::child(nodeTree(), name);
      auto& label = Tovix2dEx::child<tovix2d::Label>(row, "lab_monster_name");
      auto& star = Tovix2dEx::child<tovix2d::Sprite>(row, "spr_icon_star");
      auto& family = Tovix2dEx::child<tovix2d::Sprite>(row, "spr_icon_family");
      // All three start hidden, so rows past the end of the list stay blank and a row without a
      // record shows no icons.
      label.setVisible(false);
      star.setVisible(false);
      family.setVisible(false);
      // Rows count from 1, hence the minus one: with sixteen rows a page, row 3 of page index 1 is
      // entry 16 + 3 - 1 = 18.
      const std::size_t entry = static_cast<std::size_t>(m_pageIndex) * kMonsterNameListMax + r - 1;
      if (entry >= kinds.size()) continue;
      const int kind = kinds[entry];
      label.setVisible(true);
      // Tested first because the marker is -1, which must not reach the record and name lookups as
      // a kind.
      if (kind == kNoMonsterKind) {
        label.setString(Ui::Utils::message(21, 1, 11));
      } else if (SynGame_GetMonsterEncountRecord(kind) != 0) {
        unsigned char full[128];
        label.setString(Ui::Utils::mesToUtf8(EnmyKind_GetFullName(full, kind, 0)));
        Ui::Utils::changeSprite(family, Corvane::Menu::Utils::getMNSTypeIconPath(kind));
        family.setVisible(true);
        star.setVisible(SynGame_GetMonsterNakamaRecord(kind, 3) != 0);
      } else {
        label.setString(Ui::Utils::message(21, 1, 10));
      }
    }
  }

private:
  unsigned m_pageIndex;
  unsigned m_pageCount;
};

}  // namespace

unsigned MonsterList::getMonsterNameListMax() { return kMonsterNameListMax; }

tovix2d::RefPtr<MonsterList> MonsterList::create(PageControl& control, unsigned pageIndex, unsigned pageCount) {
  return Tovix2dEx::createNode<MonsterListImpl, MonsterList>(control, pageIndex, pageCount);
}

}  // namespace Detail
}  // namespace Door
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
