/*
 * Base for the tests of the field skill menus: it writes small action and skill tables, loads them
 * and puts a menu manager into the scene. Tests fill the save with keep and setParty, push a menu
 * and call run before they look at the result.
 */
#pragma once

#include "../../../../Menu/MonsterPlateFixture.h"
#include "Battle/Action.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "GameData/Skill.h"
#include "Script/SynMsg.h"
#include "romgen/ActTblWriter.h"
#include "romgen/SkillTblWriter.h"

// Actions: 47 heals 30 for 3 MP, 50 heals every member for 4 MP. Skill 1 gives 47, skill 2
// gives 50, skill 3 gives only the basic action 5. The menus run on a manager.
class FieldSkillMenuTest : public MonsterPlateTest {
protected:
  // With the texts, so that the boxes' titles can be read.
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-field-skills-menu-", {"scenes", "fonts", "textures", "messages"}, &s_root));
  }
  void SetUp() override {
    MonsterPlateTest::SetUp();
    SynMsg_SetResident();
    romgen::ActTblWriter acts;
    // Blank rows for all ids first, so that looking up an action no test cares about still finds a
    // row.
    for (int id = 0; id < 300; ++id) acts.set(id, romgen::ActRow{});
    romgen::ActRow heal;
    heal.effectKind = 2;
    heal.mp = 3;
    heal.valMin = heal.valMax = 30;
    acts.set(47, heal);
    // Apart from the cost this row equals that of 47, so its reach over the whole party does not
    // come from a field set here.
    romgen::ActRow all = heal;
    all.mp = 4;
    acts.set(50, all);
    writeParam("ActTbl.bin", acts.bytes());
    ASSERT_EQ(Action_ReadActTbl(), 1);
    romgen::SkillTblWriter skills(4);
    // Indexed by skill id; entry 0 is a filler, as the loop starts at 1.
    const unsigned gives[] = {0, 47, 50, 5};
    for (int id = 1; id <= 3; ++id) {
      romgen::SkillRow row;
      row.level[0] = {0, gives[id], {}, 0};
      skills.set(id, row);
    }
    writeParam("SkillTbl.bin", skills.bytes());
    ASSERT_TRUE(Skill_ReadSkillTblData());
    m_manager = Corvane::Menu::Manager::create();
    scene->addChild(m_manager.get());
  }
  // Menus go first, while the tables and texts they were built on are still loaded, and the base
  // class comes last.
  void TearDown() override {
    m_manager->popAll();
    m_manager->removeFromParent();
    m_manager = nullptr;
    Skill_ReleaseSkillTblData();
    Action_ReleaseActTbl();
    SynMsg_ReleaseResident();
    MonsterPlateTest::TearDown();
  }
  // A push or a close needs updates to take effect, so call this before asking for the top menu.
  void run(int n = 40) {
    for (int i = 0; i < n; ++i) {
      frame();
      m_manager->update();
    }
  }
  template <class T>
  T* top() {
    return m_manager->hasMenu() ? dynamic_cast<T*>(m_manager->getMenu(m_manager->getMenuCount() - 1)) : nullptr;
  }
  int notices() {
    int n = 0;
    Tovix2dEx::foreachChild<Corvane::Menu::Window::NoticeWindow>(*scene, [&](Corvane::Menu::Window::NoticeWindow& w) {
      n += w.isVisible() ? 1 : 0;
      return false;
    });
    return n;
  }
  // The uid must have been put into the save with keep before, as the pointer is not checked.
  static MONSTER_INFO& at(uint32_t uid) { return *SynGame_GetMonsterInfo(uid); }

  tovix2d::RefPtr<Corvane::Menu::Manager> m_manager;
};
