/*
 * Opens the profile window for an opponent, a ranked opponent and a master, builds the player's
 * own pages from the save, and compares the labels, icons and positions on them with expected
 * texts. Tests fill the fixture's record first, since the window is created from it, then open it,
 * run frames and look nodes up by name. Many expected texts are built through the game's message
 * system, whose number and text slots are shared, so a slot must be filled right before the
 * message that uses it is read. The last tests turn pages by hand and read the save instead of the
 * record.
 */
#include "Corvane/Network/Menu/Profile/MainData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "App/HudMenuManager.h"
#include "App/StaticInstance.h"
#include "BattleCommon/ScreenPicture.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/MonsterPlate.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Menu/Texture/ResidentTexturePack.h"
#include "Corvane/Network/Menu/BattleCommon/ShowProfile.h"
#include "Corvane/Network/Menu/Profile/Pages.h"
#include "Corvane/OnlineForeignMaster/Data/SaveAccessor.h"
#include "Corvane/System/SceneRenderTree.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/KeyName.h"
#include "GameData/KeyTable.h"
#include "GameData/OnlineRecords.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameParty.h"
#include "GameData/WiFiDanStage.h"
#include "MonsterListFixture.h"
#include "Script/MsgHooks.h"
#include "Script/MsgMacro.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Sprite.h"

namespace {

using Corvane::Network::Menu::BattleCommon::ShowProfile;
using Corvane::Network::Menu::Profile::Details;
using Corvane::Network::Menu::Profile::MainData;
using Corvane::Network::Menu::Profile::Player02;
using Corvane::Network::Menu::Profile::PlayerData02;
using Corvane::Network::Menu::Profile::playTimeText;
using Record = Corvane::OnlineForeignMaster::Data::Profile;

std::string msg(unsigned char g, unsigned char f, unsigned short n) { return Corvane::Ui::Utils::message(g, f, n); }

// A ranking text as the records page builds it: the number or the no-ranking text in slot 0.
std::string rankingText(const std::string& inside) {
  // The text has to be in the game's own encoding before it goes into slot 0, and text 30 of file
  // 2 is read afterwards, because the message takes in what the slot holds at that moment. Each
  // call overwrites the slot.
  const std::vector<unsigned char> mes = Corvane::Ui::Utils::utf8toMes(inside);
  SetMcrMesBuf_ExitMsg(mes.data(), 0);
  return msg(4, 2, 30);
}

// The profile pages in the profile window on the game's menu layer, over the sample scenes.
class ProfilePagesTest : public MonsterListTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(
        buildSampleData("corvane-profile-pages-", {"scenes", "fonts", "textures", "messages", "keys", "sheets"}, &s_root));
  }
  void SetUp() override {
    MonsterListTest::SetUp();
    // The key tables are loaded for every test; the master's page makes its key name from them.
    ASSERT_TRUE(Key::ReadAllData());
    // The pack is made before the manager and released after it, so it outlives every window the
    // manager shows.
    pack = std::make_unique<Corvane::Menu::Texture::ResidentTexturePack>();
    StaticInstance::mSceneRenderTree->addHudLayerTo2DLayer();
    manager = createHudMenuManager();
    std::strcpy(record.name, "Rowan");
    // The two comments differ so that a test can tell them apart: an opponent's window shows this
    // one, a master's window shows free_comment.
    std::strcpy(record.wifi_battle_free_comment, "Good luck out there");
    std::strcpy(record.free_comment, "The master's word");
  }
  void TearDown() override {
    // Drops the fixture's own reference first, then closes the manager, so no window is left when
    // the layer goes away.
    window = nullptr;
    closeHudMenuManager(manager.get());
    manager = nullptr;
    StaticInstance::mSceneRenderTree->removeHudLayerFrom2DLayer();
    pack.reset();
    MonsterListTest::TearDown();
  }
  // The returned pages belong to the window. The fixture's reference keeps them valid after
  // popAll(), until the next open() or TearDown replaces it.
  MainData& open(MainData::eDataType kind) {
    window = ShowProfile::create(record, "Profile", kind);
    manager->push(window.get());
    step(40);
    return *window->profilePages();
  }
  void step(int n) {
    for (int i = 0; i < n; ++i) {
      manager->update();
      frame();
    }
  }
  // Fills one slot of the party or the standby row; slots left at zero count as empty. The uid
  // depends on the slot alone, so party slot 0 and standby slot 0 both get 200.
  void monster(int slot, int level, bool standby = false) {
    MONSTER_INFO& m = standby ? record.party.standby_monster_infos[slot] : record.party.party_monster_infos[slot];
    m.uid = static_cast<uint32_t>(200 + slot);
    m.kind = 1;
    m.prm.level = static_cast<uint8_t>(level);
  }
  // Slots count from 0 and node names from 1, so slot 0 is node_monster_status_01.
  static tovix2d::Node& slot(tovix2d::Node& page, int i) {
    return Tovix2dEx::child(page, "node_monster_status_0" + std::to_string(i + 1));
  }
  // Finds the block first and then the label inside it, because the same label names occur in
  // several blocks of a page.
  static std::string shown(tovix2d::Node& from, const char* block, const char* value = "lab_number") {
    return Tovix2dEx::child<tovix2d::Label>(Tovix2dEx::child(from, block), value).getString();
  }
  // The one page of a class under a node.
  template <class Page>
  static Page& only(tovix2d::Node& under) {
    Page* found = nullptr;
    // Returning true ends the search at the first page found. The caller must be sure that such a
    // page exists under the node.
    Tovix2dEx::foreachChild<Page>(under, [&](Page& p) {
      found = &p;
      return true;
    });
    EXPECT_NE(found, nullptr);
    return *found;
  }

  Record record{};
  std::unique_ptr<Corvane::Menu::Texture::ResidentTexturePack> pack;
  tovix2d::RefPtr<Corvane::Menu::Manager> manager;
  tovix2d::RefPtr<ShowProfile> window;
};

TEST_F(ProfilePagesTest, TheRowShowsItsMonstersCentredInTheFirstSlots) {
  struct Case {
    std::vector<int> slots;
    float shift;  // in slot distances
  };
  // The shift is half the number of free places: two monsters of four give (4 - 2) / 2 = 1, one
  // gives 1.5, none gives 2 and a full row 0.
  const std::vector<Case> cases = {{{0, 2}, 1.0f}, {{}, 2.0f}, {{0, 1, 2, 3}, 0.0f}, {{3}, 1.5f}};
  ScreenPicture picture;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slots.size());
    // Clears the monsters of the case before, since the record lives as long as the test.
    record.party = {};
    // The level tells which slot a monster came from: slots 0 and 2 get levels 10 and 12.
    for (int s : c.slots) monster(s, 10 + s);
    MainData& pages = open(MainData::Opponent);
    if (c.slots.size() == 2) picture.write("profile_opponent_party");
    tovix2d::Node& page = pages.partyPage()->nodeTree();
    // Where the first slot stands in the scene, and the distance between two slots.
    const float x0 = -225.0f + 350.0f, d = 150.0f;
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(slot(page, i).isVisible(), i < static_cast<int>(c.slots.size())) << i;
      // The first slot's own place is -225 + 350 = 125. A lone monster stands at 125 + 150 * 1.5 =
      // 350, two stand at 275 and 425. Hidden slots are moved along with the rest, so their
      // positions are checked as well.
      EXPECT_FLOAT_EQ(slot(page, i).getPositionX(), x0 + d * c.shift + d * static_cast<float>(i)) << i;
    }
    for (size_t i = 0; i < c.slots.size(); ++i) {
      // Monsters close up to the front and keep their order: with slots 0 and 2 filled, place 1
      // shows level 12, not an empty slot.
      EXPECT_EQ(shown(page, ("node_monster_status_0" + std::to_string(i + 1)).c_str(), "lab_value_level"),
                std::to_string(10 + c.slots[i]))
          << "slot " << c.slots[i] << "'s monster in place " << i;
    }
    manager->popAll();
    step(2);
  }
}

TEST_F(ProfilePagesTest, ARankedOpponentsLevelsAndSizesAreHidden) {
  monster(0, 40);
  // This one sits in standby slot 1, yet the check below reads the first place, because the row
  // closes up the empty slot before it.
  monster(1, 41, true);
  record.party.party_monster_infos[0].kind = 3;  // a kind of more than one slot
  for (MainData::eDataType kind : {MainData::RankedOpponent, MainData::Opponent}) {
    SCOPED_TRACE(kind);
    MainData& pages = open(kind);
    const bool ranked = kind == MainData::RankedOpponent;
    for (Corvane::Network::Menu::Profile::PlayerData01* page : {pages.partyPage(), pages.standbyPage()}) {
      // Text 62 of file 30 takes the place of the level. The comparison must be true for the
      // ranked opponent and false for the plain one, so it also fails when a level is hidden
      // without need.
      EXPECT_EQ(shown(page->nodeTree(), "node_monster_status_01", "lab_value_level") == msg(4, 30, 62), ranked);
    }
    tovix2d::Node& holder = Tovix2dEx::child(slot(pages.partyPage()->nodeTree(), 0), "node_monster_plate");
    // The plate is added under the holder at run time and has no name to search for, so it is
    // taken as the first child and checked by type.
    auto* plate = dynamic_cast<Corvane::Menu::MonsterPlate*>(holder.getChildren().front());
    ASSERT_NE(plate, nullptr);
    // The monster's kind takes more than one slot, so the small layout on a ranked opponent's
    // plate gives nothing away, while the plain opponent's plate must use another one.
    EXPECT_EQ(plate->sizeNode().getName() == "node_s", ranked) << "another player's plate has no size layout";
    // Both rows are pages of the same class; the rank block is visible only on the party's.
    EXPECT_FALSE(Tovix2dEx::child(pages.standbyPage()->nodeTree(), "node_rank").isVisible()) << "standby row";
    EXPECT_TRUE(Tovix2dEx::child(pages.partyPage()->nodeTree(), "node_rank").isVisible());
    manager->popAll();
    step(2);
  }
}

TEST_F(ProfilePagesTest, ValuesShowWithinTheirBounds) {
  // Above the bound for rank points, so the label must stop at 99999.
  record.stage_point = 123456;
  record.play_sec = 3600000;
  record.highest_ranking = 0xFFFFFFFF;
  record.ranking = 0;
  record.number_of_won = 12;
  record.trophy = 250;  // not a trophy of the table
  ScreenPicture picture;
  MainData& pages = open(MainData::Opponent);
  picture.write("profile_opponent_rank");
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(pages.partyPage()->nodeTree(), "lab_rankpoint").getString(), "99999");
  tovix2d::Node& tree = window->nodeTree();
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(tree, "lab_title").getString(), "") << "an unknown trophy shows none";
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(tree, "lab_player_name").getString(), "Rowan");
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(tree, "lab_comment").getString(), "Good luck out there");
  // 3600000 seconds are 1000 hours, one more than fits, and the text stops at 999:00:00. For 3723
  // seconds it is 3600 + 2 * 60 + 3, shown as 1:02:03 with two digits for minutes and seconds.
  EXPECT_EQ(playTimeText(3600000), "999:00:00");
  EXPECT_EQ(playTimeText(3723), "1:02:03");
}

TEST_F(ProfilePagesTest, RankingsOfTheRecordsPagesAndTheirUnboundedTwins) {
  tovix2d::RefPtr<PlayerData02> bound = PlayerData02::create();
  tovix2d::RefPtr<Player02> plain = Player02::create();
  // Both pages get the same values through the same base type, so any difference below comes from
  // the page classes and not from the input.
  for (PlayerData02* page : {bound.get(), static_cast<PlayerData02*>(plain.get())}) {
    page->setRanking(0);
    // 101 lies just outside the range in which the bounded page shows a best ranking; 100 is still
    // shown further down.
    page->setHighestRanking(101);
    page->setPlayTime(3600000);
  }
  const std::string none = rankingText(msg(4, 7, 87));
  EXPECT_EQ(shown(bound->nodeTree(), "node_ranking_01"), none);
  // On the bounded page a ranking of 0 and a best ranking of 101 both end up as the no-ranking
  // text, while the plain twin prints 0 and 101 as they are.
  EXPECT_EQ(shown(bound->nodeTree(), "node_ranking_02"), none);
  EXPECT_EQ(shown(plain->nodeTree(), "node_ranking_01"), rankingText("0"));
  EXPECT_EQ(shown(plain->nodeTree(), "node_ranking_02"), rankingText("101"));
  EXPECT_NE(shown(plain->nodeTree(), "node_ranking_02").find("101"), std::string::npos) << "the number itself shows";
  bound->setWonCount(12);
  EXPECT_NE(shown(bound->nodeTree(), "node_victory_01").find("12"), std::string::npos) << "and the wins";
  bound->setDanWonCount(7);
  // Both win counts use text 60 and the same slot 0. The text for 12 must therefore be stored
  // before 7 is written to the slot, or both expectations would read 7.
  SetMcrMesBuf_Num(12, 0);
  const std::string won = msg(4, 2, 60);
  SetMcrMesBuf_Num(7, 0);
  EXPECT_EQ(shown(bound->nodeTree(), "node_victory_02"), msg(4, 2, 60)) << "the wins text";
  EXPECT_EQ(shown(bound->nodeTree(), "node_victory_01"), won);
  EXPECT_EQ(shown(bound->nodeTree(), "node_party_time"), "999:00:00");
  struct Case {
    uint32_t ranking, best;
    std::string shownRanking, shownBest;
  };
  // A current ranking has no cut-off at 100 but stops at 999999, so 1234567 shows as 999999. A
  // best ranking of 0 means none, and its empty text here is not used.
  for (const Case& c : std::vector<Case>{{1, 1, "1", "1"}, {1234567, 100, "999999", "100"}, {5, 0, "5", ""}}) {
    bound->setRanking(c.ranking);
    bound->setHighestRanking(c.best);
    EXPECT_EQ(shown(bound->nodeTree(), "node_ranking_01"), rankingText(c.shownRanking)) << c.ranking;
    EXPECT_EQ(shown(bound->nodeTree(), "node_ranking_02"), c.best == 0 ? none : rankingText(c.shownBest)) << c.best;
  }
}

TEST_F(ProfilePagesTest, AMastersKeyFameAndHiddenValues) {
  ConnectMessageHooks();  // the key's name is made from the key texts
  record.fame_point = 123456;
  monster(0, 5);
  // One key level with what the page should show for it; the colours matter only where shown is
  // true.
  struct Case {
    int level;
    bool keyFlag;  // event bit 1253: the key block is shown at all
    bool shown;
    std::string text;
    tovix2d::Color4B colour, outline;
  };
  const tovix2d::Color4B white(255, 255, 255, 255), black(0, 0, 0, 255);
  const tovix2d::Color4B gold(255, 240, 73, 255), darkGold(222, 172, 0, 255);
  // Level 0 hides the key's labels but not the block. Levels 42 and 99 show digits in white on
  // black, and 100, the first level beyond 99, changes both text and colours. The last case turns
  // the flag off and so also leaves it cleared for later tests.
  const std::vector<Case> cases = {{0, true, false, "", {}, {}},
                                   {42, true, true, "42", white, black},
                                   {99, true, true, "99", white, black},
                                   {100, true, true, "\xE2\x98\x85", gold, darkGold},
                                   {42, false, true, "42", white, black}};
  ScreenPicture picture;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + (c.keyFlag ? "" : " without the key flag"));
    // Set before the window opens, as the page decides then whether to show the block.
    SynGame_SetEvtBitFlg(1253, c.keyFlag);
    std::memset(&record.key_info, 0, sizeof record.key_info);
    record.key_info.uid = 0x0A0B0C0D;  // the key's own header, which the name must not read
    record.key_info.custom.level = static_cast<uint8_t>(c.level);
    record.key_info.custom.first_keyword_id = 1;
    record.key_info.custom.second_keyword_id = 2;
    MainData& pages = open(MainData::Master);
    if (c.level == 100) picture.write("profile_master_key");
    tovix2d::Node& key = Tovix2dEx::child(pages.masterPage()->nodeTree(), "node_key");
    EXPECT_EQ(key.isVisible(), c.keyFlag);
    // Visibility is each node's own setting: in the last case the block is hidden while the labels
    // in it still count as visible.
    for (const char* l : {"lab_comment", "lab_level", "lab_unit"}) EXPECT_EQ(Tovix2dEx::child(key, l).isVisible(), c.shown) << l;
    if (c.shown) {
      auto& level = Tovix2dEx::child<tovix2d::Label>(key, "lab_level");
      EXPECT_EQ(level.getString(), c.text);
      // Red is 255 in both white and gold, so green and blue are enough to tell the two apart.
      EXPECT_EQ(level.getTextColor().g, c.colour.g);
      EXPECT_EQ(level.getTextColor().b, c.colour.b);
      EXPECT_EQ(level.getEffectColor(), tovix2d::Color4F(c.outline)) << "outline";
      // The custom key's name from its data alone, under a custom key's header.
      KEY_INFO custom{};
      custom.type = 4;
      custom.custom = record.key_info.custom;
      char16_t name[128] = {};
      Key::OnlineMakeCustomKeyName(&custom, false, name);
      // The name comes as UTF-16 and is taken through the game's encoding to UTF-8, the form in
      // which the label returns its text.
      const std::vector<unsigned char> mes = Corvane::Ui::Utils::utf16toMes(name);
      const std::string expected = Corvane::Ui::Utils::mesToUtf8(mes.data());
      // Without this, a missing name on both sides would compare as equal.
      EXPECT_FALSE(expected.empty());
      EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(key, "lab_comment").getString(), expected) << "the key's name";
    }
    tovix2d::Node& tree = window->nodeTree();
    EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(tree, "lab_comment").getString(), "The master's word");
    EXPECT_EQ(shown(tree, "node_rankpoint", "lab_rankpoint"), "123456") << "fame points are not capped";
    using Fame = Corvane::OnlineForeignMaster::Data::SaveAccessor::Profile;
    Corvane::Network::Menu::Profile::Master02& records = only<Corvane::Network::Menu::Profile::Master02>(tree);
    // Makes sure the rank check below can fail: if half the points gave the same rank, a page
    // working with wrong points could still pass.
    ASSERT_NE(Fame::fameRank(123456), Fame::fameRank(123456 / 2));
    EXPECT_EQ(shown(records.nodeTree(), "node_rank", "lab_rank"), Fame::fameRankMessageForUTF8(Fame::fameRank(123456)));
    Record copy = record;
    // The call returns a pair, and its second part is the text that the page shows.
    const std::string completion = Corvane::OnlineForeignMaster::Data::SaveAccessor::Profile(copy)
                                       .monsterKindCompletionPercentage()
                                       .second;
    EXPECT_EQ(shown(records.nodeTree(), "node_complete", "lab_numeber"), completion);
    pages.hideDetails(true);
    EXPECT_EQ(shown(tree, "node_rankpoint", "lab_rankpoint"), "?");
    EXPECT_EQ(shown(records.nodeTree(), "node_party_time"), "???:??:??");
    EXPECT_EQ(shown(records.nodeTree(), "node_rank", "lab_rank"), msg(4, 74, 76));
    EXPECT_EQ(shown(records.nodeTree(), "node_complete", "lab_numeber"), "?");
    EXPECT_EQ(shown(records.nodeTree(), "node_victory"), "?");
    EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(tree, "lab_title").getString(), "?");
    manager->popAll();
    step(2);
  }
}

// Every block of a page carries its caption, and each monster row its icon and caption.
TEST_F(ProfilePagesTest, EveryBlockCarriesItsCaptionAndEachRowItsIcon) {
  namespace Pages = Corvane::Network::Menu::Profile;
  using Page = std::function<tovix2d::Node&(MainData&)>;
  // The tables below store functions rather than nodes, because the nodes exist only once a window
  // is open and are new for each kind. This one captures the fixture, so it searches whichever
  // window is open when it is called.
  const Page shortProfile = [this](MainData&) -> tovix2d::Node& { return only<Pages::Short>(window->nodeTree()).nodeTree(); };
  const Page party = [](MainData& m) -> tovix2d::Node& { return m.partyPage()->nodeTree(); };
  const Page standby = [](MainData& m) -> tovix2d::Node& { return m.standbyPage()->nodeTree(); };
  const Page records = [this](MainData&) -> tovix2d::Node& { return only<PlayerData02>(window->nodeTree()).nodeTree(); };
  const Page master = [](MainData& m) -> tovix2d::Node& { return m.masterPage()->nodeTree(); };
  const Page masterRecords = [this](MainData&) -> tovix2d::Node& {
    return only<Pages::Master02>(window->nodeTree()).nodeTree();
  };
  // One caption to check: the kind of profile, the page and block it stands in, and its file and
  // number within message group 4.
  struct Caption {
    MainData::eDataType kind;
    Page page;
    const char* block;
    unsigned char file;
    unsigned short number;
  };
  const std::vector<Caption> captions = {
      {MainData::Opponent, shortProfile, "node_pleyer", 7, 73},   {MainData::Opponent, shortProfile, "node_title", 7, 74},
      {MainData::Opponent, party, "node_rank", 7, 75},            {MainData::Opponent, party, "node_point", 7, 76},
      {MainData::Opponent, party, "node_party_rank", 7, 77},      {MainData::Opponent, records, "node_party_time", 7, 78},
      {MainData::Opponent, records, "node_complete", 7, 79},      {MainData::Opponent, records, "node_ranking_01", 7, 80},
      {MainData::Opponent, records, "node_ranking_02", 7, 81},    {MainData::Opponent, records, "node_victory_01", 7, 82},
      {MainData::Opponent, records, "node_victory_02", 7, 83},    {MainData::Master, master, "node_party_rank", 7, 77},
      {MainData::Master, masterRecords, "node_rank", 74, 86},     {MainData::Master, masterRecords, "node_rankpoint", 74, 87},
      {MainData::Master, masterRecords, "node_party_time", 7, 78}, {MainData::Master, masterRecords, "node_complete", 7, 79},
      {MainData::Master, masterRecords, "node_victory", 7, 82},
  };
  struct Row {
    MainData::eDataType kind;
    Page page;
    unsigned short caption;     // of file 2
    unsigned char outOfParty;  // the icon
  };
  // Party rows expect caption 28 and icon 0, standby rows 29 and 1. A master has no standby entry
  // here.
  const std::vector<Row> rows = {{MainData::Opponent, party, 28, 0},        {MainData::Opponent, standby, 29, 1},
                                 {MainData::RankedOpponent, party, 28, 0},  {MainData::RankedOpponent, standby, 29, 1},
                                 {MainData::Master, master, 28, 0}};
  // What a sprite shows once given a file, to compare a row's icon with.
  auto icon = [](tovix2d::Sprite& sprite) { return std::make_pair(sprite.getSpriteFrame(), sprite.getTexture()); };
  tovix2d::RefPtr<tovix2d::Sprite> spare[2] = {tovix2d::Sprite::create(), tovix2d::Sprite::create()};
  for (unsigned char i = 0; i < 2; ++i) Corvane::Ui::Utils::changeSprite(*spare[i], Corvane::Menu::Utils::getPartyIconPath(i));
  // If both paths led to the same picture, the icon checks below could not notice swapped rows.
  ASSERT_NE(icon(*spare[0]), icon(*spare[1])) << "the two rows need two pictures";
  for (MainData::eDataType kind : {MainData::Opponent, MainData::RankedOpponent, MainData::Master}) {
    SCOPED_TRACE(kind);
    MainData& pages = open(kind);
    for (const Caption& c : captions) {
      // Each pass takes only the entries of its own kind. The ranked opponent has none among the
      // captions, so for it just the rows are checked.
      if (c.kind != kind) continue;
      EXPECT_EQ(shown(c.page(pages), c.block, "lab_category"), msg(4, c.file, c.number)) << c.block;
    }
    for (const Row& r : rows) {
      if (r.kind != kind) continue;
      SCOPED_TRACE(r.caption);
      tovix2d::Node& row = Tovix2dEx::child(r.page(pages), "node_mon_status");
      EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(row, "lab_category").getString(), msg(4, 2, r.caption));
      // The index picks the expected picture: 0 for the party's icon, 1 for the standby row's.
      EXPECT_EQ(icon(Tovix2dEx::child<tovix2d::Sprite>(row, "spr_icon_party")), icon(*spare[r.outOfParty]));
    }
    manager->popAll();
    step(2);
  }
}

TEST_F(ProfilePagesTest, PlainPagingWrapsBothWays) {
  MainData& pages = open(MainData::Opponent);
  // The pages are turned on a separate set of details under its own node, so the profile's own
  // paging plays no part; the opened window only gives the node a parent in the scene.
  tovix2d::RefPtr<tovix2d::Node> holder(tovix2d::Node::create());
  window->addChild(holder.get());
  tovix2d::RefPtr<Details> details = Details::create(*holder);
  std::vector<tovix2d::RefPtr<PlayerData02>> plain = {PlayerData02::create(), PlayerData02::create(),
                                                      PlayerData02::create()};
  details->setPages({plain[0].get(), plain[1].get(), plain[2].get()}, false);
  // Checks all three pages, page n visible and the other two hidden. Within this test the name
  // hides the fixture's page search.
  auto only = [&](int n) {
    for (int i = 0; i < 3; ++i) EXPECT_EQ(plain[static_cast<size_t>(i)]->isVisible(), i == n) << i;
  };
  only(0);
  // Left from page 0 wraps to 2, right from 2 wraps to 0, and one more right reaches 1.
  details->pageLeft();
  EXPECT_EQ(details->currentPage(), 2);
  only(2);
  details->pageRight();
  EXPECT_EQ(details->currentPage(), 0);
  details->pageRight();
  only(1);
  (void)pages;
}

TEST_F(ProfilePagesTest, TheOwnProfileComesFromTheSave) {
  // keep() returns the stored monster, so its level can be set in place. Three different levels
  // show which monster lands in which row and place.
  keep(0, 31, 1).prm.level = 12;
  keep(1, 32, 1).prm.level = 13;
  keep(2, 33, 1).prm.level = 14;
  SynGame_AddParty(31);
  SynGame_AddParty(32);
  SynGame_AddStandby(33);
  // A reference into the save, so these writes change the stored profile itself. They must come
  // before create(), which reads it.
  Record& stored = Corvane::OnlineForeignMaster::Data::SaveAccessor::Root().profile();
  stored.stage_point = 1234;
  stored.number_of_won = 5;
  // Differs from the 5 wins above, so the page cannot pass by showing the wrong count.
  stored.danbattle_of_won = 3;
  tovix2d::RefPtr<tovix2d::Node> shortParent(tovix2d::Node::create());
  tovix2d::RefPtr<tovix2d::Node> detailsParent(tovix2d::Node::create());
  detailsParent->setContentSize(tovix2d::Size(700, 360));
  // No window or manager is involved: the pages are built straight into two bare nodes. Those are
  // declared earlier and therefore outlive the pages when the test ends.
  std::unique_ptr<MainData> pages = MainData::create(MainData::Own, *shortParent, *detailsParent);
  tovix2d::Node& party = pages->partyPage()->nodeTree();
  tovix2d::Node& standby = pages->standbyPage()->nodeTree();
  EXPECT_EQ(shown(party, "node_monster_status_01", "lab_value_level"), "12");
  EXPECT_EQ(shown(party, "node_monster_status_02", "lab_value_level"), "13");
  EXPECT_FALSE(slot(party, 2).isVisible());
  EXPECT_EQ(shown(standby, "node_monster_status_01", "lab_value_level"), "14");
  EXPECT_FALSE(slot(standby, 1).isVisible());
  // The own profile has party and standby pages but no master page, so callers must be ready for
  // null.
  EXPECT_EQ(pages->masterPage(), nullptr);
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(party, "lab_rankpoint").getString(), "1234") << "the stored rank points";
  // The expected rank name is worked out from the same 1234 points by the stage table, and
  // converted, since the table holds it in the game's encoding.
  const unsigned char* stage = WiFiDanStage::GetDanStageName(static_cast<uint8_t>(WiFiDanStage::calcDanStageFromPoint(1234)));
  ASSERT_NE(stage, nullptr);
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(party, "lab_rank").getString(), Corvane::Ui::Utils::mesToUtf8(stage));
  tovix2d::Node& records = only<PlayerData02>(*detailsParent).nodeTree();
  // The slot may still hold another number from building the pages, so 3 is written just before
  // the expected text is read.
  SetMcrMesBuf_Num(3, 0);
  EXPECT_EQ(shown(records, "node_victory_02"), msg(4, 2, 60)) << "the stored ranked wins";
  pages->setVisible(false);
  // Hiding the pages works on the two parents handed to create(), so anything else placed under
  // them disappears too.
  EXPECT_FALSE(shortParent->isVisible());
  EXPECT_FALSE(detailsParent->isVisible());
}

}  // namespace

