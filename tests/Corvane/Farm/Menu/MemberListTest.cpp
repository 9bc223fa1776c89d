/*
 * Drives the farm's member list and its organize menu through a headless menu manager, checking
 * their boxes, buttons and the save data behind them. A test first places monster records, party
 * and standby in the global save, then opens a menu, taps a plate, decides a row and answers the
 * box that appears. Menus advance only while frames are run, so each action is followed by a run
 * before its result is read. Loops over several cases clear the save and pop all menus between
 * rounds, because both outlive a round.
 */
#include "Corvane/Farm/Menu/MemberList.h"

#include <string>
#include <vector>

#include "App/StaticInstance.h"
#include "Corvane/Farm/Menu/MemberList/WinMemberList.h"
#include "Corvane/Farm/Menu/MemberOrganize.h"
#include "Corvane/Menu/Choice/Item/Basic.h"
#include "Corvane/Menu/Formation/Window.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/MonsterList.h"
#include "Corvane/Menu/MonsterPlate.h"
#include "Corvane/Menu/MonsterStatusMini/MainPage.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/System/SceneRenderTree.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"
#include "FarmMenuFixture.h"
#include "Script/SynMsg.h"
#include "tovix2d/2d/Label.h"

namespace {

using Corvane::Farm::Menu::MemberList;
using Corvane::Farm::Menu::MemberOrganize;
using Corvane::Menu::eMEMBERLISTMODE;
using Corvane::Menu::MonsterPlate;
using Corvane::Menu::Window::NoticeWindow;

// The release table gives this kind to uid 20, whose release is then refused with message 24.
constexpr int kCustomKind = 705;

// Expected texts are looked up by message number rather than spelled out, so the tests follow the
// message data and not its wording.
std::string text(uint16_t number) { return Corvane::Ui::Utils::message(4, 21, number); }

// The member list on a headless menu manager. Kind 1 is of family 1, so its sleep question is 26.
class FarmMemberListTest : public FarmMenuTest {
protected:
  // Runs once for the whole suite, so its tests share one sample data tree under s_root.
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(
        buildSampleData("corvane-farm-member-list-", {"scenes", "fonts", "textures", "messages"}, &s_root));
  }
  // Pushes `below` organize menus first, so that the list has something beneath it, then runs 40
  // frames before handing it out. The returned reference relies on the manager keeping the pushed
  // list; do not use it after popAll.
  MemberList& open(eMEMBERLISTMODE mode, int below = 0) {
    for (int i = 0; i < below; ++i) manager->push(MemberOrganize::create());
    tovix2d::RefPtr<MemberList> list = MemberList::create(mode);
    manager->push(list);
    run(40);
    return *list;
  }
  // Searches the whole menu stack, so a list lying beneath another menu still counts as open.
  bool isOpen() const {
    for (int32_t i = 0; i < manager->getMenuCount(); ++i) {
      if (dynamic_cast<MemberList*>(manager->getMenu(i)) != nullptr) return true;
    }
    return false;
  }
  // Selects by tapping the plate's touch node, as a player would. Hidden plates and plates without
  // a monster are passed over, and the field is tested before the uid is asked for.
  void select(MemberList& list, uint32_t uid) {
    MonsterPlate* found = nullptr;
    list.panel().monsterList().forEachMonsterPlate([&](MonsterPlate& p, int, int) {
      if (!p.isVisible() || p.monsterPlateInfo().field == nullptr || p.uid() != uid) return false;
      found = &p;
      return true;
    });
    // A failed assertion leaves only this helper; the calling test carries on with its next line.
    ASSERT_NE(found, nullptr) << uid;
    tapNode(found->touchNode());
    run(2);
  }
  // Reads the title of the last notice in the list. No open box and a box without the label both
  // give an empty string.
  std::string boxTitle() {
    std::vector<NoticeWindow*> open = notices();
    tovix2d::Label* title = open.empty() ? nullptr : Tovix2dEx::findChild<tovix2d::Label>(*open.back(), "lab_index");
    return title == nullptr ? "" : title->getString();
  }
  // An item that is not a Basic row still adds an empty entry, so that positions in the result
  // match row numbers.
  static std::vector<std::string> rowTitles(MemberList& list) {
    std::vector<std::string> out;
    for (const auto& item : list.panel().subMenu().getItems()) {
      auto* row = dynamic_cast<Corvane::Menu::Choice::Item::Basic*>(item.get());
      out.push_back(row != nullptr && row->getTitleLabel() != nullptr ? row->getTitleLabel()->getString() : "");
    }
    return out;
  }
  // An item of another type counts as disabled, so a check for all rows enabled also proves their
  // type.
  static std::vector<bool> rowsEnabled(MemberList& list) {
    std::vector<bool> out;
    for (const auto& item : list.panel().subMenu().getItems()) {
      auto* row = dynamic_cast<Corvane::Menu::Choice::Item::Basic*>(item.get());
      out.push_back(row != nullptr && row->isEnable());
    }
    return out;
  }
  // Rows are numbered from 0: row 2 is sleep or wake, row 3 is release. The 30 frames give the
  // resulting box time to appear before its text is read.
  void act(MemberList& list, uint32_t row) {
    list.panel().subMenu().select(row, true);
    list.panel().subMenu().decide();
    run(30);
  }
};

// Sleep and wake for a farm monster, the row title following within a frame; a party or
// standby monster is refused with 42 or 43 and keeps its flag.
TEST_F(FarmMemberListTest, OnlyAMonsterOutsideTheRowsSleepsAndWakes) {
  keep(0, 1, 1);
  keep(1, 2, 1);
  keep(2, 20, 1);
  setParty({1});
  // Now uid 1 is in the party, uid 2 on standby, and uid 20 in neither, which makes it the one
  // allowed to sleep.
  SynGame_GetPlayerInfo()->standby[0] = 2;
  MemberList& list = open(Corvane::Menu::eMEMBERLISTMODE_FARM);

  select(list, 20);
  EXPECT_EQ(list.panel().sleepRowTitle(), text(9));
  act(list, 2);
  EXPECT_EQ(lastText(), text(26)) << "the sleep question of family 1";
  press("node_btn_yes");
  EXPECT_EQ(lastText(), text(21));
  // The flag is already set while the result box is still showing, before its decision button is
  // pressed.
  EXPECT_EQ(SynGame_GetMonsterInfo(20)->sleep_flg, 1);
  run(1);
  EXPECT_EQ(list.panel().sleepRowTitle(), text(10));
  press("node_btn_decision");

  act(list, 2);
  EXPECT_EQ(lastText(), text(34)) << "the wake question of family 1";
  press("node_btn_no");
  EXPECT_EQ(SynGame_GetMonsterInfo(20)->sleep_flg, 1) << "no keeps it asleep";
  // Answering no leaves no result box to dismiss, so the row can be decided again at once.
  act(list, 2);
  press("node_btn_yes");
  EXPECT_EQ(lastText(), text(23));
  EXPECT_EQ(SynGame_GetMonsterInfo(20)->sleep_flg, 0);
  run(1);
  EXPECT_EQ(list.panel().sleepRowTitle(), text(9));
  press("node_btn_decision");

  struct Case {
    uint32_t uid;
    uint16_t refusal;
  };
  // The same list stays open for both refusals, so each box has to be dismissed before the next
  // plate is tapped.
  for (const Case& c : {Case{1, 42}, Case{2, 43}}) {
    select(list, c.uid);
    act(list, 2);
    EXPECT_EQ(lastText(), text(c.refusal)) << c.uid;
    press("node_btn_decision");
    EXPECT_EQ(SynGame_GetMonsterInfo(c.uid)->sleep_flg, 0) << c.uid;
  }
}

// Who may go: never the last living party monster nor a custom monster; a farm or standby
// monster goes while a living party monster stays. Refusals change nothing.
TEST_F(FarmMemberListTest, ReleaseKeepsALivingPartyMonsterAndEveryCustomMonster) {
  // `party` fills the slots in order, `dead` is the uid marked dead or 0 for none, and `kind`
  // takes effect only when uid 20 is released. In the second case uid 2 is dead, so uid 1 is the
  // last living party monster and gets refusal 18.
  struct Case {
    const char* name;
    std::vector<uint32_t> party;
    uint32_t dead;
    uint32_t release;
    int kind;
    uint16_t refusal;  // 0: allowed
    bool answerNo = false;
  };
  const Case cases[] = {
      {"only party monster", {1}, 0, 1, 1, 18},
      {"the other party monster is dead", {1, 2}, 2, 1, 1, 18},
      {"custom monster on the farm", {1}, 0, 20, kCustomKind, 24},
      {"farm monster", {1}, 0, 20, 1, 0},
      {"standby monster", {1}, 0, 3, 1, 0},
      {"one of two living party monsters", {1, 2}, 0, 2, 1, 0},
      {"answered no", {1}, 0, 20, 1, 0, true},
  };
  for (const Case& c : cases) {
    // A release in an earlier case removed a record, so every case starts again from an empty save
    // with the same four monsters.
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    keep(0, 1, 1);
    keep(1, 2, 1);
    keep(2, 3, 1);
    keep(3, 20, c.release == 20 ? c.kind : 1);
    int slot = 0;
    for (uint32_t uid : c.party) SynGame_GetPlayerInfo()->party[slot++] = uid;
    SynGame_GetPlayerInfo()->standby[0] = 3;
    if (c.dead != 0) SynGame_GetMonsterInfo(c.dead)->prm.death = 1;
    MemberList& list = open(Corvane::Menu::eMEMBERLISTMODE_FARM);
    select(list, c.release);
    act(list, 3);
    // The touch block layer shows as long as a question or refusal is up and must be gone once it
    // is answered.
    EXPECT_TRUE(list.panel().touchBlockLayer().isVisible()) << c.name;
    EXPECT_EQ(boxTitle(), text(15)) << c.name;
    if (c.refusal != 0) {
      EXPECT_EQ(lastText(), text(c.refusal)) << c.name;
      press("node_btn_decision");
      EXPECT_NE(SynGame_GetMonsterInfo(c.release), nullptr) << c.name;
    } else {
      EXPECT_EQ(lastText(), text(19)) << c.name;
      if (c.answerNo) {
        press("node_btn_no");
        EXPECT_FALSE(list.panel().touchBlockLayer().isVisible()) << c.name;
        EXPECT_NE(SynGame_GetMonsterInfo(c.release), nullptr) << c.name;
        manager->popAll();
        run(2);
        // Skips the checks for a completed release, which is why this branch pops the menus
        // itself.
        continue;
      }
      press("node_btn_yes");
      EXPECT_EQ(boxTitle(), text(15)) << c.name;
      EXPECT_EQ(lastText(), text(20)) << c.name;
      press("node_btn_decision");
      EXPECT_EQ(SynGame_GetMonsterInfo(c.release), nullptr) << c.name;
      EXPECT_EQ(SynGame_GetMonsterAssign(c.release), 2) << c.name;
      // Four monsters were kept and one was released, so three remain.
      EXPECT_EQ(list.panel().monsterList().fullMonsterList().size(), 3u) << c.name << ": the list is rebuilt";
      EXPECT_TRUE(isOpen()) << c.name << ": the farm top's list stays";
    }
    EXPECT_FALSE(list.panel().touchBlockLayer().isVisible()) << c.name;
    manager->popAll();
    run(2);
  }
}

// Opened from the field or from breeding, a release closes the list; leaving sorts the records.
TEST_F(FarmMemberListTest, AReleaseClosesTheListOpenedForRoom) {
  for (eMEMBERLISTMODE mode : {Corvane::Menu::eMEMBERLISTMODE_FIELD, Corvane::Menu::eMEMBERLISTMODE_COUPLING}) {
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    keep(0, 1, 1);
    keep(2, 20, 1);  // a hole before it: sorting moves it up
    setParty({1});
    MemberList& list = open(mode);
    select(list, 20);
    act(list, 3);
    press("node_btn_yes");
    press("node_btn_decision");
    // Closing takes frames too; the list is looked for only after it has had time to leave.
    run(60);
    EXPECT_FALSE(isOpen()) << mode;
    EXPECT_EQ(SynGame_GetMonsterInfo(20), nullptr) << mode;
    manager->popAll();
    run(2);
  }
}

// In farm mode the back button depends on a menu lying beneath; field mode has the close button
// with or without one, and coupling mode has back even when the list is alone.
TEST_F(FarmMemberListTest, ButtonsFollowTheMode) {
  struct Case {
    eMEMBERLISTMODE mode;
    int below;
    bool close;
    bool back;
  };
  const Case cases[] = {
      {Corvane::Menu::eMEMBERLISTMODE_FARM, 0, false, false},
      {Corvane::Menu::eMEMBERLISTMODE_FARM, 1, false, true},
      {Corvane::Menu::eMEMBERLISTMODE_FIELD, 0, true, false},
      {Corvane::Menu::eMEMBERLISTMODE_FIELD, 1, true, false},
      {Corvane::Menu::eMEMBERLISTMODE_COUPLING, 0, false, true},
  };
  for (const Case& c : cases) {
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    keep(0, 1, 1);
    setParty({1});
    MemberList& list = open(c.mode, c.below);
    EXPECT_EQ(list.getCloseButton() != nullptr, c.close) << c.mode << " " << c.below;
    EXPECT_EQ(list.getBackButton() != nullptr, c.back) << c.mode << " " << c.below;
    manager->popAll();
    run(2);
  }
}

// Uid 20 starts at record 3 with records 1 and 2 empty; after leaving it must stand at record 1,
// directly behind uid 1.
TEST_F(FarmMemberListTest, LeavingSortsTheKeptMonsters) {
  keep(0, 1, 1);
  keep(3, 20, 1);
  setParty({1});
  MemberList& list = open(Corvane::Menu::eMEMBERLISTMODE_FIELD);
  list.setCloseProc();
  run(60);
  EXPECT_FALSE(isOpen());
  EXPECT_EQ(SynGame_GetAllMonsterInfo()[1].uid, 20u) << "no hole left before it";
}

// Keeps no monster before opening, so it depends on the fixture starting from a save without any.
TEST_F(FarmMemberListTest, WithoutKeptMonstersEveryRowIsDisabled) {
  MemberList& list = open(Corvane::Menu::eMEMBERLISTMODE_FARM);
  EXPECT_EQ(list.panel().monsterList().selectedMonsterPlate(), nullptr);
  EXPECT_FALSE(Tovix2dEx::child(list.panel().statusPage().nodeTree(), "node_root").isVisible());
  EXPECT_EQ(rowsEnabled(list), std::vector<bool>(4, false));
  for (const char* unused : {"node_win_favorite", "node_btn_random"}) {
    EXPECT_FALSE(Tovix2dEx::child(list.panel().nodeTree(), unused).isVisible()) << unused;
  }
  // With a monster selected, row 3 would open the release question or a refusal; here no box may
  // appear.
  act(list, 3);
  EXPECT_TRUE(notices().empty()) << "no row acts without a selection";
}

// The rows carry their titles and follow the selection and the enclosing menu's enabling;
// the plates cannot be dragged out of the list.
TEST_F(FarmMemberListTest, RowsFollowTheSelectionAndTheMenusEnabling) {
  keep(0, 1, 1);
  keep(1, 20, 1);
  setParty({1});
  MemberList& list = open(Corvane::Menu::eMEMBERLISTMODE_FARM);
  select(list, 20);
  // The release title, message 8, comes after the sleep title, message 9: rows do not follow
  // message order, and the row numbers passed to act depend on this order.
  EXPECT_EQ(rowTitles(list), (std::vector<std::string>{text(6), text(7), text(9), text(8)}));
  EXPECT_TRUE(Tovix2dEx::child(list.panel().statusPage().nodeTree(), "node_root").isVisible());
  EXPECT_EQ(rowsEnabled(list), std::vector<bool>(4, true));
  list.panel().enable(false);
  EXPECT_EQ(rowsEnabled(list), std::vector<bool>(4, false)) << "a disabled menu greys every row";
  list.panel().enable(true);
  // Enabling the menu again brings the rows back without a new selection.
  EXPECT_EQ(rowsEnabled(list), std::vector<bool>(4, true));
  list.panel().monsterList().forEachMonsterPlate([](MonsterPlate& p, int, int) {
    EXPECT_FALSE(p.isEnableDrag()) << p.uid();
    return false;
  });
}

// Organize: with an empty party back and close are ignored; deciding writes exactly the rows.
TEST_F(FarmMemberListTest, OrganizeWritesTheRowsOnlyWhenDecided) {
  {
    tovix2d::RefPtr<MemberOrganize> organize = MemberOrganize::create();
    manager->push(organize);
    run(40);
    ASSERT_NE(organize->getCloseButton(), nullptr);
    // The save has no party yet, so this tap must leave the menu on the stack.
    tapNode(*organize->getCloseButton());
    run(40);
    EXPECT_EQ(manager->getMenuCount(), 1) << "an empty party ignores the close button";
    manager->popAll();
    run(2);
  }
  keep(0, 1, 1);
  keep(1, 2, 1);
  keep(2, 3, 1);
  setParty({1, 2});
  SynGame_GetPlayerInfo()->standby[0] = 3;
  tovix2d::RefPtr<MemberOrganize> organize = MemberOrganize::create();
  manager->push(organize);
  run(40);
  // Cleared after the rows were filled: a decide that read the save again would leave slot 0 at 0,
  // while writing the rows restores uid 1.
  SynGame_GetPlayerInfo()->party[0] = 0;  // the rows, not the save, are written back
  organize->decide();
  EXPECT_EQ(SynGame_GetPartyMonsterUid(0), 1u);
  EXPECT_EQ(SynGame_GetPartyMonsterUid(1), 2u);
  // Only two monsters were in the party, so the third row is written as 0.
  EXPECT_EQ(SynGame_GetPartyMonsterUid(2), 0u);
  EXPECT_EQ(SynGame_GetStandbyMonsterUid(0), 3u);
  EXPECT_EQ(organize->getProc(), Corvane::Menu::Base::Back);
}

}  // namespace
