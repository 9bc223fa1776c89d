/*
 * Checks the tactics menus: the top screen, the windows that pick a monster, and the two that set
 * AI use and displayed skills for each action. The fixture puts two monsters in the party, one
 * with further actions and one with a basic action only. A test pushes a window, lets it open with
 * run(), fetches it with top() and calls its handlers directly. Results are read both from the
 * window and from the save, because shown and stored values are numbered differently.
 */
#include "Corvane/Field/Menu/Tactics/Main.h"

#include <string>
#include <vector>

#include "../../../Menu/MonsterPlateFixture.h"
#include "Battle/ActionSet.h"
#include "Corvane/Field/Menu/Tactics/MonsterSelect.h"
#include "Corvane/Field/Menu/Tactics/SkillSelect.h"
#include "Corvane/Field/Menu/Tactics/Utils.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Ui/TutorialWindow.h"
#include "GameData/Skill.h"
#include "GameData/SynGameFlag.h"
#include "GameData/VirtualBattleGlobalData.h"
#include "Corvane/Ui/Utils.h"
#include "Script/MsgHooks.h"
#include "Script/SynMsg.h"
#include "romgen/SkillTblWriter.h"
#include "tovix2d/2d/Label.h"

namespace {

namespace Tactics = Corvane::Field::Menu::Tactics;
using Corvane::Menu::StrategySkillSelect::CallbackInfo;

constexpr uint32_t kFighter = 7;  // skill 1: actions 258 and 286
constexpr uint32_t kBasic = 8;    // skill 2: action 5 only

class TacticsMenuTest : public MonsterPlateTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-tactics-", {"scenes", "fonts", "textures", "messages"}, &s_root));
  }
  void SetUp() override {
    MonsterPlateTest::SetUp();
    SynMsg_SetResident();
    ConnectMessageHooks();
    romgen::SkillTblWriter skills(4);
    romgen::SkillRow fighter;
    // The first level names no points and the second asks for 5. The fighter holds 5 in this set,
    // so it has both actions, 258 in row 0 and 286 in row 1.
    fighter.level[0].action = 258;
    fighter.level[1].points = 5;
    fighter.level[1].action = 286;
    skills.set(1, fighter);
    romgen::SkillRow basic;
    basic.level[0].action = 5;
    skills.set(2, basic);
    writeParam("SkillTbl.bin", skills.bytes());
    // The monsters' actions are looked up through this table, so it has to be loaded before any
    // window asks for them.
    ASSERT_TRUE(Skill_ReadSkillTblData());
    keep(0, kFighter, 1).skill[0] = {1, 5};
    keep(1, kBasic, 1).skill[0] = {2, 0};
    setParty({kFighter, kBasic});
    m_manager = Corvane::Menu::Manager::create();
    scene->addChild(m_manager.get());
  }
  void TearDown() override {
    // Closes the windows while the table and the records they show still exist.
    m_manager->popAll();
    m_manager->removeFromParent();
    m_manager = nullptr;
    // One test constructs this global. Left in place, it would make the tests after it look like a
    // free battle.
    VirtualBattleGlobalData::Destroy();
    Skill_ReleaseSkillTblData();
    MonsterPlateTest::TearDown();
  }
  void run(int n = 40) {
    for (int i = 0; i < n; ++i) {
      frame();
      m_manager->update();
    }
  }
  template <class T>
  T* top() {
    // Null means either an empty stack or a front menu of another type, so callers check the
    // result before using it.
    return m_manager->hasMenu() ? dynamic_cast<T*>(m_manager->getMenu(m_manager->getMenuCount() - 1)) : nullptr;
  }
  static MONSTER_INFO& at(uint32_t uid) { return *SynGame_GetMonsterInfo(uid); }

  tovix2d::RefPtr<Corvane::Menu::Manager> m_manager;
};

// Shown 0, 1, 2 are stored as 1, 0, 2; a damaged stored 3 shows as the first value.
TEST_F(TacticsMenuTest, AiUseValuesMapBothWays) {
  m_manager->push(Tactics::AIUseSkillSelect::Main::create(kFighter));
  run();
  auto* w = top<Tactics::AIUseSkillSelect::Main>();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->getMenuEntries().size(), 2u);
  MONSTER_INFO& m = at(kFighter);
  struct Stored {
    int stored;
    int shown;
  };
  // Written to the save while the window is open, so the shown value has to be read again at each
  // call. Swapping 0 and 1 is its own inverse: stored 1 shows as 0, and choosing 0 stores 1 again.
  // A stored 3 shows as 0 too and cannot be chosen.
  for (const Stored& c : {Stored{1, 0}, Stored{0, 1}, Stored{2, 2}, Stored{3, 0}}) {
    SCOPED_TRACE(c.stored);
    SynGame_SetActSetUseBySkillUid(&m.prm, m.skill, 286, c.stored);
    EXPECT_EQ(w->getInitValueInItem(1), c.shown);
  }
  struct Chosen {
    int shown;
    int stored;
  };
  for (const Chosen& c : {Chosen{0, 1}, Chosen{1, 0}, Chosen{2, 2}}) {
    SCOPED_TRACE(c.shown);
    // The callback carries the action number and not the row; the window has to find row 1 for
    // action 286 by itself.
    w->onSelectInItem(CallbackInfo{286, c.shown});
    EXPECT_EQ(SynGame_GetActSetUseBySkillUid(&m.prm, m.skill, 286), c.stored);
    EXPECT_EQ(w->getInitValueInItem(1), c.shown);
    EXPECT_EQ(w->getList()->getFirstSelectIndex(), std::optional<uint32_t>(1)) << "the changed row is selected";
  }
  EXPECT_EQ(SynGame_GetActSetUseBySkillUid(&m.prm, m.skill, 258), 0) << "the other action is untouched";
}

TEST_F(TacticsMenuTest, DisplayedSkillZeroIsAFavourite) {
  // Marks the tutorial as seen. Without it the tutorial would lie in front and top() would return
  // null for this window.
  SynGame_SetEvtBitFlg(1624, 1);
  m_manager->push(Tactics::DispSkillSelect::Main::create(kFighter));
  run();
  auto* w = top<Tactics::DispSkillSelect::Main>();
  ASSERT_NE(w, nullptr);
  // The sense is reversed here: 1 means not a favourite, and choosing 0 makes the action one.
  EXPECT_EQ(w->getInitValueInItem(0), 1);
  w->onSelectInItem(CallbackInfo{258, 0});
  EXPECT_NE(SynGame_IsMonsterFavoriteAct(kFighter, 258), 0);
  // Only the action named in the callback may change, not the monster's other one.
  EXPECT_EQ(SynGame_IsMonsterFavoriteAct(kFighter, 286), 0);
  EXPECT_EQ(w->getInitValueInItem(0), 0);
  w->onSelectInItem(CallbackInfo{258, 1});
  EXPECT_EQ(SynGame_IsMonsterFavoriteAct(kFighter, 258), 0);
  EXPECT_EQ(w->getInitValueInItem(0), 1);
}

TEST_F(TacticsMenuTest, DisplayedSkillsTutorialShowsOnce) {
  // The test means something only with a save in which the tutorial has not been shown.
  ASSERT_EQ(SynGame_GetEvtBitFlg(1624), 0);
  m_manager->push(Tactics::DispSkillSelect::Main::create(kFighter));
  run();
  auto* tutorial = top<Corvane::Ui::TutorialWindow>();
  ASSERT_NE(tutorial, nullptr);
  ASSERT_EQ(tutorial->pages().size(), 1u);
  EXPECT_EQ(tutorial->pages()[0].number, 15);
  EXPECT_EQ(tutorial->pages()[0].picture, "2D/textures/tutorial_img_05.png");
  EXPECT_EQ(tutorial->messages(), std::vector<Corvane::Ui::MSGID_tutorial>{6});
  // The flag is set while the tutorial is still open, so it counts as shown before the player
  // closes it.
  EXPECT_NE(SynGame_GetEvtBitFlg(1624), 0);
  m_manager->popAll();
  m_manager->push(Tactics::DispSkillSelect::Main::create(kFighter));
  run();
  EXPECT_NE(top<Tactics::DispSkillSelect::Main>(), nullptr) << "no tutorial the second time";
  // A single menu on the stack also rules out a tutorial lying beneath the window.
  EXPECT_EQ(m_manager->getMenuCount(), 1);
}

// Only actions 0 to 7 leave nothing to set for the AI or the lists, but tactics still apply.
TEST_F(TacticsMenuTest, MonstersWithBasicActionsOnlyAreOfferedForTacticsAlone) {
  EXPECT_TRUE(Tactics::Utils::haveAct(kFighter));
  EXPECT_FALSE(Tactics::Utils::haveAct(kBasic));
  EXPECT_FALSE(Tactics::Utils::haveAct(999)) << "no record";
  tovix2d::RefPtr<Corvane::Menu::MonsterSelect::Base> picks[] = {
      Tactics::MonsterSelect::TacticsSelect::create(), Tactics::MonsterSelect::AIUseSkillSelect::create(),
      Tactics::MonsterSelect::DispSkillSelect::create()};
  // In the order of the picks above: tactics, AI use, displayed skills.
  const bool basicOffered[] = {true, false, false};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(picks[i]->canSelectIcon(kFighter));
    EXPECT_EQ(picks[i]->canSelectIcon(kBasic), basicOffered[i]);
  }
}

TEST_F(TacticsMenuTest, ActionsFromEightOnCountAsFurtherActions) {
  struct Case {
    uint16_t action;
    bool further;
  };
  // 7 and 8 are the two sides of the limit. 31 and 32 lie either side of a 32-bit word, where a
  // check over packed action bits could slip.
  for (const Case c : {Case{7, false}, Case{8, true}, Case{31, true}, Case{32, true}, Case{511, true}}) {
    SCOPED_TRACE(c.action);
    romgen::SkillTblWriter skills(4);
    romgen::SkillRow only;
    only.level[0].action = c.action;
    skills.set(3, only);
    writeParam("SkillTbl.bin", skills.bytes());
    // The old table is released before the new one is read, so each case sees only the action it
    // wrote.
    Skill_ReleaseSkillTblData();
    ASSERT_TRUE(Skill_ReadSkillTblData());
    // Points the monster's one set at id 3, whose single action is the case's own, so nothing else
    // can sway the result.
    at(kBasic).skill[0] = {3, 0};
    EXPECT_EQ(Tactics::Utils::haveAct(kBasic), c.further);
  }
}

TEST_F(TacticsMenuTest, TopScreenOpensOnePickWindowPerChoice) {
  struct Case {
    int choice;
    unsigned short title;
    bool (*isPick)(Corvane::Menu::Base*);
  };
  const Case cases[] = {
      {0, 1, [](Corvane::Menu::Base* b) { return dynamic_cast<Tactics::MonsterSelect::TacticsSelect*>(b) != nullptr; }},
      {1, 2, [](Corvane::Menu::Base* b) { return dynamic_cast<Tactics::MonsterSelect::AIUseSkillSelect*>(b) != nullptr; }},
      {2, 7, [](Corvane::Menu::Base* b) { return dynamic_cast<Tactics::MonsterSelect::DispSkillSelect*>(b) != nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    // Empties the stack so that the top screen is at index 0 and the pick window at index 1 in
    // each case.
    m_manager->popAll();
    m_manager->push(Tactics::Main::create());
    run();
    auto* main = top<Tactics::Main>();
    ASSERT_NE(main, nullptr);
    std::vector<std::string> titles;
    Tovix2dEx::foreachChild<tovix2d::Label>(Tovix2dEx::child(*main, "node_win_3line"), [&](tovix2d::Label& l) {
      // The search stays inside the three-line panel and returns false to gather all the titles.
      // They come in tree order, so a title's index is its choice number.
      if (l.getName() == "lab_list_details") titles.push_back(l.getString());
      return false;
    });
    ASSERT_EQ(titles.size(), 3u);
    EXPECT_EQ(titles[static_cast<size_t>(c.choice)], Corvane::Ui::Utils::message(4, 37, c.title)) << "the choice's text";
    main->decideChoice(c.choice);
    // Comes before any frame has run. The count of 2 below shows that the second call opened no
    // further window.
    main->decideChoice(c.choice);  // a double tap
    run();
    ASSERT_EQ(m_manager->getMenuCount(), 2);
    EXPECT_TRUE(c.isPick(m_manager->getMenu(1)));
    EXPECT_EQ(m_manager->getMenu(1)->m_closeTargetId, 1);
  }
}

TEST_F(TacticsMenuTest, FreeBattleTacticsPickHasNoCloseButton) {
  tovix2d::RefPtr<Tactics::MonsterSelect::TacticsSelect> pick = Tactics::MonsterSelect::TacticsSelect::create();
  EXPECT_TRUE(pick->useCloseButton());
  VirtualBattleGlobalData::Construct();
  // The same pick, never pushed, gives a different answer once the global exists, so the check is
  // made at each call and not at creation.
  EXPECT_FALSE(pick->useCloseButton());
}

}  // namespace
