/*
 * Runs a menu manager by hand, so that a test can push menus, tap nodes and read message boxes
 * frame by frame. SetUp loads the texts, makes a field with a map, and puts a blank display at the
 * bottom of the stack; TearDown takes the menus off before the field and the tables go. The
 * helpers build on each other: step advances frames, settle steps until the stack is idle, and
 * push, tapIn and closeBox end with settle. A test can therefore look at the top menu right after
 * any of these three.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../../../Menu/MonsterPlateFixture.h"
#include "App/StaticInstance.h"
#include "Battle/Action.h"
#include "Corvane/Menu/Blank.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/System/SceneRenderTree.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/Skill.h"
#include "GameData/SynGameParty.h"
#include "Script/MsgHooks.h"
#include "Script/SynMsg.h"
#include "Tarno/Field/FieldEnvironment.h"
#include "Tarno/Field/FieldMain.h"
#include "Tarno/Field/FieldMap.h"
#include "Tovix2dEx/Utility.h"
#include "romgen/ActTblWriter.h"
#include "romgen/SkillTblWriter.h"
#include "tovix2d/2d/Label.h"

// A field menu stack over a stand-in display (menu id 1), with every command owned, the field
// open and the sample texts loaded.
class FieldMenuStackTest : public MonsterPlateTest {
protected:
  // Runs once for a suite, so a test that changes a file under s_root changes it for the tests
  // after it.
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-root-menu-", {"scenes", "fonts", "textures", "messages"}, &s_root));
  }
  void SetUp() override {
    MonsterPlateTest::SetUp();
    SynMsg_SetResident();
    ConnectMessageHooks();
    static constexpr unsigned char kMenuItems[12] = {1, 0, 2, 4, 5, 9, 12, 3, 7, 6, 8, 10};
    for (unsigned char slot = 0; slot < 12; ++slot) SynGame_SetMenuItem(slot, kMenuItems[slot]);
    // -1 is none of the command ids 0 to 11, so a choice stored by a test stands out.
    SynGame_GetPlayerInfo()->shortcutTag = -1;
    StaticInstance::mFieldMain = std::make_unique<FieldMain>();
    // The field menus open over a map with its clock.
    auto map = std::make_unique<FieldMap>();
    map->SetEnvironment(std::make_unique<FieldEnvironment>());
    StaticInstance::mFieldMain->SetTaskForTest(FieldMain::TASK_MAP, std::move(map));
    manager = Corvane::Menu::Manager::create();
    // Below the front layer that message boxes go to, as on the field's screen.
    StaticInstance::mSceneRenderTree->attach(Corvane::System::SceneRenderTree::eLAYER_2D, manager.get());
    tovix2d::RefPtr<Corvane::Menu::Blank> display = Corvane::Menu::Blank::create();
    // Screens opened from the root menu carry 1 as their close target, which brings them back to
    // this display. A menu count of 1 means that it alone is left.
    display->m_menuId = 1;
    manager->push(display);
    settle();
  }
  void TearDown() override {
    // Menus leave first, while the field and the tables they were built on still exist.
    manager->popAll();
    manager->removeFromParent();
    manager = nullptr;
    StaticInstance::mFieldMain.reset();
    Action_ReleaseActTbl();
    Skill_ReleaseSkillTblData();
    SynMsg_ReleaseResident();
    MonsterPlateTest::TearDown();
  }
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      frame();
      manager->update();
    }
  }
  // Until the stack is idle with its top running.
  void settle() {
    // Gives up after 80 steps without failing, so a stuck stack shows up in the caller's next
    // check.
    for (int i = 0; i < 80 && manager->getState() != 7; ++i) step();
    step(2);
  }
  void push(tovix2d::RefPtr<Corvane::Menu::Base> menu) {
    manager->push(std::move(menu));
    settle();
  }
  void tapIn(tovix2d::Node& root, const std::string& name) {
    // A new player forgets earlier sounds, so sounds() afterwards counts what this tap started.
    soundkit::freshSoundPlayer();
    tapNode(Tovix2dEx::child(root, name));
    step(2);
    settle();
  }
  int sounds(Corvane::Menu::Se::eID id) const {
    int n = 0;
    for (uint32_t s : soundkit::startedIds()) n += s == se(id) ? 1 : 0;
    return n;
  }
  Corvane::Menu::Window::NoticeWindow* box() {
    Corvane::Menu::Window::NoticeWindow* found = nullptr;
    Tovix2dEx::foreachChild<Corvane::Menu::Window::NoticeWindow>(*scene, [&found](Corvane::Menu::Window::NoticeWindow& w) {
      found = &w;
      return false;
    });
    return found;
  }
  std::string boxLabel(const char* name) {
    Corvane::Menu::Window::NoticeWindow* w = box();
    if (w == nullptr) return "<none>";
    auto* label = Tovix2dEx::findChild<tovix2d::Label>(*w, name);
    return label != nullptr ? label->getString() : "<no label>";
  }
  void closeBox() {
    Corvane::Menu::Window::NoticeWindow* w = box();
    // A fatal failure leaves just this method; callers that must stop too wrap the call in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_NE(w, nullptr) << "a message box is open";
    step(20);  // the box takes taps once it has opened
    tapNode(Tovix2dEx::child(*w, "node_btn_decision"));
    step(15);
    settle();
  }
  static std::string text(int file, int n) {
    // text(26, 15) asks for message(4, 26, 15); the first number is cut to a byte and the second
    // to 16 bits.
    return Corvane::Ui::Utils::message(4, static_cast<unsigned char>(file), static_cast<unsigned short>(n));
  }
  // Action 47 heals 10 for 2 MP; skill set 1 teaches it.
  void writeHealing() {
    romgen::ActTblWriter acts;
    romgen::ActRow heal;
    heal.mp = 2;
    // Equal bounds leave no random spread, so the amount healed is exactly 10.
    heal.valMin = heal.valMax = 10;
    acts.set(47, heal);
    writeParam("ActTbl.bin", acts.bytes());
    romgen::SkillTblWriter skills(8);
    romgen::SkillRow skill;
    skill.level[0].action = 47;
    skills.set(1, skill);
    writeParam("SkillTbl.bin", skills.bytes());
    // Both files are written before either is read, and a failed read stops here.
    ASSERT_EQ(Action_ReadActTbl(), 1);
    ASSERT_TRUE(Skill_ReadSkillTblData());
  }
  static MONSTER_INFO& member(int i, uint32_t uid) {
    // The reference is handed on, so a test can still set level, HP or skills once the monster is
    // in the party.
    MONSTER_INFO& m = keep(i, uid, 1);
    SynGame_AddParty(uid);
    return m;
  }

  tovix2d::RefPtr<Corvane::Menu::Manager> manager;
};
