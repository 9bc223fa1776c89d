/*
 * Drives a DodozMenu on a menu stack by taps and back-key presses, then reads the labels it shows
 * and the result it leaves. SetUp hangs a Main on the field and registers eight worlds; a test
 * then picks the player's world and the flags before open() pushes the menu. A decision travels
 * out through the Main's sub-menu result, which result() still reads after the menus have closed.
 */
#include "Corvane/Field/Menu/DodozMenu.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Corvane/Field/Menu/Skill/DodozData.h"
#include "Corvane/Field/Menu/Top/Main.h"
#include "GameData/KeyRecords.h"
#include "GameData/SynGameFlag.h"
#include "Tarno/Field/FieldKey.h"
#include "Tarno/Field/FieldMap.h"
#include "Window/RootMenuFixture.h"

namespace {

using Corvane::Field::Menu::DodozMenu;
namespace Se = Corvane::Menu::Se;

// The teleport menu over a field whose display keeps the sub-menu result.
class DodozMenuTest : public FieldMenuStackTest {
protected:
  void SetUp() override {
    FieldMenuStackTest::SetUp();
    tovix2d::RefPtr<Corvane::Field::Menu::Top::Main> top = Corvane::Field::Menu::Top::Main::createWithoutScene();
    m_top = top.get();
    // m_top is a plain pointer, so result() depends on the field holding on to this object once
    // the local reference is gone.
    StaticInstance::mFieldMain->setFieldTop(top);
    FieldMap::ClearMaps();
    const char* hubs[] = {"AWA01", "BWA01", "CWA01", "DWA01", "EDA01", "FWA01", "GDA01", "MAA24"};
    for (int w = 0; w < 8; ++w) FieldMap::RegisterWorld(hubs[w], w);
    // These seven flags open the other worlds in the list; with them cleared, the second tab
    // refuses in the hub world.
    for (int bit = 480; bit <= 486; ++bit) SynGame_SetEvtBitFlg(bit, 1);
  }
  void TearDown() override {
    FieldMap::ClearMaps();
    FieldMenuStackTest::TearDown();
  }
  // Puts the player on a map made for the purpose: world 7 becomes "W7" with map id 907. Tests
  // call it before open().
  static void enterWorld(int world) {
    const std::string name = "W" + std::to_string(world);
    FieldMap::RegisterMap(name, 900 + world, 0);
    FieldMap::RegisterWorld(name, world);
    FieldMap::SetCurrentMapId(900 + world);
  }
  static void enterKeyWorld(uint8_t type, bool freeMode = false) {
    KEY_INFO key{};
    key.uid = 5;
    key.type = type;
    StaticInstance::mFieldMain->mpFieldKey = std::make_unique<FieldKey>(key, freeMode);
  }
  DodozMenu& open() {
    m_menu = DodozMenu::create();
    push(m_menu);
    return *m_menu;
  }
  // The shown rows' names, in order.
  std::vector<std::string> shownRows() {
    std::vector<std::string> names;
    Tovix2dEx::foreachChild<tovix2d::Label>(*m_menu, [&names](tovix2d::Label& l) {
      if (l.getName() != "lab_destination") return false;
      // The label's own flag is not enough, since a visible label can sit under a hidden parent;
      // one hidden ancestor drops the name.
      for (tovix2d::Node* n = &l; n != nullptr; n = n->getParent()) {
        if (!n->isVisible()) return false;
      }
      names.push_back(l.getString());
      return false;
    });
    return names;
  }
  // Looks the row up afresh by its text and returns the label's parent, the node the tests tap.
  // Unlike shownRows() it does not check visibility.
  tovix2d::Node& rowOf(const std::string& name) {
    tovix2d::Node* found = nullptr;
    Tovix2dEx::foreachChild<tovix2d::Label>(*m_menu, [&](tovix2d::Label& l) {
      if (l.getName() == "lab_destination" && l.getString() == name) found = l.getParent();
      return found != nullptr;
    });
    return ::refOfThrow(found, name.c_str(), "DodozMenuTest", __LINE__, "rowOf");
  }
  // The badge holder hangs beside the row, so the search starts at the row's parent. An empty
  // holder counts as not new.
  bool rowIsNew(const std::string& name) {
    tovix2d::Node& badgeHolder = Tovix2dEx::child(*rowOf(name).getParent(), "node_new");
    return !badgeHolder.getChildren().empty() && badgeHolder.getChildren().front()->isVisible();
  }
  bool tabMark(int tab) {
    return Tovix2dEx::child(*m_menu, tab == 1 ? "node_tab_rura_01" : "node_tab_rura_02", "node_tab_select").isVisible();
  }
  std::string heading() { return Tovix2dEx::child<tovix2d::Label>(*m_menu, "lab_menu").getString(); }
  const Corvane::Field::Menu::Skill::Player::Util::SubMenuResult& result() { return *m_top->getSubMenuResult(); }

  Corvane::Field::Menu::Top::Main* m_top = nullptr;
  tovix2d::RefPtr<DodozMenu> m_menu;
};

TEST_F(DodozMenuTest, HubWorldOpensOnItsPlacesAndTabsSwitchToTheOtherWorlds) {
  enterWorld(7);
  // Flag 500 adds the second place; the first one, message 24, shows without a flag from this
  // test.
  SynGame_SetEvtBitFlg(500, 1);
  open();
  EXPECT_EQ(heading(), text(27, 83));
  EXPECT_TRUE(tabMark(1));
  EXPECT_FALSE(tabMark(2));
  EXPECT_EQ(shownRows(), (std::vector<std::string>{text(27, 24), text(27, 19)})) << "rows 505 and 500, in table order";
  tapIn(*m_menu, "node_tab_rura_02");
  EXPECT_EQ(heading(), text(27, 84));
  EXPECT_FALSE(tabMark(1));
  EXPECT_TRUE(tabMark(2));
  std::vector<std::string> worlds;
  for (int n = 72; n <= 78; ++n) worlds.push_back(text(27, n));
  EXPECT_EQ(shownRows(), worlds) << "never the hub, which is the current world";
}

TEST_F(DodozMenuTest, WorldWithoutPlacesOpensOnTheWorldListAndTabOneRefuses) {
  // World 6 has no place open here, so the menu starts on the world list instead of an empty list
  // of places.
  enterWorld(6);
  open();
  EXPECT_EQ(heading(), text(27, 84));
  EXPECT_FALSE(tabMark(1));
  tapIn(*m_menu, "node_tab_rura_01");
  EXPECT_EQ(sounds(Se::Ng), 1);
  EXPECT_EQ(heading(), text(27, 84));
}

TEST_F(DodozMenuTest, SelectingANewRowClearsItsBadgeAndDecidingLeavesTheDestination) {
  enterWorld(0);
  SynGame_SetEvtBitFlg(508, 1);
  open();
  const std::string row = text(27, 27);
  ASSERT_TRUE(rowIsNew(row));
  tapNode(rowOf(row));
  step(2);
  EXPECT_FALSE(rowIsNew(row));
  EXPECT_NE(SynGame_GetEvtBitFlg(539), 0) << "its new flag is set";
  EXPECT_EQ(result().skill, -1) << "a first tap only selects";
  // The second tap on the row already selected is what decides.
  tapNode(rowOf(row));
  step(2);
  settle();
  EXPECT_EQ(result().skill, 0);
  EXPECT_EQ(result().dodozIndex, 1);
  EXPECT_EQ(result().dodozIsArea, 1);
  EXPECT_EQ(manager->getMenuCount(), 1) << "the menus close down to the display";
}

TEST_F(DodozMenuTest, AWorldRowLeavesItsTableRowAndTheWorldList) {
  enterWorld(1);
  SynGame_SetEvtBitFlg(510, 1);  // the regular list has a row too
  open();
  tapIn(*m_menu, "node_tab_rura_02");
  // Shown: the hub, the first world, then the third world's row 3 (the player's world 1 is skipped).
  ASSERT_EQ(shownRows()[2], text(27, 74));
  soundkit::freshSoundPlayer();
  tapNode(rowOf(text(27, 74)));
  step(2);
  tapNode(rowOf(text(27, 74)));
  step(2);
  EXPECT_EQ(sounds(Se::Decide), 1) << "a decision outside key worlds plays the decide sound";
  settle();
  EXPECT_EQ(result().skill, 0);
  // Row 0 is the hub and message 72 is row 1, so message 74 is row 3, although it stands at
  // position 2 on screen.
  EXPECT_EQ(result().dodozIndex, 3) << "the table row, not the position in the list";
  EXPECT_EQ(result().dodozIsArea, 0);
  EXPECT_EQ(SynGame_GetEvtBitFlg(610), 0) << "only the hub rows change the world by flag";
}

TEST_F(DodozMenuTest, HubWorldWithNoOtherWorldOpenRefusesTheWorldTab) {
  for (int bit = 480; bit <= 486; ++bit) SynGame_SetEvtBitFlg(bit, 0);
  enterWorld(7);
  open();
  EXPECT_EQ(shownRows(), std::vector<std::string>{text(27, 24)});
  tapIn(*m_menu, "node_tab_rura_02");
  EXPECT_EQ(sounds(Se::Ng), 1);
  EXPECT_EQ(heading(), text(27, 83));
  EXPECT_TRUE(tabMark(1));
}

TEST_F(DodozMenuTest, TabsRefuseWhileTheWindowIsDisabled) {
  enterWorld(7);  // both lists have rows
  open();
  m_menu->enable(false);
  tapIn(*m_menu, "node_tab_rura_02");
  EXPECT_EQ(sounds(Se::Ng), 1);
  EXPECT_EQ(heading(), text(27, 83));
  m_menu->enable(true);
  tapIn(*m_menu, "node_tab_rura_02");
  // The count covers only what was played since the last sounds() call: it read 1 above and is 0
  // now without a reset.
  EXPECT_EQ(sounds(Se::Ng), 0);
  EXPECT_EQ(heading(), text(27, 84));
}

TEST_F(DodozMenuTest, KeyWorldAsksFirstNoReenablesYesLeaves) {
  // Which question of message file 27 a key type asks: types 3 and 4 ask 95, type 2 asks 96 and
  // type 5 asks 99, but type 4 in free mode asks 96.
  struct Case {
    uint8_t type;
    int question;
    bool freeMode;
  };
  // A custom key in free mode asks as a special key does.
  for (const Case c : {Case{3, 95, false}, Case{2, 96, false}, Case{5, 99, false}, Case{4, 95, false},
                       Case{4, 96, true}}) {
    SCOPED_TRACE(int(c.type));
    // The result and flag 610 outlive a round, so both are cleared; otherwise the last round's
    // decision would satisfy the checks below.
    m_top->getSubMenuResult()->Reset();
    SynGame_SetEvtBitFlg(610, 0);
    enterWorld(1);
    enterKeyWorld(c.type, c.freeMode);
    open();
    const std::string hub = text(27, 80);
    for (int answer = 0; answer < 2; ++answer) {
      tapNode(rowOf(hub));
      step(2);
      // The row needs two taps at first; after a No it is still selected, so one tap brings the
      // box back.
      if (answer == 0) {
        tapNode(rowOf(hub));
        step(2);
      }
      EXPECT_EQ(boxLabel("lab_text"), text(27, c.question));
      EXPECT_FALSE(m_menu->isEnable());
      tapNode(rowOf(hub));
      step(2);
      EXPECT_EQ(result().skill, -1) << "a tap during the box is ignored";
      if (answer == 0) {
        pressBackKey();  // the back key answers No
        step(15);
        settle();
        EXPECT_TRUE(m_menu->isEnable()) << "No brings the window back";
        EXPECT_EQ(result().skill, -1);
      } else {
        step(20);
        tapNode(Tovix2dEx::child(*box(), "node_btn_yes"));
        step(15);
        settle();
      }
    }
    EXPECT_EQ(result().skill, 0);
    EXPECT_EQ(result().dodozIndex, 0);
    EXPECT_NE(SynGame_GetEvtBitFlg(610), 0) << "the key-world row changes the world";
    EXPECT_EQ(manager->getMenuCount(), 1);
    while (manager->getMenuCount() > 1) manager->pop();
    settle();
  }
}

}  // namespace
