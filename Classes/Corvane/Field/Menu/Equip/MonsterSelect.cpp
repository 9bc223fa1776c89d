/*
 * Connects the shared monster picker to the equipment window. The picked uid goes into a new Main,
 * which gets its sub-screen settings before it is pushed on the menu manager, so the window is
 * configured by the time the manager receives it.
 */
#include "Corvane/Field/Menu/Equip/MonsterSelect.h"

#include <string>

#include "Corvane/Field/Menu/Equip/Main.h"
#include "Corvane/Field/Menu/SubScreenSettings.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SynGameMonster.h"
#include "GameData/VirtualBattleGlobalData.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Equip {

namespace {

class MonsterSelectImpl final : public MonsterSelect {
public:
  void selectCallback(const Corvane::Menu::MonsterSelect::SelectCallbackInfo& info) override {
    tovix2d::RefPtr<Main> next = Main::create(info.uid);
    setSubScreenSettings(*next);
    // Without a manager nothing is opened, and the reference held here is dropped on return.
    if (getMenuManager() != nullptr) getMenuManager()->push(next);
  }
  // A uid without a record is refused as well, so the death flag is read from an existing monster.
  bool canSelectIcon(uint32_t uid) const override {
    const MONSTER_INFO* m = SynGame_GetMonsterInfo(uid);
    return m != nullptr && m->prm.death == 0;
  }
  void setupCallback() override {
    setVisible(Infomation01, false);
    setVisible(Infomation02, false);
  }
  std::string titleName() const override { return Ui::Utils::message(4, 40, 0); }
  std::string headlineName() const override { return Ui::Utils::message(4, 41, 15); }
  // A free battle between the player's own parties keeps the player in its own menus.
  bool useCloseButton() const override { return VirtualBattleGlobalData::msInstance == nullptr; }
};

}  // namespace

tovix2d::RefPtr<MonsterSelect> MonsterSelect::Initializer::create() {
  return Tovix2dEx::createNode<MonsterSelectImpl, MonsterSelect>();
}

}  // namespace Equip
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
