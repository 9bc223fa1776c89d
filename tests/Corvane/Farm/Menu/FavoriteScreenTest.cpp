/*
 * Plays through the farm's favourite team screen with taps and menu decisions: choosing a record,
 * setting it as party or standby, registering and editing one, and the refusals in between. Each
 * test fills the save data first, then opens the screen through open, which pushes it on the
 * fixture's manager, and checks both the box that appears and the rows in the save. The screen's
 * state number tells where it is: 1 is the list, 11 the sub-menu and 12 the question. Menus react
 * over several frames, so each action is followed by a run before the next check.
 */
#include "Corvane/Farm/Menu/FavoriteOrganize.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "App/StaticInstance.h"
#include "Corvane/Farm/Menu/Favorite/MemberOrganizeForFavorite.h"
#include "Corvane/Farm/Menu/Favorite/MenuFavorite.h"
#include "Corvane/Farm/Menu/Favorite/MenuTeamName.h"
#include "Corvane/Farm/Menu/Favorite/Win2ListFavoriteTeam.h"
#include "Corvane/Farm/Menu/Favorite/WinFavorite.h"
#include "Corvane/Menu/MonsterPlateAndSimpleStatus.h"
#include "Corvane/Menu/Window/TitleAndMonsterStatus.h"
#include "Corvane/Farm/Menu/FavoritePartySet.h"
#include "Corvane/Menu/Blank.h"
#include "Corvane/Menu/Choice/Main.h"
#include "Corvane/Menu/Formation/Window.h"
#include "Corvane/Menu/Input/NameEditBox.h"
#include "Corvane/Menu/Input/SingleTextInput.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/MonsterFormation.h"
#include "Corvane/Menu/MonsterList.h"
#include "Corvane/Menu/MonsterPlate.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/System/SceneRenderTree.h"
#include "Corvane/Ui/Utils.h"
#include "Corvane/Menu/Modal/ButtonSet.h"
#include "Corvane/Menu/SaveLoad/SaveMenu.h"
#include "GameData/BackupOperator.h"
#include "GameData/SaveData.h"
#include "GameData/SaveFolder.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"
#include "GameData/SynGameTally.h"
#include "GameData/VirtualEditData.h"
#include "FarmMenuFixture.h"
#include "Script/SynMsg.h"
#include "tovix2d/2d/Label.h"

namespace {

using Corvane::Farm::Menu::FavoriteOrganize;
using Corvane::Farm::Menu::Favorite::MemberOrganizeForFavorite;
using Corvane::Farm::Menu::Favorite::MenuFavorite;
using Corvane::Farm::Menu::Favorite::MenuTeamName;
using Corvane::Menu::MonsterPlate;
using Corvane::Menu::MonsterPlateInfo;
using Corvane::Menu::Window::NoticeWindow;

// Event bit that the screen sets once its explanation has begun; open writes it to choose between
// a first and a later visit.
constexpr int kFirstVisitFlag = 1251;

// The screen's texts are all in section 22 of message file 4, so the tests name them by number
// alone.
std::string text(uint16_t number) { return Corvane::Ui::Utils::message(4, 22, number); }

// The favourite screen in its organize window, pushed with mark 2 over a blank first menu as
// the farm top would be.
class FavoriteScreenTest : public FarmMenuTest {
protected:
  // The sample data is built once for the whole suite, since scenes, fonts and textures are only
  // read by the tests.
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(
        buildSampleData("corvane-favourite-screen-", {"scenes", "fonts", "textures", "messages", "saves"}, &s_root));
  }
  FavoriteOrganize& open(FavoriteOrganize::eMenuType type, bool firstVisitDone = true) {
    SynGame_SetEvtBitFlg(kFirstVisitFlag, firstVisitDone ? 1 : 0);
    manager->push(Corvane::Menu::Blank::create());
    run(20);
    tovix2d::RefPtr<FavoriteOrganize> organize = FavoriteOrganize::create(type);
    // Set before the push. The menus opened later close back to a menu by its id, and the name
    // input names this 2 as its target.
    organize->m_menuId = 2;
    manager->push(organize);
    run(40);
    // The manager holds the menu from here on, so the reference is good only until the menu is
    // popped.
    return *organize;
  }
  // Returns the first menu of the type from the bottom of the stack, or null. Menus inside another
  // menu's own manager, such as the save menu, are not found here.
  template <class T>
  T* find() {
    for (int32_t i = 0; i < manager->getMenuCount(); ++i) {
      if (auto* m = dynamic_cast<T*>(manager->getMenu(i))) return m;
    }
    return nullptr;
  }
  void decideRow(FavoriteOrganize& o, int index) {
    o.screen().list().getList()->select(static_cast<uint32_t>(index), true);
    // The selection gets two frames to settle before it is decided, as the preview follows the
    // selected row.
    run(2);
    o.screen().list().getList()->decide();
    run(30);
  }
  // Row 0 sets the favourite as party, row 1 as standby, and row 2 edits it.
  void subMenu(FavoriteOrganize& o, int row) {
    o.screen().subMenu().select(static_cast<uint32_t>(row), true);
    o.screen().subMenu().decide();
    run(30);
  }
  // Always gives four uids, with 0 for an empty place, so expected rows have to be written out to
  // four.
  static std::vector<unsigned> rows(bool standby) {
    std::vector<unsigned> out;
    for (int s = 0; s < 4; ++s) out.push_back(standby ? SynGame_GetStandbyMonsterUid(s) : SynGame_GetPartyMonsterUid(s));
    return out;
  }
  // Types the name into the open name input and presses decide (or return).
  void name(const std::string& typed, const char* button = "node_btn_decision") {
    MenuTeamName* input = find<MenuTeamName>();
    ASSERT_NE(input, nullptr);
    Corvane::Menu::Input::NameEditBox& box = *input->textInput().getEditBox();
    // Empties the old name one character at a time; the limit of 64 ends the loop even if the box
    // never becomes empty.
    for (int i = 0; i < 64 && !box.getText().empty(); ++i) box.deleteBackward();
    if (!typed.empty()) box.insertText(typed);
    // The keyboard is closed and a frame run before the tap, so the button is pressed with the
    // typing finished.
    box.closeKeyboard();
    frame();
    tapNode(Tovix2dEx::child(input->textInput(), button));
    run(30);
  }
  // Waits for the save menu of the name input to report, then takes its outcome.
  void answerSave() {
    MenuTeamName* input = find<MenuTeamName>();
    ASSERT_NE(input, nullptr);
    // The save menu sits in the name input's own manager and not in the fixture's, so it has to be
    // fetched from there.
    ASSERT_EQ(input->ownManager().getMenuCount(), 1) << "the save menu";
    auto* save = dynamic_cast<Corvane::Menu::SaveLoad::SaveMenu*>(input->ownManager().getMenu(0));
    ASSERT_NE(save, nullptr);
    // The save needs many frames to report; the decide button is tapped only after that.
    run(120);
    tapNode(Tovix2dEx::child(*save->getButtonSet(), "node_btn_decision"));
    run(40);
  }
};

// A first visit explains three times and sets the flag when the first box opens; the next
// visit goes straight to the list.
TEST_F(FavoriteScreenTest, FirstVisitExplainsOnceThenShowsTheList) {
  keep(0, 1, 1);
  setParty({1});
  // Passing false clears the flag, so the box below and the set flag both come from this opening.
  FavoriteOrganize& o = open(FavoriteOrganize::eMenuType_Farm, false);
  EXPECT_EQ(lastText(), text(3));
  EXPECT_NE(SynGame_GetEvtBitFlg(kFirstVisitFlag), 0) << "set as the first box opens";
  press("node_btn_decision");
  EXPECT_EQ(lastText(), text(4));
  press("node_btn_decision");
  EXPECT_EQ(lastText(), text(5));
  press("node_btn_decision");
  EXPECT_TRUE(notices().empty());
  EXPECT_EQ(o.screen().state(), 1);
  manager->popAll();
  run(2);
  // Here open sets the flag itself, so this shows what a set flag does, whoever set it.
  FavoriteOrganize& again = open(FavoriteOrganize::eMenuType_Farm, true);
  EXPECT_TRUE(notices().empty());
  EXPECT_EQ(again.screen().state(), 1);
}

// Refusals of the sub-menu per menu type; none changes the rows. Custom monster 0 is kind
// 705, custom monster 1 kind 706.
TEST_F(FavoriteScreenTest, SubMenuRefusesWhatWouldBreakTheRows) {
  // One refusal: the menu type and sub-menu row to try, the state of the monsters, and the number
  // of the text that must appear.
  struct Case {
    const char* name;
    FavoriteOrganize::eMenuType type;
    int row;
    bool allDead;
    bool standbyHoldsCustom1;
    uint16_t shown;
    std::vector<unsigned> dead = {};      // besides allDead
    unsigned alone = 0;                    // when given, the record's only member
  };
  // In the second case the free battle accepts a fallen team and shows 20, the question itself, so
  // that case is answered no instead of confirmed. In the last two, party 1 and 2 with 2 fallen
  // loses member 1 to the standby, and only the fallen one would be left.
  const Case cases[] = {
      {"all dead as party, farm", FavoriteOrganize::eMenuType_Farm, 0, true, false, 29},
      {"all dead as party, free battle checks customs only", FavoriteOrganize::eMenuType_FreeBattle, 0, true, false,
       20},
      {"every living party member as standby", FavoriteOrganize::eMenuType_Farm, 1, false, false, 24},
      {"custom 0 with custom 1 in the standby", FavoriteOrganize::eMenuType_Farm, 0, false, true, 33},
      // The party left behind keeps only a fallen member: no fighter, in either set-up.
      {"as standby leaving a fallen one, farm", FavoriteOrganize::eMenuType_Farm, 1, false, false, 24, {2}, 1},
      {"as standby leaving a fallen one, free battle", FavoriteOrganize::eMenuType_FreeBattle, 1, false, false, 24, {2},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one save, so it is wiped before each or the party and records of the last
    // one would remain.
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    keep(0, 1, 1);
    keep(1, 2, 1);
    // Uids 3 and 4 are custom monsters 0 and 1; the kinds are asked for and not written as
    // numbers.
    keep(2, 3, SynGame_GetCustomMonsterNoToKind(0));
    keep(3, 4, SynGame_GetCustomMonsterNoToKind(1));
    setParty({1, 2});
    if (c.standbyHoldsCustom1) SynGame_GetPlayerInfo()->standby[0] = 4;
    for (unsigned uid : c.dead) SynGame_GetMonsterInfo(uid)->prm.death = 1;
    // The order matters: a record with a single member is wanted for its own cases, which are also
    // row 1 and would otherwise get the pair 1 and 2.
    if (c.alone != 0) {
      setFavoriteRecord(0, u"Left", {c.alone});
    } else if (c.allDead) {
      SynGame_GetMonsterInfo(1)->prm.death = 1;
      SynGame_GetMonsterInfo(2)->prm.death = 1;
      setFavoriteRecord(0, u"Dead", {1, 2});
    } else if (c.row == 1) {
      setFavoriteRecord(0, u"All", {1, 2});
    } else {
      // Custom monster 0 is in the favourite and custom monster 1 may stand in the standby row, so
      // the two would meet only across the rows.
      setFavoriteRecord(0, u"Cust", {3, 1});
    }
    // Taken before the screen opens, so any change by opening, choosing or refusing shows at the
    // end.
    const std::vector<unsigned> party = rows(false);
    const std::vector<unsigned> standby = rows(true);
    FavoriteOrganize& o = open(c.type);
    decideRow(o, 0);
    ASSERT_EQ(o.screen().state(), 11) << "the sub-menu of a complete record";
    subMenu(o, c.row);
    // Only the first eight bytes are compared, enough to tell which text it is without depending
    // on the rest of it.
    EXPECT_EQ(lastText().substr(0, 8), text(c.shown).substr(0, 8));
    // Text 20 is a question with yes and no; a refusal has a single decide button.
    press(c.shown == 20 ? "node_btn_no" : "node_btn_decision");
    EXPECT_EQ(o.screen().state(), 11) << "back at the sub-menu";
    EXPECT_EQ(rows(false), party);
    EXPECT_EQ(rows(true), standby);
    manager->popAll();
    run(2);
  }
}

// Yes sets the party in the favourite's order, takes its members out of the standby row and
// wakes them in the farm; then the screen is back at the list.
TEST_F(FavoriteScreenTest, YesSetsTheFavouriteAsParty) {
  keep(0, 1, 1);
  keep(1, 2, 1);
  keep(2, 3, 1).sleep_flg = 1;
  setParty({1});
  SynGame_GetPlayerInfo()->standby[0] = 2;
  // Uid 3 sleeps in the farm and uid 2 stands in the standby row, so one favourite covers both
  // ways of moving a monster. Uid 1 is in no record and must leave the party.
  setFavoriteRecord(4, u"Pair", {3, 2});
  FavoriteOrganize& o = open(FavoriteOrganize::eMenuType_Farm);
  decideRow(o, 4);
  subMenu(o, 0);
  // The message is built again here after the question opened, with the team name filled in; the
  // two checks below make sure that the name and side word are really in it.
  EXPECT_EQ(lastText(), Corvane::Ui::Utils::message(4, 22, 20));
  EXPECT_NE(lastText().find("Pair"), std::string::npos) << "the team name in the question";
  EXPECT_NE(lastText().find(text(11)), std::string::npos) << "the side word in the question";
  press("node_btn_yes");
  // The order is the record's, 3 before 2, and not that of the uids.
  EXPECT_EQ(rows(false), (std::vector<unsigned>{3, 2, 0, 0}));
  EXPECT_EQ(rows(true), (std::vector<unsigned>{0, 0, 0, 0}));
  EXPECT_EQ(SynGame_GetMonsterInfo(3)->sleep_flg, 0);
  // Confirms the box that reports the change; only then does the screen return to its list.
  press("node_btn_decision");
  EXPECT_EQ(o.screen().state(), 1);
  EXPECT_NE(find<FavoriteOrganize>(), nullptr);
}

// Back on the sub-menu returns to the list; back on the list leaves the screen.
TEST_F(FavoriteScreenTest, BackLeavesTheSubMenuFirst) {
  keep(0, 1, 1);
  setParty({1});
  setFavoriteRecord(0, u"One", {1});
  FavoriteOrganize& o = open(FavoriteOrganize::eMenuType_Farm);
  decideRow(o, 0);
  ASSERT_EQ(o.screen().state(), 11);
  // 0 means that the press was used up inside the screen, here to close the sub-menu, and -200
  // that the screen itself is to be left.
  EXPECT_EQ(o.screen().onTouchBackButton(), 0);
  run(5);
  EXPECT_EQ(o.screen().state(), 1);
  EXPECT_EQ(o.screen().onTouchBackButton(), -200);

  // An empty row hides the preview a used one showed.
  o.screen().list().getList()->select(0, true);
  run(2);
  EXPECT_TRUE(o.screen().preview(0).isVisible());
  o.screen().list().getList()->select(1, true);
  run(2);
  EXPECT_FALSE(o.screen().preview(0).isVisible());

  // The screen's own back button, as the player taps it: the sub-menu first, then the screen.
  ASSERT_NE(o.getBackButton(), nullptr) << "the favourite screen can be left";
  // Goes through a real tap on the button, unlike the direct calls above, so the button's position
  // and touch handling are covered as well.
  const auto tapBack = [&] {
    tapNode(VOP_REF_OF_THROW(o.getBackButton()->getButton()->getRoot()));
    run(30);
  };
  decideRow(o, 0);
  ASSERT_EQ(o.screen().state(), 11);
  tapBack();
  EXPECT_EQ(o.screen().state(), 1);
  EXPECT_NE(find<FavoriteOrganize>(), nullptr);
  // A question answered no gives the back button back.
  decideRow(o, 0);
  subMenu(o, 0);
  // Without this check the no below could be pressed on some other box.
  ASSERT_EQ(o.screen().state(), 12);
  press("node_btn_no");
  ASSERT_EQ(o.screen().state(), 11);
  tapBack();
  EXPECT_EQ(o.screen().state(), 1);
  tapBack();
  // Leaving the screen takes longer than closing the sub-menu, so it gets more frames before the
  // menu is looked for.
  run(20);
  EXPECT_EQ(find<FavoriteOrganize>(), nullptr);
}

// Registering: an empty row shows 6, then the member choice; three monsters fill places 0-2,
// a sleeping one placed in the row sleeps again; the name is written, the failed save shows
// 26 and 27, and the screen is back at its list.
TEST_F(FavoriteScreenTest, RegisteringFillsTheRecordAndKeepsSleep) {
  keep(0, 1, 1);
  keep(1, 2, 1);
  keep(2, 3, 1).sleep_flg = 1;
  setParty({1});
  FavoriteOrganize& o = open(FavoriteOrganize::eMenuType_Farm);
  // Row 5 has no record, so deciding it starts a registration and opens no sub-menu.
  decideRow(o, 5);
  EXPECT_EQ(lastText(), text(6));
  press("node_btn_decision");
  run(20);
  MemberOrganizeForFavorite* choice = find<MemberOrganizeForFavorite>();
  ASSERT_NE(choice, nullptr);
  EXPECT_EQ(o.favorite().index(), 5);
  Corvane::Menu::MonsterFormation& f = choice->formation();
  // Places 0 and 1 are filled directly; only the third monster is dragged, because dropping it is
  // what wakes it.
  f.formationWindow().resetMembers({MonsterPlateInfo(SynGame_GetMonsterInfo(1), nullptr),
                                    MonsterPlateInfo(SynGame_GetMonsterInfo(2), nullptr)},
                                   {});
  run(2);
  MonsterPlate* farm = nullptr;
  // Looks for the plate of uid 3 in the list: it must be visible and belong to a field. Returning
  // true ends the walk at the first match.
  f.monsterList().forEachMonsterPlate([&](MonsterPlate& p, int, int) {
    if (!p.isVisible() || p.monsterPlateInfo().field == nullptr || p.uid() != 3) return false;
    farm = &p;
    return true;
  });
  ASSERT_NE(farm, nullptr);
  const tovix2d::Vec2 from = middle(farm->touchNode());
  // Right of the party row's plates, at the row's height as its markers place it.
  const float row = Tovix2dEx::child(f.formationWindow(), "node_monster_plate_party01").getPositionY();
  // Touches are given in world coordinates, so the point in the window's root node is converted.
  const tovix2d::Vec2 to =
      Tovix2dEx::child(f.formationWindow(), "node_root").convertToWorldSpace(tovix2d::Vec2(290, row));
  // The finger goes down, halfway and then to the goal, with frames between, so the drag is
  // handled step by step as it would be on a device.
  down(5, from);
  run(1);
  move(5, (from + to) * 0.5f);
  run(2);
  move(5, to);
  run(2);
  up(5, to);
  run(2);
  // The monster was asleep at the start, so the check that it sleeps again means something only if
  // the drop woke it.
  ASSERT_EQ(f.wokenUids(), std::vector<uint32_t>{3});
  tapNode(Tovix2dEx::child(f.formationWindow(), "node_win_button", "node_btn_decision"));
  run(40);
  EXPECT_EQ(SynGame_GetMonsterInfo(3)->sleep_flg, 1) << "asleep again";
  // The members are first held in the menu's own copy of the record; the save keeps its empty
  // record 5 until a name is decided.
  const PARTYSET_RECORD& copy = o.favorite().data();
  EXPECT_EQ(std::vector<uint32_t>(std::begin(copy.party), std::end(copy.party)),
            (std::vector<uint32_t>{1, 2, 3, 0}));
  EXPECT_TRUE(Corvane::Farm::Menu::Favorite::IsInvPartySet(5)) << "nothing written before the name";

  ASSERT_NE(find<MenuTeamName>(), nullptr);
  // 2 is the id that open gave to the favourite screen, so closing the name input also passes over
  // the member choice.
  EXPECT_EQ(find<MenuTeamName>()->m_closeTargetId, 2);
  EXPECT_TRUE(find<MenuTeamName>()->m_ownTouchBlock) << "the name input blocks touches to what lies below";
  name("Trio");
  ASSERT_EQ(find<MenuTeamName>()->ownManager().getMenuCount(), 1);
  EXPECT_TRUE(find<MenuTeamName>()->ownManager().getMenu(0)->m_ownTouchBlock) << "so does the save menu";
  EXPECT_EQ(Corvane::Farm::Menu::Favorite::getTeamName(*SynGame_GetPartySetRecord(5)), "Trio")
      << "written before the save";
  // No backup operator is set in this test, so the save fails, but the record in memory stays
  // written.
  answerSave();
  EXPECT_EQ(lastText(), text(26)) << "no save operator: not saved";
  press("node_btn_decision");
  EXPECT_EQ(lastText(), text(27));
  press("node_btn_decision");
  // Several menus close one after another before the list is back.
  run(60);
  EXPECT_EQ(Corvane::Farm::Menu::Favorite::getTeamName(*SynGame_GetPartySetRecord(5)), "Trio");
  EXPECT_EQ(find<MemberOrganizeForFavorite>(), nullptr);
  EXPECT_EQ(find<MenuTeamName>(), nullptr);
  ASSERT_NE(find<FavoriteOrganize>(), nullptr);
  EXPECT_EQ(o.screen().state(), 1) << "back at the list";
}

// With the save prompt off: an empty name cannot be decided and returning shows the member
// choice again with nothing written, a new favourite shows 26 and 27. A saved edit goes straight back to the
// sub-menu.
TEST_F(FavoriteScreenTest, NameInputCancelsOnEmptyAndSavesOrSkipsThePrompt) {
  keep(0, 1, 1);
  keep(1, 2, 1);
  setParty({1});
  setFavoriteRecord(2, u"Duo", {1, 2});
  FavoriteOrganize& o = open(FavoriteOrganize::eMenuType_Farm);
  // Has to be called before a name is decided, since the choice between save menu and result box
  // is made then.
  o.onDontSave();
  decideRow(o, 3);
  press("node_btn_decision");
  run(20);
  MemberOrganizeForFavorite* choice = find<MemberOrganizeForFavorite>();
  ASSERT_NE(choice, nullptr);
  // The favourite gets uid 2 alone, which no other place in row 3 could supply, so the record
  // shows whether this choice was written.
  choice->formation().formationWindow().resetMembers({MonsterPlateInfo(SynGame_GetMonsterInfo(2), nullptr)}, {});
  run(2);
  tapNode(Tovix2dEx::child(choice->formation().formationWindow(), "node_win_button", "node_btn_decision"));
  run(40);
  // Clears the input and presses decide; the input must stay open and the record empty.
  name("");
  EXPECT_NE(find<MenuTeamName>(), nullptr) << "an empty name is not decided";
  EXPECT_TRUE(Corvane::Farm::Menu::Favorite::IsInvPartySet(3));
  name("", "node_btn_return");
  run(40);
  EXPECT_EQ(find<MenuTeamName>(), nullptr) << "back at the member choice";
  ASSERT_NE(find<MemberOrganizeForFavorite>(), nullptr);
  EXPECT_TRUE(Corvane::Farm::Menu::Favorite::IsInvPartySet(3)) << "nothing written";

  // The members are not set again: the second attempt uses those chosen before the return, and the
  // record below still gets uid 2.
  tapNode(Tovix2dEx::child(choice->formation().formationWindow(), "node_win_button", "node_btn_decision"));
  run(40);
  name("Solo");
  EXPECT_EQ(find<MenuTeamName>()->ownManager().getMenuCount(), 0) << "no save menu";
  EXPECT_EQ(lastText(), text(26));
  press("node_btn_decision");
  EXPECT_EQ(lastText(), text(27));
  press("node_btn_decision");
  run(60);
  EXPECT_EQ(SynGame_GetPartySetRecord(3)->party[0], 2u);
  EXPECT_EQ(Corvane::Farm::Menu::Favorite::getTeamName(*SynGame_GetPartySetRecord(3)), "Solo");
  EXPECT_EQ(o.screen().state(), 1) << "a registration returns to the list";
  // The first screen has its prompt turned off; the second half needs a new one that saves.
  manager->popAll();
  run(2);

  SaveFolder folder;
  RoomyDevice device;
  // The operator works on the local device object, so it is reset before that goes out of scope.
  StaticInstance::mBackupOperator = std::make_unique<BackupOperator>(device);
  FavoriteOrganize& saving = open(FavoriteOrganize::eMenuType_Farm);
  decideRow(saving, 2);
  // Row 2 of the sub-menu edits the record, which leads straight to the member choice.
  subMenu(saving, 2);
  run(20);
  choice = find<MemberOrganizeForFavorite>();
  ASSERT_NE(choice, nullptr);
  // The team of two becomes uid 1 alone, so the second place must end as 0 and not keep the old
  // member.
  choice->formation().formationWindow().resetMembers({MonsterPlateInfo(SynGame_GetMonsterInfo(1), nullptr)}, {});
  run(2);
  tapNode(Tovix2dEx::child(choice->formation().formationWindow(), "node_win_button", "node_btn_decision"));
  run(40);
  name("Uno");
  answerSave();
  // Asked while the operator still exists; it is the proof that a file was written and not just
  // the record in memory.
  EXPECT_TRUE(StaticInstance::mBackupOperator->CheckExistSaveFile());
  StaticInstance::mBackupOperator.reset();
  EXPECT_TRUE(notices().empty()) << "saved: no box";
  run(60);
  EXPECT_EQ(find<MenuTeamName>(), nullptr);
  EXPECT_EQ(Corvane::Farm::Menu::Favorite::getTeamName(*SynGame_GetPartySetRecord(2)), "Uno");
  EXPECT_EQ(SynGame_GetPartySetRecord(2)->party[1], 0u);
  // A registration ends at the list, but an edit ends where it began, with the same record's
  // sub-menu open.
  EXPECT_EQ(saving.screen().state(), 11) << "an edit returns to the sub-menu";
  ASSERT_NE(saving.getBackButton(), nullptr);
  EXPECT_TRUE(saving.getBackButton()->isVisible());
}

// The sample save's ten favourites load as written and the screen judges them: empty rows,
// a lacking team (19), an all-fainted team (29) and both custom monsters together (33).
TEST_F(FavoriteScreenTest, SampleSaveHoldsTenJudgedFavourites) {
  // Reads the sample save as bytes and puts it into the folder that the game loads from, so the
  // normal loading path is used.
  std::ifstream in(s_root / "save" / "favourites" / "savedata", std::ios::binary);
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // An unreadable file gives no bytes, and the test stops here with a clear reason.
  ASSERT_FALSE(bytes.empty());
  SaveFolder folder;
  folder.write("savedata", bytes);
  RoomyDevice device;
  StaticInstance::mBackupOperator = std::make_unique<BackupOperator>(device);
  ASSERT_EQ(StaticInstance::mBackupOperator->LoadSaveData(), 0);
  // The loaded data now lives in the global save, so the operator is no longer needed.
  StaticInstance::mBackupOperator.reset();
  EXPECT_EQ(rows(false), (std::vector<unsigned>{1, 2, 3, 0}));
  using Corvane::Farm::Menu::Favorite::IsInvPartySet;
  using Corvane::Farm::Menu::Favorite::IsLackPartySet;
  struct Case {
    int index;
    const char* name;  // empty: an empty record
    bool lacking;
  };
  // Records 1 and 8 are empty and only 3 lacks a member. An empty record does not count as
  // lacking, so the two judgements stay apart.
  const Case cases[] = {{0, "Vanguard", false}, {1, "", false},       {2, "Night Watch", false},
                        {3, "Stragglers", true}, {4, "Fainted", false}, {5, "Tailor", false},
                        {6, "Seamster", false},  {7, "Both Sewn", false}, {8, "", false},
                        {9, "Lone", false}};
  for (const Case& c : cases) {
    // An empty name in the case stands for an empty record, so the expected value follows from it.
    EXPECT_EQ(IsInvPartySet(c.index), c.name[0] == 0) << c.index;
    EXPECT_EQ(IsLackPartySet(c.index), c.lacking) << c.index;
    if (c.name[0] != 0) {
      EXPECT_EQ(Corvane::Farm::Menu::Favorite::getTeamName(*SynGame_GetPartySetRecord(static_cast<unsigned char>(c.index))),
                c.name);
    }
  }
  EXPECT_EQ(SynGame_GetMonsterInfo(5)->sleep_flg, 1);
  EXPECT_EQ(SynGame_GetMonsterInfo(6)->prm.death, 1);

  struct Refusal {
    int index;
    uint16_t shown;
  };
  // Both records are complete, so they reach the sub-menu and are refused only when set as party:
  // 4 for its fainted members, 7 for holding both custom monsters.
  for (const Refusal& r : {Refusal{4, 29}, Refusal{7, 33}}) {
    FavoriteOrganize& screen = open(FavoriteOrganize::eMenuType_Farm);
    decideRow(screen, r.index);
    ASSERT_EQ(screen.screen().state(), 11) << r.index;
    subMenu(screen, 0);
    EXPECT_EQ(lastText(), text(r.shown)) << r.index;
    press("node_btn_decision");
    manager->popAll();
    run(2);
  }
  // The party is still the one that was loaded, so neither refusal has touched it.
  EXPECT_EQ(rows(false), (std::vector<unsigned>{1, 2, 3, 0}));
  FavoriteOrganize& o = open(FavoriteOrganize::eMenuType_Farm);
  // A lacking record skips the sub-menu: text 19 comes first and the member choice follows.
  decideRow(o, 3);
  EXPECT_EQ(lastText(), text(19));
  press("node_btn_decision");
  run(20);
  EXPECT_NE(find<MemberOrganizeForFavorite>(), nullptr) << "a lacking team goes to the member choice";
  manager->popAll();
  run(2);
}

// Yes sets the favourite into the chosen row of the chosen side: its members leave the other
// row, the row takes them in the favourite's order, and only the farm wakes them. The question
// names the side, and the preview shows the row as it is beside the favourite.
TEST_F(FavoriteScreenTest, YesSetsTheFavouriteIntoTheChosenRowOfItsSide) {
  struct Case {
    const char* name;
    FavoriteOrganize::eMenuType type;
    int row;
    std::vector<unsigned> party, standby;          // the player's, or the other side's (type 3)
    std::vector<unsigned> favorite;
    std::vector<unsigned> wantParty, wantStandby;  // of the same side
    bool woken;
  };
  // In the first case 3 and 2 replace the standby, 2 leaves the party and 4 is dropped. In the
  // second the favourite becomes the party and 2 leaves the standby, where 4 moves up to the first
  // place.
  const Case cases[] = {
      {"farm, as standby", FavoriteOrganize::eMenuType_Farm, 1, {1, 2}, {4}, {3, 2}, {1, 0, 0, 0}, {3, 2, 0, 0}, true},
      {"free battle, as party", FavoriteOrganize::eMenuType_FreeBattle, 0, {1}, {2, 4}, {3, 2}, {3, 2, 0, 0},
       {4, 0, 0, 0}, false},
      {"other side, as party", FavoriteOrganize::eMenuType_FreeBattleOther, 0, {1}, {2, 4}, {3, 2}, {3, 2, 0, 0},
       {4, 0, 0, 0}, false},
      {"other side, as standby", FavoriteOrganize::eMenuType_FreeBattleOther, 1, {1, 4}, {2}, {4, 3}, {1, 0, 0, 0},
       {4, 3, 0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    // The other side's rows are not part of the save, so wiping the save does not clear them.
    ClearVirtualEditData();
    for (int k = 0; k < 5; ++k) keep(k, static_cast<unsigned>(k + 1), 1);
    // Uid 3 is in each of the favourites and asleep at first, so its flag shows whether the set-up
    // wakes members.
    SynGame_GetMonsterInfo(3)->sleep_flg = 1;
    const bool other = c.type == FavoriteOrganize::eMenuType_FreeBattleOther;
    // Lists shorter than four are filled up with 0, the value of an empty place.
    auto at = [](const std::vector<unsigned>& v, std::size_t k) { return k < v.size() ? v[k] : 0u; };
    // The player's own rows stay as they are when the other side is set.
    setParty({5});
    if (other) {
      SetOtherParty(at(c.party, 0), at(c.party, 1), at(c.party, 2), at(c.party, 3));
      SetOtherStandby(at(c.standby, 0), at(c.standby, 1), at(c.standby, 2), at(c.standby, 3));
    } else {
      // Removes the 5 that was set above; for these cases the player's own rows are the ones under
      // test.
      SynGame_GetPlayerInfo()->party[0] = 0;
      for (std::size_t k = 0; k < c.party.size(); ++k) SynGame_GetPlayerInfo()->party[k] = c.party[k];
      for (std::size_t k = 0; k < c.standby.size(); ++k) SynGame_GetPlayerInfo()->standby[k] = c.standby[k];
    }
    setFavoriteRecord(6, u"Set", {at(c.favorite, 0), at(c.favorite, 1), at(c.favorite, 2), at(c.favorite, 3)});
    FavoriteOrganize& o = open(c.type);
    decideRow(o, 6);
    ASSERT_EQ(o.screen().state(), 11);
    subMenu(o, c.row);
    // If a refusal came up instead of the question, its text is printed with the failure.
    ASSERT_EQ(o.screen().state(), 12) << lastText();
    EXPECT_NE(lastText().find(text(other ? 12 : 11)), std::string::npos) << "the side word";
    ASSERT_FALSE(notices().empty());
    EXPECT_EQ(notices().back()->getPositionY(), -430.0f) << "the question is raised over the preview";
    ASSERT_NE(o.getBackButton(), nullptr);
    EXPECT_FALSE(o.getBackButton()->isVisible()) << "no back while the question shows";
    const bool standby = c.row == 1;
    auto caption = [](Corvane::Farm::Menu::Favorite::WinFavorite& w) {
      return Tovix2dEx::child<tovix2d::Label>(w, "lab_favorite").getString();
    };
    // Preview 0 shows the present row and preview 1 the favourite, each with a caption for party
    // or standby.
    EXPECT_EQ(caption(o.screen().preview(0)), text(standby ? 37 : 35));
    EXPECT_EQ(caption(o.screen().preview(1)), text(standby ? 38 : 36));
    int shown = 0;
    // Plates of empty places are hidden, so counting the visible ones gives the number of members.
    for (int k = 0; k < 4; ++k) shown += o.screen().preview(0).plate(k).isVisible() ? 1 : 0;
    EXPECT_EQ(shown, static_cast<int>((standby ? c.standby : c.party).size())) << "the row as it is now";
    press("node_btn_yes");
    std::vector<unsigned> party, standbyRow;
    for (int k = 0; k < 4; ++k) {
      // Reads the rows of the side that was set; the player's own rows are checked apart from them
      // below.
      party.push_back(other ? GetOtherParty(k) : SynGame_GetPartyMonsterUid(k));
      standbyRow.push_back(other ? GetOtherStandby(k) : SynGame_GetStandbyMonsterUid(k));
    }
    EXPECT_EQ(party, c.wantParty);
    EXPECT_EQ(standbyRow, c.wantStandby);
    if (other) {
      EXPECT_EQ(rows(false), (std::vector<unsigned>{5, 0, 0, 0})) << "the player's party untouched";
    }
    EXPECT_EQ(SynGame_GetMonsterInfo(3)->sleep_flg, c.woken ? 0 : 1);
    // A result text of its own for each row: 23 after standby, 22 after party.
    EXPECT_EQ(lastText().substr(0, 8), text(standby ? 23 : 22).substr(0, 8));
    press("node_btn_decision");
    EXPECT_EQ(o.screen().state(), 1);
    manager->popAll();
    run(2);
  }
  // The other side's rows are global, so they are cleared for whatever test runs next.
  ClearVirtualEditData();
}

// The other side's rows decide what can be set there, and a favourite holding custom
// monster 1 cannot join a party holding custom monster 0 as standby.
TEST_F(FavoriteScreenTest, SubMenuRefusesByTheSideItActsOn) {
  struct Case {
    const char* name;
    FavoriteOrganize::eMenuType type;
    int row;
    std::vector<unsigned> otherParty;
    std::vector<unsigned> favorite;
    uint16_t shown;
  };
  // The first case leaves the other party with nobody and is refused. The second leaves the fallen
  // uid 2, which is enough there, so 21 is the question and not a refusal. The last has custom
  // monster 0 as uid 3 in the player's party and custom monster 1 in the favourite.
  const Case cases[] = {
      // Uid 2 is fallen: the other side still needs a member that exists, not a fighter.
      {"other side, standby taking its whole party", FavoriteOrganize::eMenuType_FreeBattleOther, 1, {1}, {1}, 24},
      {"other side, standby leaving a fallen one", FavoriteOrganize::eMenuType_FreeBattleOther, 1, {1, 2}, {1}, 21},
      {"other side, party of fallen only", FavoriteOrganize::eMenuType_FreeBattleOther, 0, {1}, {2}, 29},
      {"farm, custom 1 as standby beside custom 0", FavoriteOrganize::eMenuType_Farm, 1, {}, {4}, 34},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    ClearVirtualEditData();
    keep(0, 1, 1);
    keep(1, 2, 1).prm.death = 1;
    keep(2, 3, SynGame_GetCustomMonsterNoToKind(0));
    keep(3, 4, SynGame_GetCustomMonsterNoToKind(1));
    // The player's party has living members in all cases, so judging it in place of the other side
    // would give a different answer.
    setParty({1, 3});
    auto at = [](const std::vector<unsigned>& v, std::size_t k) { return k < v.size() ? v[k] : 0u; };
    SetOtherParty(at(c.otherParty, 0), at(c.otherParty, 1), at(c.otherParty, 2), at(c.otherParty, 3));
    setFavoriteRecord(1, u"Side", {at(c.favorite, 0), at(c.favorite, 1)});
    FavoriteOrganize& o = open(c.type);
    decideRow(o, 1);
    ASSERT_EQ(o.screen().state(), 11);
    subMenu(o, c.row);
    EXPECT_EQ(lastText().substr(0, 8), text(c.shown).substr(0, 8));
    // The question is declined so that this case ends unchanged at the sub-menu like the others.
    press(c.shown == 21 ? "node_btn_no" : "node_btn_decision");
    EXPECT_EQ(o.screen().state(), 11) << "back at the sub-menu";
    EXPECT_EQ(rows(false), (std::vector<unsigned>{1, 3, 0, 0}));
    manager->popAll();
    run(2);
  }
  ClearVirtualEditData();
}

// A plate of the preview opens that monster's status over the screen; the question under it
// hides until the status closes.
TEST_F(FavoriteScreenTest, PreviewPlateOpensTheStatusOverTheQuestion) {
  keep(0, 1, 1);
  keep(1, 2, 1);
  setParty({1});
  setFavoriteRecord(0, u"Pair", {2, 1});
  FavoriteOrganize& o = open(FavoriteOrganize::eMenuType_Farm);
  decideRow(o, 0);
  subMenu(o, 0);
  ASSERT_EQ(o.screen().state(), 12);
  ASSERT_EQ(notices().size(), 1u);
  // Preview 1 holds the favourite, so its first plate is uid 2, a monster that is not in the
  // party.
  tapNode(o.screen().preview(1).plate(0).touchAreaNode());
  run(40);
  auto* status = find<Corvane::Menu::Window::TitleAndMonsterStatus>();
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->m_openEffect, 3);
  // The screen below stays drawn, which is why the status needs a touch block of its own.
  EXPECT_TRUE(status->m_keepLowerVisible);
  EXPECT_TRUE(status->m_forceBackButton);
  EXPECT_TRUE(status->m_ownTouchBlock) << "the previews below take no taps while it shows";
  EXPECT_TRUE(notices().empty()) << "the question hides under the status";
  // Closes the status as its back button would.
  status->setBackProc();
  run(40);
  EXPECT_EQ(find<Corvane::Menu::Window::TitleAndMonsterStatus>(), nullptr);
  // Only visible boxes are counted, so the number goes from 1 to 0 and back to 1.
  EXPECT_EQ(notices().size(), 1u) << "the question is back";
  ASSERT_NE(o.getBackButton(), nullptr);
  // The question is still open, and it can be left only by its own buttons.
  EXPECT_FALSE(o.getBackButton()->isVisible()) << "but not the back button";
}

// The member choice of a registration opens over the hidden screen, blocking touches below.
TEST_F(FavoriteScreenTest, MemberChoiceOpensWithItsOwnTouchBlock) {
  keep(0, 1, 1);
  setParty({1});
  FavoriteOrganize& o = open(FavoriteOrganize::eMenuType_Farm);
  decideRow(o, 2);
  // Confirms text 6, which an empty row shows before the member choice opens.
  press("node_btn_decision");
  run(20);
  MemberOrganizeForFavorite* choice = find<MemberOrganizeForFavorite>();
  ASSERT_NE(choice, nullptr);
  EXPECT_EQ(choice->m_menuId, 0);
  // The member choice closes to target 1, whereas the name input of a registration closes to 2,
  // the id of the favourite screen.
  EXPECT_EQ(choice->m_closeTargetId, 1);
  EXPECT_EQ(choice->m_openEffect, 1);
  // Unlike the status window, this menu hides the screen it covers.
  EXPECT_FALSE(choice->m_keepLowerVisible);
  EXPECT_TRUE(choice->m_ownTouchBlock);
}

}  // namespace
