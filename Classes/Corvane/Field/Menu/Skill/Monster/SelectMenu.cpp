/*
 * Offers the monsters for a pick and either opens the field skills of the chosen one or says why
 * it can't use them. refusalMessage() decides what a tap does: 0 leads on to FieldMenuSkill, any
 * other number is shown in a box. Greying asks CheckFieldAction() instead, and canSelectIcon()
 * accepts every uid, so that a tap on a grey icon still reaches selectCallback().
 */
#include "Corvane/Field/Menu/Skill/Monster/SelectMenu.h"

#include <string>
#include <vector>

#include "Corvane/Field/Menu/MonsterSkillUtil.h"
#include "Corvane/Field/Menu/Skill/Monster/FieldMenuSkill.h"
#include "Corvane/Field/Menu/SubScreenSettings.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SynGameMonster.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Skill {
namespace Monster {

namespace {

using Corvane::Menu::MonsterSelect::SelectCallbackInfo;
using Corvane::Menu::Window::NoticeWindow;

class SelectMenuImpl final : public SelectMenu {
public:
  void selectCallback(const SelectCallbackInfo& info) override {
    MONSTER_INFO* monster = SynGame_GetMonsterInfo(info.uid);
    // A uid without a monster gets no message; the window is just enabled for another pick.
    if (monster == nullptr) {
      enable(true);
      return;
    }
    const uint16_t refusal = refusalMessage(*monster);
    if (refusal == 0) {
      tovix2d::RefPtr<FieldMenuSkill> next = FieldMenuSkill::create(info.uid);
      setSubScreenSettings(*next);
      if (getMenuManager() != nullptr) getMenuManager()->push(next);
      // The one path without enable(true), as the next window has been opened from here.
      return;
    }
    tovix2d::RefPtr<NoticeWindow> box =
        NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::Standard, {NoticeWindow::Decision}, false, false);
    box->setIndexText(titleName());
    box->setMessage(4, 28, refusal);
    enable(true);
  }

  bool canSelectIcon(uint32_t /*uid*/) const override { return true; }
  bool grayOutIcon(uint32_t uid) const override {
    const MONSTER_INFO* monster = SynGame_GetMonsterInfo(uid);
    return monster == nullptr || MonsterSkillUtil::CheckFieldAction(monster) != 0;
  }
  void setupCallback() override {
    setVisible(Infomation01, false);
    setVisible(Infomation02, false);
  }
  std::string titleName() const override { return Ui::Utils::message(4, 28, 0); }
  std::string headlineName() const override { return Ui::Utils::message(4, 28, 6); }
};

}  // namespace

// The order of the tests matters: a dead monster without field skills gets 3, not 2. A living one
// gets 2 when its action list is empty, and 3 when it has actions but CheckFieldAction() reports a
// hindrance.
uint16_t SelectMenu::refusalMessage(const MONSTER_INFO& monster) {
  if (monster.prm.death != 0) return 3;
  std::vector<int> actions;
  MonsterSkillUtil::GetFieldAction(&monster, actions);
  if (actions.empty()) return 2;
  // Living, with field skills: only a field status keeps it from them.
  return MonsterSkillUtil::CheckFieldAction(&monster) != 0 ? 3 : 0;
}

tovix2d::RefPtr<SelectMenu> SelectMenu::create() { return Tovix2dEx::createNode<SelectMenuImpl, SelectMenu>(); }

}  // namespace Monster
}  // namespace Skill
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
