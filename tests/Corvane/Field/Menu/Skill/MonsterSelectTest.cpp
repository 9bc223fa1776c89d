/*
 * Drives the skill-point monster picker through a menu manager on the HUD and checks what it
 * writes into the save. Each test starts from the same records: a party monster with 40 free
 * points and three skill sets, and a standby monster. open() pushes a new screen and runs frames
 * until it has settled; notices(), text() and answer() then read and press the message boxes that
 * come up over it. at() hands out the records the screen itself works on, so a test may change
 * them before opening or while the screen stands.
 */
#include "Corvane/Field/Menu/Skill/MonsterSelect.h"

#include <algorithm>
#include <string>
#include <vector>

#include "../../../Menu/MonsterPlateFixture.h"
#include "App/StaticInstance.h"
#include "Corvane/Field/Menu/Skill/Allocation.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/System/SceneRenderTree.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/Skill.h"
#include "Tovix2dEx/Touch/InvalidateTouchLayer.h"
#include "GameData/SynGameFlag.h"
#include "Script/MsgHooks.h"
#include "Script/SynMsg.h"
#include "romgen/SkillTblWriter.h"
#include "tovix2d/2d/Label.h"

namespace {

using Corvane::Field::Menu::Skill::MonsterSelect;
using Corvane::Menu::Window::NoticeWindow;

constexpr uint32_t kPartyUid = 21;
constexpr uint32_t kStandbyUid = 22;

// Set A: 5 action 40, 25 action 41 (replaces 40). Set B: mastered at 10. Set C: 50 action 43,
// 100 action 44.
class SkillMonsterSelectTest : public MonsterPlateTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(
        buildSampleData("corvane-skill-select-", {"scenes", "fonts", "textures", "messages"}, &s_root));
  }
  void SetUp() override {
    MonsterPlateTest::SetUp();
    SynMsg_SetResident();
    ConnectMessageHooks();
    // Ids run from 0 to 3 and id 0 stays unset; a monster slot holding {0, 0} counts as empty
    // further down.
    romgen::SkillTblWriter skills(4);
    romgen::SkillRow a;
    a.level[0] = {5, 40, {}, 0};
    a.level[1] = {25, 41, {40, 0, 0, 0}, 0};
    skills.set(1, a);
    romgen::SkillRow b;
    b.level[0] = {10, 42, {}, 0};
    skills.set(2, b);
    romgen::SkillRow c;
    c.level[0] = {50, 43, {}, 0};
    c.level[1] = {100, 44, {}, 0};
    skills.set(3, c);
    writeParam("SkillTbl.bin", skills.bytes());
    ASSERT_TRUE(Skill_ReadSkillTblData());
    MONSTER_INFO& m = keep(0, kPartyUid, 1);
    // A stands at 10 of 25, B is full at 10 and C is at 0 of 100. Slot 2 is not filled, so handing
    // out points has to get past a gap to reach C.
    m.skill[0] = {1, 10};
    m.skill[1] = {2, 10};
    m.skill[3] = {3, 0};
    m.prm.skill_point = 40;
    // Its one set is already full, so this monster can take no points until a test gives it
    // another set.
    keep(1, kStandbyUid, 1).skill[0] = {2, 10};
    setParty({kPartyUid});
    SynGame_GetPlayerInfo()->standby[0] = kStandbyUid;
    // With common flag 1 set the opening explanations stay away. Left clear, their boxes would
    // disable the screen at the start of every test.
    SynGame_SetCommonFlag(1, true);
    m_manager = Corvane::Menu::Manager::create();
    // As on the field: the menus under the message boxes.
    hud().addChild(m_manager.get());
  }
  void TearDown() override {
    // The menus go first, while the skill table and the base fixture they were built on still
    // exist.
    m_manager->popAll();
    m_manager->removeFromParent();
    m_manager = nullptr;
    Skill_ReleaseSkillTblData();
    MonsterPlateTest::TearDown();
  }
  MonsterSelect& open() {
    // Clearing the stack lets a test open the screen twice and makes index 0 the new screen.
    m_manager->popAll();
    m_manager->push(MonsterSelect::create());
    run(40);
    // A cast to a reference throws std::bad_cast if another kind of menu is there, so a wrong
    // screen stops the test here.
    return dynamic_cast<MonsterSelect&>(*m_manager->getMenu(0));
  }
  // The manager is updated by hand after each frame; a pushed or popped menu needs both to move
  // on.
  void run(int n) {
    for (int i = 0; i < n; ++i) {
      frame();
      m_manager->update();
    }
  }
  // Collects the visible boxes in tree order. The visitor returns false to keep the walk going,
  // and callers take the last box found as the one in front.
  std::vector<NoticeWindow*> notices() {
    std::vector<NoticeWindow*> out;
    Tovix2dEx::foreachChild<NoticeWindow>(*scene, [&](NoticeWindow& w) {
      if (w.isVisible()) out.push_back(&w);
      return false;
    });
    return out;
  }
  // A failed ASSERT in a helper leaves only the helper, so the calling test carries on after it.
  // The 20 frames give the pressed box time to close and the next one time to appear.
  void answer(const std::string& button) {
    ASSERT_FALSE(notices().empty());
    tapNode(Tovix2dEx::child(*notices().back(), button));
    run(20);
  }
  // No box gives an empty string, so a comparison with a message fails plainly where back() on an
  // empty vector would be undefined.
  std::string text() {
    return notices().empty() ? std::string()
                             : Tovix2dEx::child<tovix2d::Label>(*notices().back(), "lab_text").getString();
  }
  static tovix2d::Node& hud() { return *StaticInstance::mSceneRenderTree->getHudLayer(); }
  // The darkening sits on the HUD itself, beside the menus.
  static bool darkened() {
    // Looks at direct children only, so a touch layer nested inside a menu is not taken for the
    // darkening.
    for (tovix2d::Node* child : hud().getChildren()) {
      if (dynamic_cast<Tovix2dEx::InvalidateTouchLayer*>(child) != nullptr) return true;
    }
    return false;
  }
  static MONSTER_INFO& at(uint32_t uid) { return *SynGame_GetMonsterInfo(uid); }

  tovix2d::RefPtr<Corvane::Menu::Manager> m_manager;
};

TEST_F(SkillMonsterSelectTest, LeaveButtonFillsUnmasteredSetsInSlotOrder) {
  // Marked before the fill, because raising A to 25 swaps action 40 for 41 and the mark has to
  // move along with it.
  SynGame_SetMonsterFavoriteAct(kPartyUid, 40, true);
  // The standby row takes its points too, after the party.
  at(kStandbyUid).skill[1] = {3, 0};
  at(kStandbyUid).prm.skill_point = 30;
  MonsterSelect& w = open();
  EXPECT_TRUE(w.isEnableLeaveButton());
  EXPECT_EQ(Tovix2dEx::child(*w.layout(), "node_btn_auto").getColor(), tovix2d::Color3B::WHITE);
  tapNode(Tovix2dEx::child(*w.layout(), "node_btn_auto"));
  run(2);
  EXPECT_TRUE(darkened());
  EXPECT_EQ(text(), Corvane::Ui::Utils::message(4, 53, 31)) << "the question";
  // A fresh player forgets the sounds started so far, so the count below covers only the answer.
  soundkit::freshSoundPlayer();
  answer("node_btn_yes");
  const std::vector<uint32_t> started = soundkit::startedIds();
  EXPECT_EQ(std::count(started.begin(), started.end(), Corvane::Menu::Se::getSeId(Corvane::Menu::Se::SkillSet)), 1)
      << "yes plays the skill-set sound";
  EXPECT_EQ(text(), Corvane::Ui::Utils::message(4, 53, 32)) << "the result";
  const MONSTER_INFO& m = at(kPartyUid);
  // Of the 40 points 25 - 10 = 15 go to A, B has no room, and the 25 left go to C, which stays
  // short of its first action at 50.
  EXPECT_EQ(m.skill[0].value, 25) << "A takes 15 and is mastered";
  EXPECT_EQ(m.skill[1].value, 10) << "B is skipped";
  EXPECT_EQ(m.skill[3].value, 25) << "C takes the rest";
  EXPECT_EQ(m.prm.skill_point, 0);
  EXPECT_EQ(at(kStandbyUid).skill[1].value, 30) << "the standby monster's set C";
  EXPECT_EQ(at(kStandbyUid).prm.skill_point, 0);
  EXPECT_NE(SynGame_IsMonsterFavoriteAct(kPartyUid, 41), 0) << "settings follow the upgrade";
  EXPECT_EQ(SynGame_GetGuideBitFlg(10), 0) << "no guide bit";
  EXPECT_FALSE(w.isEnableLeaveButton()) << "nobody can take points now";
  EXPECT_TRUE(darkened()) << "until the result box is closed";
  answer("node_btn_decision");
  EXPECT_FALSE(darkened());
  EXPECT_NE(Tovix2dEx::child(*w.layout(), "node_btn_auto").getColor(), tovix2d::Color3B::WHITE) << "greyed";
}

TEST_F(SkillMonsterSelectTest, AnsweringNoChangesNothing) {
  MonsterSelect& w = open();
  // The question must be up as soon as leave() returns, since answer() looks for the box before
  // any further frame runs.
  w.leave();
  answer("node_btn_no");
  EXPECT_EQ(at(kPartyUid).skill[0].value, 10);
  EXPECT_EQ(at(kPartyUid).prm.skill_point, 40);
  EXPECT_FALSE(darkened());
  EXPECT_TRUE(notices().empty());
}

TEST_F(SkillMonsterSelectTest, OnlyMasteredSetsKeepTheirPoints) {
  MONSTER_INFO& m = at(kPartyUid);
  // Slots 0 and 1 now both hold the full set B and slot 3 is empty, so the 40 free points have
  // nowhere to go.
  m.skill[0] = {2, 10};
  m.skill[3] = {0, 0};
  MonsterSelect& w = open();
  EXPECT_FALSE(w.isEnableLeaveButton());
  // Changed under the open screen: the next check passes only if the answer is worked out from the
  // record at each call.
  m.skill[0] = {1, 10};
  m.prm.skill_point = 3;
  EXPECT_TRUE(w.isEnableLeaveButton());
  // A could take 15 but only 3 are free, so it goes from 10 to 13 and gains no new action.
  w.allocateSkill(m, kPartyUid);
  EXPECT_EQ(m.skill[0].value, 13);
  EXPECT_EQ(m.prm.skill_point, 0);
}

TEST_F(SkillMonsterSelectTest, FirstOpeningExplainsOnceWhenPointsExist) {
  struct Case {
    int16_t free;
    std::vector<unsigned short> texts;
    bool explainedForGood;
  };
  // With points to spend there are three boxes and flag 1 is set for good. With none there are
  // two, and the flag stays clear so that they come back.
  for (const Case& c : {Case{40, {22, 23, 24}, true}, Case{0, {25, 26}, false}}) {
    SCOPED_TRACE(c.free);
    SynGame_SetCommonFlag(1, false);
    at(kPartyUid).prm.skill_point = c.free;
    MonsterSelect& w = open();
    EXPECT_FALSE(w.isEnable());
    for (size_t i = 0; i < c.texts.size(); ++i) {
      ASSERT_EQ(notices().size(), 1u);
      EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*notices().back(), "lab_text").getString(),
                Corvane::Ui::Utils::message(4, 53, c.texts[i]))
          << "box " << i;
      // The last box closes with the decision button, the ones before it lead on with next.
      answer(i + 1 < c.texts.size() ? "node_btn_next" : "node_btn_decision");
    }
    EXPECT_TRUE(notices().empty());
    EXPECT_TRUE(w.isEnable());
    EXPECT_EQ(SynGame_GetCommonFlag(1), c.explainedForGood);
    open();
    EXPECT_EQ(notices().empty(), c.explainedForGood) << "the second opening";
    if (!c.explainedForGood) {
      answer("node_btn_next");
      answer("node_btn_decision");
    }
  }
}

TEST_F(SkillMonsterSelectTest, PickingAMonsterOpensItsAllocation) {
  MonsterSelect& w = open();
  for (uint32_t uid : {kPartyUid, kStandbyUid}) {
    SCOPED_TRACE(uid);
    // Calls the handler with the uid a picked plate would pass, so the plate's position does not
    // matter.
    w.selectCallback({uid});
    run(40);
    ASSERT_EQ(m_manager->getMenuCount(), 2);
    auto* allocation = dynamic_cast<Corvane::Field::Menu::Skill::Allocation*>(m_manager->getMenu(1));
    ASSERT_NE(allocation, nullptr);
    EXPECT_EQ(allocation->getMonsterInfo().uid, uid);
    // Takes the allocation off again, so that the next uid also finds its own at index 1.
    m_manager->pop();
  }
}

}  // namespace
