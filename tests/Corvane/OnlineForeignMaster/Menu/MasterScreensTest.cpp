/*
 * Tests the masters' menu screens, from the hub and its lists to the invitation and the own
 * profile, on sample data with the network client offline. A test first writes the save, the event
 * flags or the user data, then pushes a screen, because much of this is read while the screen
 * opens. It then taps or decides, steps the manager and reads back boxes, sounds, flags and the
 * save. MasterScreensTest holds the shared setup, and the fixtures derived from it add their own
 * starting state. Event number 31 and bit 1852 carry a screen's outcome past its closing, so many
 * tests set them first and check them last.
 */
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Corvane/Menu/Choice/Main.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Texture/ResidentTexturePack.h"
#include "Corvane/Network/Menu/Profile/MainData.h"
#include "Corvane/OnlineForeignMaster/Menu/InvitationIdList.h"
#include "Corvane/OnlineForeignMaster/Menu/ListRow.h"
#include "Corvane/OnlineForeignMaster/Menu/LooksSetting.h"
#include "Corvane/OnlineForeignMaster/Menu/Main.h"
#include "Corvane/OnlineForeignMaster/Menu/MasterList.h"
#include "Corvane/OnlineForeignMaster/Menu/OtherProfile.h"
#include "Corvane/OnlineForeignMaster/Menu/PartyFormation.h"
#include "Corvane/OnlineForeignMaster/Menu/InvitationMaster.h"
#include "Corvane/OnlineForeignMaster/Menu/Profile.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/Item.h"
#include "GameData/OnlineRecords.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameOnline.h"
#include "GameData/SynGamePlayer.h"
#include "../../Field/Menu/Door/EveryKeySave.h"
#include "Corvane/Field/Menu/Door/Detail/PageControl.h"
#include "Corvane/Field/Menu/Door/KeyList.h"
#include "Corvane/OnlineForeignMaster/Menu/KeySetting.h"
#include "KeyShopFixture.h"
#include "ScreenPicture.h"
#include "SoundKit.h"
#include "TypeText.h"
#include "tovix2d/2d/Sprite.h"

namespace {

namespace M = Corvane::OnlineForeignMaster::Menu;
using Corvane::OnlineForeignMaster::Data::OtherPlayer;

// The number by which the screens answer the script. The tests below see 2 after leaving the hub,
// 4 for the marriage meeting and 13 for the master in slot 3.
constexpr int kFlagMaster = 31;
// Set when a master is confirmed in the list and cleared when the list is left without a choice. A
// hub that opens with it set goes straight to the list.
constexpr int kBitBackToList = 1852;

// A running total over the recorded starts; tests subtract an earlier reading so that sounds from
// opening or selecting do not count.
int sounds(Corvane::Menu::Se::eID id) {
  int n = 0;
  for (uint32_t s : soundkit::startedIds()) n += s == Corvane::Menu::Se::getSeId(id) ? 1 : 0;
  return n;
}

// The masters' screens over the sample data, with the menus' sprite sheets resident.
class MasterScreensTest : public KeyShopTest {
protected:
  // GoogleTest runs this once per suite, and the derived fixtures inherit it, so each of their
  // suites builds the data once before its first test.
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-master-screens-",
                                            {"scenes", "fonts", "messages", "keys", "param", "small_tables", "textures",
                                             "sheets"},
                                            &s_root));
  }
  void SetUp() override {
    KeyShopTest::SetUp();
    m_pack = std::make_unique<Corvane::Menu::Texture::ResidentTexturePack>();
  }
  // The pack is released after the base teardown, so the sprite sheets are still held while the
  // base class takes its own state down.
  void TearDown() override {
    KeyShopTest::TearDown();
    m_pack.reset();
  }

  // A reference into the live save, so a write through it is what the screens read, and what a
  // screen saves can be checked through it.
  static Corvane::OnlineForeignMaster::Data::Save& masters() { return SynGame_GetGameData()->online_foreign_master; }
  // snprintf cuts a text that is too long for the field and still terminates it.
  static void name(Corvane::OnlineForeignMaster::Data::Profile& p, const std::string& text) {
    std::snprintf(p.name, sizeof(p.name), "%s", text.c_str());
  }
  // Loads the expected picture the way the screens do and compares the sprite frame pointers, not
  // the pixels. The null check keeps a picture that failed to load from matching a sprite that has
  // no frame either.
  static bool shows(tovix2d::Node& node, const std::string& path) {
    auto* sprite = dynamic_cast<tovix2d::Sprite*>(&node);
    tovix2d::Sprite* expected = tovix2d::Sprite::create();
    Corvane::Ui::Utils::changeSprite(*expected, path);
    return sprite != nullptr && expected->getSpriteFrame() != nullptr &&
           sprite->getSpriteFrame() == expected->getSpriteFrame();
  }
  // Closes every menu as the close button does and lets the manager run the close.
  void closeAll(Corvane::Menu::Base& top) {
    top.setCloseProc();
    step(30);
  }

  std::unique_ptr<Corvane::Menu::Texture::ResidentTexturePack> m_pack;
};

// --- the players met recently ---

void addHistory(const char* id, const char* who) {
  NetworkHistory h{};
  std::snprintf(h.user_id, sizeof(h.user_id), "%s", id);
  std::snprintf(h.user_name, sizeof(h.user_name), "%s", who);
  // The latest push becomes row 0 of the list: after Aster and then Brin, Brin is row 0 and Aster
  // row 1.
  SynGame_PushNetworkHistory(h);
}

// Reads the labels as they stand at the call, so it has to be called again after each toggle.
std::vector<std::string> rowLabels(M::InvitationIdList& screen) {
  std::vector<std::string> out;
  for (unsigned i = 0; i < screen.list().getItems().size(); ++i) out.push_back(screen.row(i).label().getString());
  return out;
}

TEST_F(MasterScreensTest, TheIdListShowsNamesFirstAndTheToggleFlipsToIdsAndBack) {
  addHistory("111111111", "Aster");
  addHistory("222222222", "Brin");
  for (int opening = 0; opening < 2; ++opening) {
    SCOPED_TRACE(opening);
    M::InvitationIdList& screen = push(M::InvitationIdList::create({}));
    tovix2d::Node& toggle = Tovix2dEx::child(screen, "node_btn_display", "node_btn_display");
    // The toggle's caption is a picture and not a label, which is why the mode is checked through
    // shows().
    tovix2d::Node& caption = Tovix2dEx::child(toggle, "node_default", "spr_txt");
    EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(screen, "prefab_header", "lab_index01").getString(),
              Corvane::Ui::Utils::message(4, 74, 88));
    EXPECT_EQ(rowLabels(screen), (std::vector<std::string>{"Brin", "Aster"})) << "newest first, by name";
    EXPECT_TRUE(shows(caption, "btn_txt_name_display.png"));
    tapNode(toggle);
    step(2);
    // Mode 1 shows the ids; the rows keep their order and only their text changes.
    EXPECT_EQ(screen.displayMode(), 1);
    EXPECT_EQ(rowLabels(screen), (std::vector<std::string>{"222222222", "111111111"}));
    EXPECT_TRUE(shows(caption, "btn_txt_id_display.png"));
    tapNode(toggle);
    step(2);
    EXPECT_EQ(rowLabels(screen), (std::vector<std::string>{"Brin", "Aster"}));
    EXPECT_TRUE(shows(caption, "btn_txt_name_display.png"));
    manager->popAll();
    step(5);
  }
}

TEST_F(MasterScreensTest, TheIdListOfAnEmptyHistoryHasNoRows) {
  M::InvitationIdList& screen = push(M::InvitationIdList::create({}));
  EXPECT_TRUE(screen.list().getItems().empty());
}

TEST_F(MasterScreensTest, DecidingAnIdRowReportsItsIndexOnceAndGoesBack) {
  addHistory("111111111", "Aster");
  addHistory("222222222", "Brin");
  addHistory("333333333", "Cale");
  std::vector<int> got;
  M::InvitationIdList::Config config;
  // The callback gets the row index, not the id. With three pushes the rows are Cale, Brin and
  // Aster, so deciding row 1 must report 1.
  config.callback = [&got](const M::IdResult* r) { got.push_back(r != nullptr ? r->index : -1); };
  M::InvitationIdList& screen = push(M::InvitationIdList::create(config));
  M::ListRow& row = screen.row(1);
  EXPECT_FALSE(row.isDecideButtonVisible()) << "until the row is selected";
  // The first tap only selects the row and brings up its button; the tap on that button decides.
  tapNode(*row.getRootNode());
  step(2);
  EXPECT_TRUE(row.isDecideButtonVisible());
  const int decides = sounds(Corvane::Menu::Se::Decide);
  tapNode(row.node("node_btn_decision"));
  step(2);
  EXPECT_EQ(got, std::vector<int>{1});
  EXPECT_GE(sounds(Corvane::Menu::Se::Decide) - decides, 1);
  EXPECT_EQ(screen.getProc(), Corvane::Menu::Base::Back);
  EXPECT_FALSE(screen.isEnable());
  // Calls the list directly, past the taps, to show that a decision after the screen was disabled
  // does not reach the callback a second time.
  screen.list().decide();
  EXPECT_EQ(got.size(), 1u) << "a disabled list decides nothing";
}

// --- the masters met ---

class MasterListTest : public MasterScreensTest {
protected:
  void SetUp() override {
    MasterScreensTest::SetUp();
    // The names must be in the save before open(), because the rows take their text when the list
    // is created.
    for (int i = 0; i < 10; ++i) name(masters().other_players[i].profile, "Slot " + std::to_string(i));
    // Slot 1 won, slot 2 lost, the rest not fought.
    masters().other_players[1].is_battled = 1;
    masters().other_players[1].is_won = 1;
    // Fought with is_won left at 0 is what counts as lost.
    masters().other_players[2].is_battled = 1;
  }
  M::MasterList& open() {
    M::MasterList& list = push(M::MasterList::create());
    step(2);
    return list;
  }
  void selectRow(M::MasterList& list, unsigned i) {
    tapNode(*list.row(i).getRootNode());
    step(2);
  }
};

TEST_F(MasterListTest, RowsShowNamesAndResultsAndOnlyUnfoughtRowsOfferTheDecision) {
  M::MasterList& list = open();
  // One row for each outcome: row 1 shows lab_result_01, row 2 shows lab_result_02, rows 0 and 3
  // show neither. Only the last two offer the button, so any fight, won or lost, removes it.
  struct Case {
    unsigned row;
    bool won, lost, button;
  } cases[] = {{0, false, false, true}, {1, true, false, false}, {2, false, true, false}, {3, false, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    M::ListRow& row = list.row(c.row);
    EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(row.node("node_online"), "lab_name").getString(),
              "Slot " + std::to_string(c.row));
    EXPECT_EQ(row.node("lab_result_01").isVisible(), c.won);
    EXPECT_EQ(row.node("lab_result_02").isVisible(), c.lost);
    // The name line in place of the row's own details line, which is hidden.
    EXPECT_FALSE(row.node("lab_list_details_02").isVisible());
    EXPECT_TRUE(row.node("node_online").isVisible());
    list.row(c.row).getRootNode();
    // The button is tied to the selection, so the row has to be selected before its absence says
    // anything about the result. The page beside the list follows the same selection.
    selectRow(list, c.row);
    EXPECT_EQ(row.isDecideButtonVisible(), c.button);
    EXPECT_EQ(list.page().playerName(), "Slot " + std::to_string(c.row));
  }
}

TEST_F(MasterListTest, AFoughtRowDecidedOpensNoBoxButPlaysTheOpenSound) {
  M::MasterList& list = open();
  selectRow(list, 2);
  // Read after the selection, so the difference covers decide() alone.
  const int opens = sounds(Corvane::Menu::Se::OpenWindow);
  list.list().decide();
  step(5);
  EXPECT_EQ(box(), nullptr);
  EXPECT_EQ(sounds(Corvane::Menu::Se::OpenWindow) - opens, 1);
}

TEST_F(MasterListTest, ConfirmingSlotThreeSetsItsEventNumberAndTheBitAndClosesTheScreen) {
  M::MasterList& list = open();
  selectRow(list, 3);
  list.list().decide();
  step(5);
  // The question is the master's name joined directly to message 29.
  EXPECT_EQ(boxText(), "Slot 3" + Corvane::Ui::Utils::message(4, 74, 29));
  ASSERT_NO_FATAL_FAILURE(answer("node_btn_no"));
  EXPECT_EQ(SynGame_GetEvtNumFlg(kFlagMaster), 0);
  EXPECT_EQ(SynGame_GetEvtBitFlg(kBitBackToList), 0);
  EXPECT_NE(list.getProc(), Corvane::Menu::Base::Close) << "No leaves the list usable";
  EXPECT_TRUE(list.isEnable());

  list.list().decide();
  step(5);
  ASSERT_NO_FATAL_FAILURE(answer("node_btn_yes"));
  step(30);
  EXPECT_EQ(SynGame_GetEvtNumFlg(kFlagMaster), 13);
  // A close normally clears this bit, as the next test shows, so the confirmed choice must be told
  // apart from a plain close for the hub to return to the list later.
  EXPECT_EQ(SynGame_GetEvtBitFlg(kBitBackToList), 1) << "kept through the close";
  EXPECT_FALSE(manager->hasMenu());
}

TEST_F(MasterListTest, ClosingWithoutAChoiceClearsTheBit) {
  // Set beforehand, since a bit that was 0 from the start would not show that the close clears it.
  SynGame_SetEvtBitFlg(kBitBackToList, 1);
  M::MasterList& list = open();
  closeAll(list);
  EXPECT_EQ(SynGame_GetEvtBitFlg(kBitBackToList), 0);
  EXPECT_FALSE(manager->hasMenu());
}

TEST_F(MasterListTest, TheShownProfileIsReadFromTheSaveNotTheCopy) {
  M::MasterList& list = open();
  // Renamed after open() on purpose: the row keeps the name copied at opening, "Slot 4", while the
  // profile shown on selection comes from the save and reads "Renamed".
  name(masters().other_players[4].profile, "Renamed");
  selectRow(list, 4);
  EXPECT_EQ(std::string(list.shownProfile().name), "Renamed");
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(list.row(4).node("node_online"), "lab_name").getString(), "Slot 4");
}

// --- another master's profile ---

TEST_F(MasterScreensTest, AProfileOffersABattleUnlessTheMasterWasFoughtOrTheOfficialOneBeaten) {
  // For an ordinary master the fight decides, for the official one the win. Lost to once (won 0,
  // fought 1), the ordinary master refuses with message 30 while the official one still offers;
  // beaten, the official one refuses with message 31. The info of an offering case is not used.
  struct Case {
    bool official;
    unsigned char won, fought;
    bool offers;
    int info;
  } cases[] = {{false, 0, 0, true, 0},  {false, 0, 1, false, 30}, {false, 1, 1, false, 30},
               {true, 0, 1, true, 0},   {true, 1, 1, false, 31},  {true, 0, 0, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.official) + " won " + std::to_string(c.won) + " fought " + std::to_string(c.fought));
    Corvane::OnlineForeignMaster::Data::Profile p{};
    name(p, "Rook");
    // The won flag comes before the fought flag. Both have the same type in the table, so swapping
    // them would compile.
    M::OtherProfile& screen = push(M::OtherProfile::create(p, c.official, c.won, c.fought));
    step(5);
    EXPECT_EQ(screen.offersBattle(), c.offers);
    EXPECT_EQ(screen.page().isDetailsHidden(), c.official);
    EXPECT_EQ(boxText(), c.offers ? "Rook" + Corvane::Ui::Utils::message(4, 74, 29) : Corvane::Ui::Utils::message(4, 74, c.info));
    ASSERT_NE(box(), nullptr);
    // findChild is checked for null first, because a refusing box need not contain a yes button.
    EXPECT_EQ(Tovix2dEx::findChild(*box(), "node_btn_yes") != nullptr && Tovix2dEx::child(*box(), "node_btn_yes").isVisible(),
              c.offers);
    manager->popAll();
    step(10);
  }
}

TEST_F(MasterScreensTest, YesKeepsTheEventNumberWhileNoAndTheCloseButtonClearIt) {
  // The number 14 stands for a master already picked before the profile opened. Only yes lets it
  // through to the script; no and the close button both put it back to 0.
  struct Case {
    const char* answer;  // null: the close button
    int kept;
  } cases[] = {{"node_btn_yes", 14}, {"node_btn_no", 0}, {nullptr, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer != nullptr ? c.answer : "close");
    // Set anew in each pass, since two of the three cases end with it cleared.
    SynGame_SetEvtNumFlg(kFlagMaster, 14);
    OtherPlayer other{};
    name(other.profile, "Rook");
    M::OtherProfile& screen = push(M::OtherProfile::create(other));
    step(5);
    if (c.answer != nullptr) {
      ASSERT_NO_FATAL_FAILURE(answer(c.answer));
    } else {
      closeAll(screen);
    }
    step(30);
    EXPECT_FALSE(manager->hasMenu());
    EXPECT_EQ(SynGame_GetEvtNumFlg(kFlagMaster), c.kept);
    EXPECT_EQ(box(), nullptr) << "the box goes with the screen";
  }
}

TEST_F(MasterScreensTest, TheCreatorsTakeTheOfficialAndTheSlotRecords) {
  Corvane::OnlineForeignMaster::Data::OfficialNpc official{};
  name(official.other_player.profile, "Warden");
  // Both records in this test are fought and not won. Through the official creator that still
  // offers a battle, through the plain one it does not, so the creator decides which rule applies.
  official.other_player.is_battled = 1;
  M::OtherProfile& a = push(M::OtherProfile::create(official));
  step(5);
  EXPECT_TRUE(a.isOfficial());
  EXPECT_TRUE(a.offersBattle()) << "fought but not beaten";
  EXPECT_EQ(a.page().playerName(), "Warden");
  manager->popAll();
  step(10);
  OtherPlayer other{};
  other.is_battled = 1;
  M::OtherProfile& b = push(M::OtherProfile::create(other));
  step(5);
  EXPECT_FALSE(b.isOfficial());
  EXPECT_FALSE(b.offersBattle());
}

}  // namespace

namespace {

// --- the hub ---

constexpr int kBitGuidanceAllowed = 1253;
// 0 means that the guidance is still due; the hub sets the bit when it puts the box up, before the
// player answers.
constexpr int kBitFirstGuidance = 1835;
// The fixture sets this to 1 so that the second guidance stays away; a test that wants it sets the
// bit back to 0 before opening the hub.
constexpr int kBitSecondGuidance = 1837;

class HubTest : public MasterScreensTest {
protected:
  void SetUp() override {
    MasterScreensTest::SetUp();
    std::snprintf(SynGame_GetQenUserData()->friend_code_for_display, 12, "%s", "123456789");
    SynGame_SetEvtBitFlg(kBitSecondGuidance, 1);
    // The pending egg is static state of M::Main and outlives a hub, so it is reset both before
    // and after each test.
    M::Main::setEggPendingForTesting(false);
  }
  void TearDown() override {
    // The whole user record is zeroed, so neither an id nor is_reregistered reaches the next test.
    std::memset(static_cast<void*>(SynGame_GetQenUserData()), 0, sizeof(QenUserData));
    M::Main::setEggPendingForTesting(false);
    MasterScreensTest::TearDown();
  }
  // A uid in the first party slot is enough for the hub to count the own master as having a party.
  static void giveOwnParty() { masters().player.profile.party.party_monster_infos[0].uid = 7; }
  // Takes row 5, the way out of the hub, as the sample of the normal colour. The result therefore
  // means "unlike row 5", and asking about row 5 itself always gives false.
  static bool grey(M::Main& hub, unsigned i) {
    return Tovix2dEx::child(*hub.list().getItems().at(i)->getRootNode(), "lab_list_details").getColor() !=
           Tovix2dEx::child(*hub.list().getItems().at(5)->getRootNode(), "lab_list_details").getColor();
  }
  M::Main& open() {
    M::Main& hub = push(M::Main::create());
    step(2);
    return hub;
  }
  // Goes through the list and not through a tap, so it also reaches rows that are refused.
  void decide(M::Main& hub, unsigned i) {
    hub.list().select(i, true);
    hub.list().decide();
    step(3);
  }
};

TEST_F(HubTest, ShowsTheIdInGroupsAndGreysWhatThePlayerCannotDoYet) {
  ScreenPicture picture;
  M::Main& hub = open();
  // The nine digits are split into threes: "123456789" becomes "123,456,789".
  EXPECT_EQ(label(hub.nodeTree(), "node_win_my_id", "lab_player_id"), "123,456,789");
  EXPECT_EQ(label(hub.nodeTree(), "node_win_my_id", "lab_your_id"), Corvane::Ui::Utils::message(4, 74, 21));
  EXPECT_TRUE(Tovix2dEx::child(hub.nodeTree(), "node_win_my_id").isVisible());
  for (unsigned i = 0; i < 6; ++i) {
    // Row i takes message 9 + i, so the six rows run from message 9 to message 14.
    EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*hub.list().getItems()[i]->getRootNode(), "lab_list_details").getString(),
              Corvane::Ui::Utils::message(4, 74, static_cast<unsigned short>(9 + i)));
  }
  // No masters met and no own party: the list, the update and the egg are refused.
  EXPECT_EQ(std::vector<bool>({grey(hub, 0), grey(hub, 1), grey(hub, 2), grey(hub, 4)}),
            std::vector<bool>({true, true, true, false}));
  const int refusals = sounds(Corvane::Menu::Se::Ng);
  for (unsigned i : {0u, 1u, 2u}) decide(hub, i);
  EXPECT_EQ(sounds(Corvane::Menu::Se::Ng) - refusals, 3);
  EXPECT_EQ(hub.state(), M::Main::Idle);
  // A tap on a refused row plays the refusal alone.
  const int decides = sounds(Corvane::Menu::Se::Decide);
  tapNode(*hub.list().getItems()[0]->getRootNode());
  step(2);
  // Still counted from the reading before the loop: three refused decisions and this tap make
  // four.
  EXPECT_EQ(sounds(Corvane::Menu::Se::Ng) - refusals, 4);
  EXPECT_EQ(sounds(Corvane::Menu::Se::Decide), decides);
  EXPECT_TRUE(grey(hub, 0));
  EXPECT_EQ(manager->getMenuCount(), 1);
  EXPECT_EQ(manager->getMenuCount(), 1);
  picture.write("master_hub");
  manager->popAll();
  step(5);

  // An id of five digits is put in the label without grouping, and its box stays hidden.
  std::snprintf(SynGame_GetQenUserData()->friend_code_for_display, 12, "%s", "12345");
  M::Main& other = open();
  EXPECT_EQ(label(other.nodeTree(), "node_win_my_id", "lab_player_id"), "12345");
  EXPECT_FALSE(Tovix2dEx::child(other.nodeTree(), "node_win_my_id").isVisible());
}

TEST_F(HubTest, AnIdThatArrivesAfterTheHubOpenedShowsItsBox) {
  std::memset(SynGame_GetQenUserData()->friend_code_for_display, 0, sizeof SynGame_GetQenUserData()->friend_code_for_display);
  M::Main& hub = open();
  tovix2d::Node& box = Tovix2dEx::child(hub.nodeTree(), "node_win_my_id");
  EXPECT_FALSE(box.isVisible());
  // The login completes while the hub stands.
  std::snprintf(SynGame_GetQenUserData()->friend_code_for_display, 12, "%s", "987654321");
  // One step is enough, because the open hub looks at the id again by itself; no new opening is
  // needed.
  step(1);
  EXPECT_TRUE(box.isVisible());
  EXPECT_EQ(label(hub.nodeTree(), "node_win_my_id", "lab_player_id"), "987,654,321");
}

TEST_F(HubTest, LeavingAndTheMarriageMeetingTellTheScriptThroughEventNumber31) {
  // Starts from 0, so the 2 read below can only come from leaving the hub.
  SynGame_SetEvtNumFlg(kFlagMaster, 0);
  M::Main& hub = open();
  decide(hub, 5);
  step(30);
  EXPECT_EQ(SynGame_GetEvtNumFlg(kFlagMaster), 2);
  EXPECT_FALSE(manager->hasMenu());

  // An own party opens the update and the egg but not the list of masters met; the meeting
  // needs an offer not yet taken.
  giveOwnParty();
  NetworkMarriageMeetingSaveData& meeting = *SynGame_GetNetworkMarriageMeeting();
  // The row opens only with an offer that has not been taken: kind 0 is no offer, kind 12 with
  // married 1 is one already taken, and kind 12 with married 0 is open.
  struct Case {
    uint16_t offeredKind;
    uint8_t married;
    bool meetingGrey;
  };
  for (const Case& c : {Case{0, 0, true}, Case{12, 1, true}, Case{12, 0, false}}) {
    SCOPED_TRACE(std::to_string(c.offeredKind) + " " + std::to_string(c.married));
    // The offer goes into entry 2, so a hub that looked at the first entry alone would leave the
    // row grey in the last case.
    meeting.monsters.monster[2].kind = static_cast<decltype(meeting.monsters.monster[2].kind)>(c.offeredKind);
    meeting.is_marriaged = c.married;
    M::Main& hub = open();
    EXPECT_EQ(std::vector<bool>({grey(hub, 0), grey(hub, 1), grey(hub, 2), grey(hub, 3)}),
              std::vector<bool>({true, false, false, c.meetingGrey}));
    manager->popAll();
    step(5);
  }
  SynGame_SetEvtNumFlg(kFlagMaster, 0);
  // Relies on the state left by the last case, an open offer, so that case has to stay at the end
  // of the loop.
  decide(open(), 3);
  step(30);
  EXPECT_EQ(SynGame_GetEvtNumFlg(kFlagMaster), 4) << "the meeting is the script's";
  EXPECT_FALSE(manager->hasMenu());
}

TEST_F(HubTest, DecisionsWaitForTheGuidanceAndTheEggPending) {
  SynGame_SetEvtNumFlg(kFlagMaster, 0);
  // The first guidance needs this bit set and its own bit at 0.
  SynGame_SetEvtBitFlg(kBitGuidanceAllowed, 1);
  SynGame_SetEvtBitFlg(kBitFirstGuidance, 0);
  M::Main& hub = open();
  EXPECT_EQ(boxText(), Corvane::Ui::Utils::message(4, 74, 19));
  EXPECT_EQ(SynGame_GetEvtBitFlg(kBitFirstGuidance), 1);
  // Row 5 would normally write 2 to the event number, so a number still at 0 shows that the
  // decision was dropped while the box stood.
  decide(hub, 5);
  EXPECT_EQ(SynGame_GetEvtNumFlg(kFlagMaster), 0) << "ignored under the guidance";
  ASSERT_NO_FATAL_FAILURE(answer("node_btn_decision"));
  EXPECT_TRUE(hub.isEnable());
  manager->popAll();
  step(5);

  // The second guidance gives the item it speaks of.
  giveOwnParty();
  SynGame_SetEvtBitFlg(kBitSecondGuidance, 0);
  // Read before the hub opens, so the gift shows as a difference of one whatever the save held.
  const int held = SynGame_GetItemNum(264);
  open();
  EXPECT_EQ(boxText(), Corvane::Ui::Utils::message(4, 83, 16));
  ASSERT_NO_FATAL_FAILURE(answer("node_btn_decision"));
  // The second answer closes the box that follows the guidance when the item is given. At the
  // stack limit that box does not come, which is why the later case answers once.
  ASSERT_NO_FATAL_FAILURE(answer("node_btn_decision"));
  EXPECT_EQ(SynGame_GetItemNum(264), held + 1);
  manager->popAll();
  step(5);

  // At the most the player may hold, the guidance gives nothing.
  const ITEMTBL_STRC* item = Item_GetItemInfo(264);
  ASSERT_NE(item, nullptr);
  // Adds just what is missing to reach the limit; the assertion after it makes sure that the later
  // check starts from a full stack.
  SynGame_AddItem(264, item->stack_limit - SynGame_GetItemNum(264));
  ASSERT_EQ(SynGame_GetItemNum(264), item->stack_limit);
  SynGame_SetEvtBitFlg(kBitSecondGuidance, 0);
  M::Main& full = open();
  EXPECT_EQ(boxText(), Corvane::Ui::Utils::message(4, 83, 16));
  ASSERT_NO_FATAL_FAILURE(answer("node_btn_decision"));
  EXPECT_EQ(box(), nullptr) << boxText();
  EXPECT_EQ(SynGame_GetItemNum(264), item->stack_limit);
  EXPECT_TRUE(full.isEnable());
  manager->popAll();
  step(5);

  // Set before the hub opens, since the announcement comes up with the opening. The OK clears the
  // flag and puts a second menu on the manager.
  M::Main::setEggPendingForTesting(true);
  M::Main& pending = open();
  EXPECT_EQ(pending.state(), M::Main::OpenEgg);
  EXPECT_EQ(boxText(), Corvane::Ui::Utils::message(4, 74, 85));
  ASSERT_NO_FATAL_FAILURE(answer("node_btn_decision"));
  EXPECT_FALSE(M::Main::isEggPending()) << "the ritual runs once";
  EXPECT_EQ(manager->getMenuCount(), 2) << "the ritual above the hub";
}

TEST_F(HubTest, AGuidanceDueWhenTheRitualIsAnnouncedWaitsForTheRitual) {
  giveOwnParty();
  SynGame_SetEvtBitFlg(kBitGuidanceAllowed, 1);
  SynGame_SetEvtBitFlg(kBitFirstGuidance, 0);
  // Two boxes are now due at once. The ritual's announcement goes first, and the guidance bit
  // stays at 0, so the guidance is put off and not lost.
  M::Main::setEggPendingForTesting(true);
  open();
  int boxes = 0;
  // Counts through the whole scene, because box() hands back a single box and would not reveal a
  // second one.
  Tovix2dEx::foreachChild<Corvane::Menu::Window::NoticeWindow>(*scene, [&boxes](Corvane::Menu::Window::NoticeWindow&) {
    ++boxes;
    return false;
  });
  EXPECT_EQ(boxes, 1) << "one box at a time";
  EXPECT_EQ(boxText(), Corvane::Ui::Utils::message(4, 74, 85));
  EXPECT_EQ(SynGame_GetEvtBitFlg(kBitFirstGuidance), 0) << "still to be shown";
  ASSERT_NO_FATAL_FAILURE(answer("node_btn_decision"));
  EXPECT_EQ(manager->getMenuCount(), 2) << "the ritual above the hub";
  EXPECT_EQ(box(), nullptr) << boxText();
}

TEST_F(HubTest, AReissuedPlayerIdIsToldOnceTheHubIsIdle) {
  SynGame_GetQenUserData()->is_reregistered = 1;
  M::Main& hub = open();
  EXPECT_EQ(hub.state(), M::Main::ReportReregistered);
  EXPECT_EQ(boxText(), Corvane::Ui::Utils::message(4, 74, 53));
  // Cleared as soon as the box is up, before the player answers, so opening the hub again does not
  // tell it twice.
  EXPECT_EQ(SynGame_GetQenUserData()->is_reregistered, 0);
  ASSERT_NO_FATAL_FAILURE(answer("node_btn_decision"));
  EXPECT_EQ(hub.state(), M::Main::Idle);
  EXPECT_EQ(box(), nullptr) << "told once: " << boxText();
}

TEST_F(HubTest, TheBitBackToTheListOpensTheListAndTheHubShowsAgainBehindIt) {
  SynGame_SetEvtBitFlg(kBitBackToList, 1);
  M::Main& hub = open();
  ASSERT_NE(top<M::MasterList>(), nullptr) << "the list at once";
  // The hub stays on the manager under the list and only hides its root node, so the same object
  // is on top again afterwards.
  EXPECT_FALSE(Tovix2dEx::child(hub.nodeTree(), "node_root").isVisible());
  // Back leaves the list alone, whereas setCloseProc in closeAll ends every menu. Leaving without
  // a choice also clears bit 1852, or the next hub would jump to the list again.
  top<M::MasterList>()->setBackProc();
  step(30);
  EXPECT_EQ(top<M::Main>(), &hub);
  EXPECT_EQ(SynGame_GetEvtBitFlg(kBitBackToList), 0);
  EXPECT_TRUE(Tovix2dEx::child(hub.nodeTree(), "node_root").isVisible());
  EXPECT_TRUE(hub.isEnable());
}

TEST_F(HubTest, AnUpdateOnTheSameDayChangesNothingAndAFailedDownloadIsTold) {
  giveOwnParty();
  // Serves as a marker: a name that still reads "Kept" at the end shows that the failed download
  // did not overwrite the masters.
  name(masters().other_players[0].profile, "Kept");
  // 05:00 at UTC+9 of the clock's day: the same update day as the clock.
  masters().player.record.updated_unix_time = kNow - 60;
  M::Main& hub = open();
  decide(hub, 1);
  EXPECT_EQ(hub.state(), M::Main::AskUpdate);
  EXPECT_EQ(boxText(), Corvane::Ui::Utils::message(4, 74, 36));
  ASSERT_NO_FATAL_FAILURE(answer("node_btn_no"));
  EXPECT_EQ(hub.state(), M::Main::Idle);

  decide(hub, 1);
  ASSERT_NO_FATAL_FAILURE(answer("node_btn_yes"));
  step(5);
  EXPECT_EQ(boxText(), Corvane::Ui::Utils::message(4, 74, 41));
  // The hub is idle already while message 41 is still on screen; the OK only removes the box.
  EXPECT_EQ(hub.state(), M::Main::Idle);
  ASSERT_NO_FATAL_FAILURE(answer("node_btn_decision"));

  // A day later: the offline client fails the downloads, and the save keeps its masters.
  masters().player.record.updated_unix_time = kNow - 86400;
  // 86400 seconds are one full day, so the stored time falls in an earlier update day at whatever
  // hour kNow lies, and the hub tries to download.
  decide(hub, 1);
  ASSERT_NO_FATAL_FAILURE(answer("node_btn_yes"));
  step(5);
  // rfind with position 0 can only match at the start, so this is a prefix test: message 38 comes
  // first and the client's error text follows. The size check below makes sure that something does
  // follow.
  EXPECT_EQ(boxText().rfind(Corvane::Ui::Utils::message(4, 74, 38), 0), 0u) << boxText();
  EXPECT_GT(boxText().size(), Corvane::Ui::Utils::message(4, 74, 38).size()) << "with the client's error";
  EXPECT_EQ(hub.state(), M::Main::Idle);
  EXPECT_EQ(std::string(masters().other_players[0].profile.name), "Kept");
  // The failed update leaves the time a day old, so it is not taken for an update made today.
  EXPECT_EQ(masters().player.record.updated_unix_time, static_cast<uint64_t>(kNow - 86400));
}

}  // namespace

namespace {

// --- the own master's looks ---

TEST_F(MasterScreensTest, TheLooksSettingPreviewsTheLookItWasMadeWithAndReportsTheChoice) {
  // value 0 belongs to img_character_01.png and value 1 to img_character_02.png. Made with 1 and
  // left alone, the screen reports 1; made with 1 and row 0 tapped, it shows the first picture and
  // reports 0.
  struct Case {
    unsigned char made;
    int select;  // -1: the list is left alone
    int reported;
    const char* shown;
  } cases[] = {{1, -1, 1, "img_character_02.png"}, {0, -1, 0, "img_character_01.png"},
               {1, 0, 0, "img_character_01.png"},  {0, 1, 1, "img_character_02.png"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.made) + " " + std::to_string(c.select));
    ScreenPicture picture;
    std::vector<int> reports;
    M::LooksSetting::Config config;
    config.callback = [&reports](const M::LooksResult::ResultInfo* r) { reports.push_back(r != nullptr ? r->value : -1); };
    M::LooksSetting& screen = push(M::LooksSetting::create(config, c.made));
    EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(screen, "prefab_header", "lab_index01").getString(),
              Corvane::Ui::Utils::message(4, 7, 0));
    for (unsigned short i = 0; i < 2; ++i) {
      // Row 0 takes message 85 and row 1 message 86. The cast to a reference throws if a row is
      // not an M::ListRow.
      EXPECT_EQ(dynamic_cast<M::ListRow&>(*screen.list().getItems().at(i)).label().getString(),
                Corvane::Ui::Utils::message(4, 7, static_cast<unsigned short>(85 + i)));
    }
    if (c.select >= 0) {
      tapNode(*screen.list().getItems().at(static_cast<std::size_t>(c.select))->getRootNode());
      step(2);
    }
    EXPECT_TRUE(shows(Tovix2dEx::child(screen.nodeTree(), "node_image"), c.shown));
    if (c.made == 1 && c.select == 0) picture.write("master_looks");
    tapNode(Tovix2dEx::child(screen.nodeTree(), "node_btn_node_btn_decision", "node_default", "spr_btn_long_01"));
    step(20);
    // Comparing the whole vector also proves that the callback ran exactly once.
    EXPECT_EQ(reports, std::vector<int>({c.reported}));
    EXPECT_FALSE(manager->hasMenu()) << "back to the caller";
  }
  // A Config without a callback is refused at creation, unlike in KeySetting, which accepts one.
  EXPECT_THROW(M::LooksSetting::create({}, 0), std::runtime_error);
}

}  // namespace

namespace {

// --- the invitation and the own master, with the client offline ---

constexpr int kBitKeySetting = 1253;

class OfflineMasterTest : public MasterScreensTest {
protected:
  // The twenty steps let the chosen row's screen or input box come up before the caller asks for
  // top() or types.
  void choose(Corvane::Menu::Choice::Main& list, unsigned i) {
    list.select(i, true);
    list.decide();
    step(20);
  }
  // Expects an InputTextBox on top of the manager. The assertion returns only from this helper, so
  // callers wrap it in ASSERT_NO_FATAL_FAILURE; otherwise they would go on without the typed text.
  void type(const std::string& text) {
    auto* box = top<Corvane::Network::Menu::WiFi::Battle::InputTextBox>();
    ASSERT_NE(box, nullptr);
    tovix2d::Node& decide = typeText(*box, text);
    step();
    tapNode(decide);
    step(30);
  }
  static std::vector<std::string> titles(Corvane::Menu::Choice::Main& list) {
    std::vector<std::string> out;
    for (const auto& row : list.getItems()) {
      out.push_back(Tovix2dEx::child<tovix2d::Label>(*row->getRootNode(), "lab_list_details").getString());
    }
    return out;
  }
};

TEST_F(OfflineMasterTest, AFailedInvitationIsToldWithTheErrorAndChangesNothing) {
  name(masters().invitation_master.profile, "Kept");
  ScreenPicture picture;
  M::InvitationMaster& screen = push(M::InvitationMaster::create());
  EXPECT_EQ(label(screen.nodeTree(), "prefab_header", "lab_index01"), Corvane::Ui::Utils::message(4, 74, 25));
  EXPECT_FALSE(screen.hasInvitedMaster()) << "a name without a party is no master";
  EXPECT_FALSE(screen.hasHistory());
  // With an empty history this row opens nothing, so the menu count stays at 1.
  choose(screen.list(), M::InvitationMaster::PickHistory);
  EXPECT_EQ(manager->getMenuCount(), 1) << "no players met to pick from";
  picture.write("master_invitation_empty");

  choose(screen.list(), M::InvitationMaster::TypeId);
  ASSERT_NO_FATAL_FAILURE(type("123456789"));
  // Steps until the error box is up or the download mode ends, with 90 steps as the limit, so an
  // answer that never comes fails the checks below and does not hang the test.
  for (int i = 0; i < 90 && screen.mode() == M::InvitationMaster::Download &&
                  boxText().rfind(Corvane::Ui::Utils::message(4, 74, 49), 0) != 0;
       ++i) {
    step();
  }
  EXPECT_EQ(screen.playerId(), "123456789");
  EXPECT_EQ(boxText().rfind(Corvane::Ui::Utils::message(4, 74, 49), 0), 0u) << boxText();
  EXPECT_GT(boxText().size(), Corvane::Ui::Utils::message(4, 74, 49).size()) << "with the client's error";
  ASSERT_NO_FATAL_FAILURE(answer("node_btn_decision"));
  EXPECT_EQ(screen.mode(), M::InvitationMaster::Idle);
  EXPECT_EQ(std::string(masters().invitation_master.profile.name), "Kept");
  // The typed id does not enter the history when the download fails.
  EXPECT_EQ(SynGame_GetEnableNetworkHistoryNum(), 0);

  // The box takes nine digits at most: a tenth is not sent.
  choose(screen.list(), M::InvitationMaster::TypeId);
  // Ten digits are typed and the last one, the 0, is cut, which leaves "987654321".
  ASSERT_NO_FATAL_FAILURE(type("9876543210"));
  EXPECT_EQ(screen.playerId(), "987654321");
  for (int i = 0; i < 90 && boxText().rfind(Corvane::Ui::Utils::message(4, 74, 49), 0) != 0; ++i) step();
  ASSERT_NO_FATAL_FAILURE(answer("node_btn_decision"));
  EXPECT_EQ(screen.mode(), M::InvitationMaster::Idle);

  // The close button leaves event number 31 as it was.
  SynGame_SetEvtNumFlg(kFlagMaster, 7);
  // OtherProfile resets event number 31 when it is closed; this screen must not touch it.
  closeAll(screen);
  EXPECT_EQ(SynGame_GetEvtNumFlg(kFlagMaster), 7);
}

TEST_F(OfflineMasterTest, TheKeyRowNeedsBit1253AndTheBackInsideTheSubListAsksNothing) {
  for (int bit : {0, 1}) {
    SCOPED_TRACE(bit);
    // HubTest uses the same bit as kBitGuidanceAllowed. Here it decides whether the fourth row,
    // message 81, is added to the main list.
    SynGame_SetEvtBitFlg(kBitKeySetting, bit);
    M::Profile& screen = push(M::Profile::create());
    std::vector<std::string> expected = {Corvane::Ui::Utils::message(4, 74, 80), Corvane::Ui::Utils::message(4, 74, 16),
                                         Corvane::Ui::Utils::message(4, 74, 17)};
    if (bit == 1) expected.push_back(Corvane::Ui::Utils::message(4, 74, 81));
    EXPECT_EQ(titles(screen.mainList()), expected);
    EXPECT_EQ(titles(screen.subList()),
              std::vector<std::string>({Corvane::Ui::Utils::message(4, 74, 15), Corvane::Ui::Utils::message(4, 7, 2),
                                        Corvane::Ui::Utils::message(4, 74, 82)}));
    EXPECT_FALSE(screen.isSubListShown());
    // Nothing was edited, so the close goes through without the leave question.
    closeAll(screen);
  }

  ScreenPicture picture;
  // Set before the screen is created, because the working profile takes the play time at opening.
  SynGame_GetSystemInfo()->play_time = 4321;
  M::Profile& screen = push(M::Profile::create());
  picture.write("master_own_profile");
  EXPECT_EQ(screen.workingProfile().play_sec, 4321u) << "the play time goes with the master";
  // Changed while the screen is open, so the 4400 read below can only have been taken by the name
  // edit, not at opening.
  SynGame_GetSystemInfo()->play_time = 4400;
  choose(screen.mainList(), 0);
  ASSERT_TRUE(screen.isSubListShown());
  choose(screen.subList(), 0);
  ASSERT_NO_FATAL_FAILURE(type("Wren"));
  EXPECT_EQ(std::string(screen.workingProfile().name), "Wren");
  EXPECT_EQ(screen.page().playerName(), "Wren");
  EXPECT_EQ(screen.workingProfile().play_sec, 4400u) << "taken again with every edit";
  EXPECT_TRUE(screen.hasUnsavedChanges());
  // There is an unsaved name at this point, but from the sub list the key leads back to the main
  // list; the leave question belongs to the main list alone.
  pressBackKey();
  step(5);
  EXPECT_FALSE(screen.isSubListShown()) << "back to the main list";
  EXPECT_EQ(box(), nullptr) << "without the leave question: " << boxText();
  EXPECT_EQ(top<M::Profile>(), &screen);

  // A name takes eight characters, a comment twenty-two.
  choose(screen.mainList(), 2);
  // 26 letters go in and 22 stay, so the comment ends at "v".
  ASSERT_NO_FATAL_FAILURE(type("abcdefghijklmnopqrstuvwxyz"));
  EXPECT_EQ(std::string(screen.workingProfile().free_comment), "abcdefghijklmnopqrstuv");
  choose(screen.mainList(), 0);
  choose(screen.subList(), 0);
  // Ten characters go in and eight stay: "Wrenfield9" becomes "Wrenfiel".
  ASSERT_NO_FATAL_FAILURE(type("Wrenfield9"));
  EXPECT_EQ(std::string(screen.workingProfile().name), "Wrenfiel");
}

TEST_F(OfflineMasterTest, AFormedPartyWithTheSecondCustomMonsterTakesItsParameters) {
  // The saved master already has a party, so the screen starts from its saved custom monster.
  masters().player.profile.party.party_monster_infos[0].uid = 900;
  // The starting value that the formed party has to replace: a 1 left at the end would mean that
  // the saved parameters were kept.
  masters().player.profile.custom_param.kind = 1;
  SAVEDATA& sd = *SynGame_GetSaveData();
  sd.monster[0].uid = 500;
  sd.monster[0].kind = 706;
  // The party refers to a monster by its uid, here 500, and not by its index in sd.monster.
  SynGame_GetGameData()->player.party[0] = 500;
  *SynGame_GetCustomMonsterData(0) = CUSTOMMONSTER_PARAM{{1, 1, 1, 1}, {}, {}, 1, 3, 0, 0};
  *SynGame_GetCustomMonsterData(1) = CUSTOMMONSTER_PARAM{{4, 3, 2, 1}, {}, {}, 2, 7, 1, 0};
  M::Profile& screen = push(M::Profile::create());
  ASSERT_EQ(screen.workingProfile().custom_param.kind, 1);
  choose(screen.mainList(), 1);
  auto* formation = top<M::PartyFormation>();
  ASSERT_NE(formation, nullptr);
  formation->decide();
  step(40);
  EXPECT_EQ(top<M::Profile>(), &screen);
  EXPECT_EQ(screen.workingProfile().party.party_monster_infos[0].uid, 500u);
  // Record 0 carries kind 3 and record 1 kind 7, so a 7 shows that monster kind 706 was matched
  // with the second record.
  EXPECT_EQ(screen.workingProfile().custom_param.kind, 7) << "the record of kind 706";
  EXPECT_EQ(screen.workingProfile().custom_param.parts_id[0], 4);
  EXPECT_TRUE(screen.hasUnsavedChanges());
}

TEST_F(OfflineMasterTest, TheChosenKeyIsOfferedWithTheMaster) {
  const EveryKeySave keys = EveryKeySave::make();
  SynGame_SetEvtBitFlg(kBitKeySetting, 1);
  M::Profile& screen = push(M::Profile::create());
  // Row 3 exists only because bit 1253 was set before the screen was created.
  choose(screen.mainList(), 3);
  M::KeySetting* setting = top<M::KeySetting>();
  ASSERT_NE(setting, nullptr);
  Corvane::Field::Menu::Door::KeyList& list = setting->keyList();
  for (unsigned i = 0; i < list.getKeyNum(); ++i) {
    if (list.getKeyUid(i) == keys.platinum) list.select(i, true);
  }
  // The detail pages may lie over the button.
  setting->pages().setVisible(false);
  tapNode(Tovix2dEx::child(*setting, "node_btn_used"));
  step(30);
  EXPECT_EQ(top<M::Profile>(), &screen);
  EXPECT_EQ(screen.workingProfile().key_info.uid, keys.platinum);
  // Compares the whole record byte by byte, so a profile that took over just the uid would fail.
  EXPECT_EQ(std::memcmp(&screen.workingProfile().key_info, SynGame_GetKeyInfo(keys.platinum), sizeof(KEY_INFO)), 0);
  EXPECT_TRUE(screen.hasUnsavedChanges());
}

TEST_F(OfflineMasterTest, OfTwoCustomMonstersInTheFormedPartyTheLaterOneGivesItsParameters) {
  SAVEDATA& sd = *SynGame_GetSaveData();
  sd.monster[0].uid = 501;
  sd.monster[0].kind = 705;
  sd.monster[1].uid = 500;
  sd.monster[1].kind = 706;
  // Slot 0 holds kind 705 with record 0 (kind 3), slot 1 holds kind 706 with record 1 (kind 7).
  // The profile has room for one set of parameters, and the later slot's set is the one that
  // stays.
  SynGame_GetGameData()->player.party[0] = 501;
  SynGame_GetGameData()->player.party[1] = 500;
  *SynGame_GetCustomMonsterData(0) = CUSTOMMONSTER_PARAM{{1, 1, 1, 1}, {}, {}, 1, 3, 0, 0};
  *SynGame_GetCustomMonsterData(1) = CUSTOMMONSTER_PARAM{{4, 3, 2, 1}, {}, {}, 2, 7, 1, 0};
  M::Profile& screen = push(M::Profile::create());
  choose(screen.mainList(), 1);
  auto* formation = top<M::PartyFormation>();
  ASSERT_NE(formation, nullptr);
  formation->decide();
  step(40);
  ASSERT_EQ(screen.workingProfile().party.party_monster_infos[1].uid, 500u);
  EXPECT_EQ(screen.workingProfile().custom_param.kind, 7) << "the record of kind 706, the later one";
}

TEST_F(OfflineMasterTest, LeavingAfterAnEditAsksAndAFailedUploadKeepsTheSave) {
  name(masters().player.profile, "Saved");
  M::Profile& screen = push(M::Profile::create());
  // The grey is read from the node's colour: anything but plain white counts.
  EXPECT_NE(Tovix2dEx::child(screen.nodeTree(), "node_btn_accdel").getColor(), tovix2d::Color3B(255, 255, 255))
      << "greyed: no registered account";
  choose(screen.mainList(), 2);
  ASSERT_NO_FATAL_FAILURE(type("Hello there"));
  EXPECT_EQ(std::string(screen.workingProfile().free_comment), "Hello there");

  // Unlike the back key inside the sub list, here it meets an unsaved edit in the main list and
  // brings up message 32.
  pressBackKey();
  step(3);
  EXPECT_EQ(screen.state(), M::Profile::LeaveConfirm);
  EXPECT_EQ(boxText(), Corvane::Ui::Utils::message(4, 74, 32));
  ASSERT_NO_FATAL_FAILURE(answer("node_btn_no"));
  EXPECT_EQ(screen.state(), M::Profile::Idle);
  EXPECT_EQ(top<M::Profile>(), &screen);

  // Offline the login stands but the upload fails: the error is told, the save keeps its master.
  screen.execDecideUpload();
  // The edit counts as handled once the upload has been started, before its result is known. That
  // is why a new edit is needed further down to bring the question back.
  EXPECT_FALSE(screen.hasUnsavedChanges());
  // Waits for the upload state to end, for 120 steps at most; the extra steps after it let the
  // error box appear.
  for (int i = 0; i < 120 && screen.state() == M::Profile::Upload; ++i) step();
  step(2);
  EXPECT_EQ(boxText().rfind(Corvane::Ui::Utils::message(4, 77, 12), 0), 0u) << boxText();
  ASSERT_NO_FATAL_FAILURE(answer("node_btn_decision"));
  // The edits live in the screen's working profile. The failed upload does not write them to the
  // save, so the old name and the empty comment remain.
  EXPECT_EQ(std::string(masters().player.profile.name), "Saved");
  EXPECT_EQ(masters().player.profile.free_comment[0], 0);

  // With a new edit the question comes again; yes leaves without saving.
  choose(screen.mainList(), 2);
  ASSERT_NO_FATAL_FAILURE(type("Again"));
  pressBackKey();
  step(3);
  // Yes drops the working profile with its comment, and the check on the save below still finds an
  // empty string.
  ASSERT_NO_FATAL_FAILURE(answer("node_btn_yes"));
  step(30);
  EXPECT_FALSE(manager->hasMenu());
  EXPECT_EQ(masters().player.profile.free_comment[0], 0);
}

}  // namespace
