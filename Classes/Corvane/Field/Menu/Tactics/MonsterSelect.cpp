/*
 * Implements the three monster picks of the tactics menu, which differ in their texts, in which
 * monsters can be chosen and in the window a chosen monster opens. The shared base reports the
 * choice through selectCallback, and each pick answers by creating its next window and handing it
 * to pushOn. The tactics pick passes on the monster's record, while the two skill picks pass only
 * its uid.
 */
#include "Corvane/Field/Menu/Tactics/MonsterSelect.h"

#include <string>

#include "Corvane/Field/Menu/SubScreenSettings.h"
#include "Corvane/Field/Menu/Tactics/Main.h"
#include "Corvane/Field/Menu/Tactics/Select.h"
#include "Corvane/Field/Menu/Tactics/SkillSelect.h"
#include "Corvane/Field/Menu/Tactics/Utils.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SynGameMonster.h"
#include "GameData/VirtualBattleGlobalData.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Tactics {
namespace MonsterSelect {

namespace {

using Corvane::Menu::MonsterSelect::SelectCallbackInfo;

// Expects a non-null next, which is dereferenced before the manager is checked. Without a manager
// the new screen is not pushed.
void pushOn(Corvane::Menu::Base& opener, tovix2d::RefPtr<Corvane::Menu::Base> next) {
  setSubScreenSettings(*next);
  if (opener.getMenuManager() != nullptr) opener.getMenuManager()->push(next);
}

// Taking the pick as a template parameter lets the three share this code while each still derives
// from its own public type, as create needs. The base depends on that parameter, so its members
// are reached through this-> or Pick::.
template <class Pick>
class PickImpl : public Pick {
public:
  void setupCallback() override {
    this->setVisible(Pick::Infomation01, false);
    this->setVisible(Pick::Infomation02, false);
  }
};

class TacticsSelectImpl final : public PickImpl<TacticsSelect> {
public:
  void selectCallback(const SelectCallbackInfo& info) override {
    MONSTER_INFO* monster = SynGame_GetMonsterInfo(info.uid);
    // The next window takes the record by reference, so a uid without a record opens nothing.
    if (monster == nullptr) return;
    pushOn(*this, Select::Main::create(*monster));
  }
  std::string titleName() const override { return Ui::Utils::message(4, 37, 1); }
  std::string headlineName() const override { return Ui::Utils::message(4, 37, 8); }
  // A free battle between the player's own parties keeps the player in its own menus.
  bool useCloseButton() const override { return VirtualBattleGlobalData::msInstance == nullptr; }
};

class AIUseSkillSelectImpl final : public PickImpl<AIUseSkillSelect> {
public:
  void selectCallback(const SelectCallbackInfo& info) override {
    // The Tactics:: prefix is needed: inside this namespace the plain name AIUseSkillSelect means
    // the pick class, not the namespace that holds the skill window.
    pushOn(*this, Tactics::AIUseSkillSelect::Main::create(info.uid));
  }
  bool canSelectIcon(uint32_t uid) const override { return Utils::haveAct(uid); }
  std::string titleName() const override { return Ui::Utils::message(4, 37, 2); }
  std::string headlineName() const override { return Ui::Utils::message(4, 37, 9); }
};

class DispSkillSelectImpl final : public PickImpl<DispSkillSelect> {
public:
  void selectCallback(const SelectCallbackInfo& info) override {
    pushOn(*this, Tactics::DispSkillSelect::Main::create(info.uid));
  }
  // A monster whose mastered actions are just ids 0 to 7 is refused, while one that also has id 8
  // is accepted. The tactics pick has no such override and keeps the base's rule.
  bool canSelectIcon(uint32_t uid) const override { return Utils::haveAct(uid); }
  std::string titleName() const override { return Ui::Utils::message(4, 37, 7); }
  std::string headlineName() const override { return Ui::Utils::message(4, 37, 10); }
};

}  // namespace

tovix2d::RefPtr<TacticsSelect> TacticsSelect::create() {
  return Tovix2dEx::createNode<TacticsSelectImpl, TacticsSelect>();
}

tovix2d::RefPtr<AIUseSkillSelect> AIUseSkillSelect::create() {
  return Tovix2dEx::createNode<AIUseSkillSelectImpl, AIUseSkillSelect>();
}

tovix2d::RefPtr<DispSkillSelect> DispSkillSelect::create() {
  return Tovix2dEx::createNode<DispSkillSelectImpl, DispSkillSelect>();
}

}  // namespace MonsterSelect
}  // namespace Tactics
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
