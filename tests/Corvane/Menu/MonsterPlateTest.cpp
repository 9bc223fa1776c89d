/*
 * Checks a monster plate from the outside: the lists it is built from, the marks and colours it
 * shows, and how it answers touches. Typically a test stores a save record with keep(), wraps it
 * and an optional battle record in a MonsterPlateInfo, creates a plate and reads named nodes below
 * sizeNode(). The plate follows its records while it lives, so several tests change a record in
 * place and then run a frame or reset the plate. Party and standby places, game flags and the list
 * of started sounds lie outside the plate and are set or cleared between steps.
 */
#include "Corvane/Menu/MonsterPlate.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Battle/BtlDlvr.h"
#include "Battle/BtlMns.h"
#include "Corvane/Menu/MonsterPlateInfo.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameLibrary.h"
#include "MonsterPlateFixture.h"
#include "Tovix2dEx/Animation/AnimateClip.h"
#include "Tovix2dEx/Animation/AnimationManager.h"
#include "romgen/PngWriter.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/renderer/Renderer.h"
#include "tovix2d/renderer/SoftwareRenderer.h"

namespace {

using Corvane::Menu::MonsterPlate;
using Corvane::Menu::MonsterPlateInfo;
using Child = MonsterPlate::eChildNode;

// Indexed by the value of eChildNode in EachMarkFollowsItsStateRule, so the order here has to
// match that enum. A name put in the wrong place would make that test look at another mark.
const char* const kChildNames[] = {"spr_icon_size", "spr_icon_poison",  "node_icon_check",   "node_icon_item",
                                   "node_icon_waltz_change", "spr_bg_death", "node_effect02", "node_death_effect",
                                   "spr_icon_gender", "spr_icon_party_standby", "lab_star"};

// Keeps the list's order, so the comparisons below check the order as well as the members. The
// field pointer is read without a check, so it suits lists whose infos all carry a save record.
std::vector<uint32_t> uids(const std::vector<MonsterPlateInfo>& list) {
  std::vector<uint32_t> out;
  for (const MonsterPlateInfo& i : list) out.push_back(i.field->uid);
  return out;
}
// The same for the makers that return bare record pointers instead of plate infos.
std::vector<uint32_t> uids(const std::vector<const MONSTER_INFO*>& list) {
  std::vector<uint32_t> out;
  for (const MONSTER_INFO* m : list) out.push_back(m->uid);
  return out;
}

TEST_F(MonsterPlateTest, SlotMakersKeepFilledSlotsInOrderWithoutGaps) {
  keep(0, 11, 1);
  keep(5, 22, 1);
  keep(9, 33, 1);
  // Three monsters are kept but none has a place in the party yet, so being kept is not enough to
  // get into the list.
  EXPECT_TRUE(Corvane::Menu::makeMonsterPlateInfosByPartySaveData().empty());
  // A 0 marks an empty place. The party {11, 0, 33, 0} gives {11, 33}: the gap is closed and the
  // order of the places stays.
  setParty({11, 0, 33, 0});
  EXPECT_EQ(uids(Corvane::Menu::makeMonsterPlateInfosByPartySaveData()), (std::vector<uint32_t>{11, 33}));
  // The three places before this one are empty, and the single monster still comes out as the
  // first entry.
  SynGame_GetPlayerInfo()->standby[3] = 22;
  EXPECT_EQ(uids(Corvane::Menu::makeMonsterPlateInfosByStandbySaveData()), (std::vector<uint32_t>{22}));
  PARTYSET_RECORD set{};
  set.party[0] = 33;
  set.party[1] = 999;  // no longer kept
  // The record's own order counts, not the save order: 33 comes before 11 although 11 is kept in
  // the lower slot. The unknown uid 999 between them is dropped without leaving a hole.
  set.party[3] = 11;
  EXPECT_EQ(uids(Corvane::Menu::makeMonsterPlateInfosByPartySetRecordSaveData(set)), (std::vector<uint32_t>{33, 11}));
}

TEST_F(MonsterPlateTest, KeepWalksFollowSaveOrderAndTheirFilters) {
  // The slots 2, 4, 7 and 8 rise while the uids 30, 10, 20 and 40 do not, so a list sorted by uid
  // would not pass.
  keep(2, 30, 1).sex = 0;
  keep(4, 10, 1).sex = 1;
  keep(7, 20, 1).sex = 2;
  keep(8, 40, 1).step = 1;  // rank 9
  setParty({20});
  SynGame_GetPlayerInfo()->standby[0] = 40;
  // With no lists given, the party member 20 and the standby member 40 are both left out.
  EXPECT_EQ(uids(Corvane::Menu::makeMonsterInfosByKeepSaveData()), (std::vector<uint32_t>{30, 10}));
  EXPECT_EQ(uids(Corvane::Menu::makeMonsterInfosByKeepSaveDataAll()), (std::vector<uint32_t>{30, 10, 20, 40}));
  // Only the given lists count: a party member the list lacks comes back with the kept ones.
  EXPECT_EQ(uids(Corvane::Menu::makeMonsterInfosByKeepSaveData({}, Corvane::Menu::makeMonsterPlateInfosByStandbySaveData())),
            (std::vector<uint32_t>{30, 10, 20}));
  // Drops uid 10, whose sex is 1. Sex 2 passes this filter and the opposite one below, so uid 20
  // appears in both results. Party and standby members are not left out here.
  EXPECT_EQ(uids(Corvane::Menu::makeMonsterInfoByCouplingSaveData(Corvane::Menu::eSex_NotFemale)),
            (std::vector<uint32_t>{30, 20, 40}));
  EXPECT_EQ(uids(Corvane::Menu::makeMonsterInfoByCouplingSaveData(Corvane::Menu::eSex_NotMale)),
            (std::vector<uint32_t>{10, 20}));
  EXPECT_EQ(uids(Corvane::Menu::makeMonsterInfoByCouplingSaveData(Corvane::Menu::eSex_All)).size(), 4u);
  EXPECT_EQ(uids(Corvane::Menu::makeMonsterInfoByHiddenSaveData()), (std::vector<uint32_t>{40}));
  // An empty std::function throws when it is called. Records are kept at this point, so the walk
  // has something to hand to the filter and the exception reaches the caller.
  EXPECT_THROW(Corvane::Menu::makeMonsterInfoByCouplingSaveData(std::function<bool(const MONSTER_INFO*)>()),
               std::bad_function_call);
  keep(9, 50, 1).couple_plus = 50;  // rank 6: the highest below 9 the kind reaches
  EXPECT_EQ(uids(Corvane::Menu::makeMonsterInfoByHiddenSaveData()), (std::vector<uint32_t>{40}));
}

// The side decides the frame colour and which background the plate shows.
TEST_F(MonsterPlateTest, IsPlayerBySide) {
  const MONSTER_INFO& m = keep(0, 1, 1);
  // Without a battle record there is no side to ask, and the monster counts as the player's.
  EXPECT_TRUE(MonsterPlateInfo(m, nullptr).isPlayer());
  const auto frameColour = [](MonsterPlate& plate) {
    const tovix2d::Color3B c = at(plate.sizeNode(), "spr_icon_monster_frame01").getColor();
    return std::vector<int>{c.r, c.g, c.b};
  };
  // A kept monster's frame has a colour of its own, different from both battle colours in the
  // table below.
  EXPECT_EQ(frameColour(*MonsterPlate::create(MonsterPlateInfo(m, nullptr))), (std::vector<int>{255, 209, 90}));
  struct Case {
    uint8_t side;
    bool player;
    std::vector<int> frame;
  };
  const Case cases[] = {{0, true, {200, 255, 255}},
                        {1, false, {255, 170, 160}},
                        {2, true, {200, 255, 255}},
                        {3, false, {255, 170, 160}}};
  // Sides 0 and 2 are the player's, 1 and 3 the enemy's. The two backgrounds exclude each other,
  // so both are checked for each side: a plate showing both, or neither, fails.
  for (const Case& c : cases) {
    // Declared before the plate because the plate's info points to it. Locals are destroyed in
    // reverse order, so the record outlives the plate variable.
    BTLMNS bm{};
    bm.side = c.side;
    bm.exist = 1;
    EXPECT_EQ(MonsterPlateInfo(m, &bm).isPlayer(), c.player) << int(c.side);
    auto plate = MonsterPlate::create(MonsterPlateInfo(m, &bm));
    EXPECT_EQ(frameColour(*plate), c.frame) << int(c.side);
    EXPECT_EQ(at(plate->sizeNode(), "spr_bg_player").isVisible(), c.player) << int(c.side);
    EXPECT_EQ(at(plate->sizeNode(), "spr_bg_enemy").isVisible(), !c.player) << int(c.side);
  }
}

TEST_F(MonsterPlateTest, NewPlateShowsNoMarkUntilAskedAndKeepsRequestsAcrossMonsters) {
  // This monster is poisoned, dead and in the party, so the state behind several marks already
  // holds. That they stay hidden on a new plate shows that a mark needs a request as well.
  MONSTER_INFO& a = keep(0, 1, 1);
  a.prm.field_status = 1;
  a.prm.death = 1;
  MONSTER_INFO& b = keep(1, 2, 1);
  setParty({1});
  auto plate = MonsterPlate::create(MonsterPlateInfo(a, nullptr));
  for (const char* name : kChildNames) EXPECT_FALSE(at(plate->sizeNode(), name).isVisible()) << name;
  plate->setVisiblePartyStandbyIcon(true);
  plate->setVisibleStatusIcon(true);
  EXPECT_TRUE(at(plate->sizeNode(), "spr_icon_party_standby").isVisible());
  EXPECT_TRUE(at(plate->sizeNode(), "spr_icon_poison").isVisible());
  // The requests belong to the plate and the states to the monster. For b the two requests stand,
  // but b is healthy and outside the party, so both marks go out.
  plate->resetMonsterPlateInfo(MonsterPlateInfo(b, nullptr));
  EXPECT_FALSE(at(plate->sizeNode(), "spr_icon_party_standby").isVisible()) << "not in the party";
  EXPECT_FALSE(at(plate->sizeNode(), "spr_icon_poison").isVisible());
  setParty({1, 2});
  // The same monster is given again so that the plate reads the changed party.
  plate->resetMonsterPlateInfo(MonsterPlateInfo(b, nullptr));
  EXPECT_TRUE(at(plate->sizeNode(), "spr_icon_party_standby").isVisible()) << "joined: no new request needed";
  EXPECT_TRUE(shows(at(plate->sizeNode(), "spr_icon_party_standby"), "icon_party_02.png"));

  // Death: the state rule unless forced.
  plate->setVisibleDeath(true, false);
  // The request is made, but the second argument leaves the decision to the record, whose death
  // flag is not set.
  EXPECT_FALSE(at(plate->sizeNode(), "spr_bg_death").isVisible()) << "b lives";
  plate->setVisibleDeath(true, true);
  EXPECT_TRUE(at(plate->sizeNode(), "spr_bg_death").isVisible());
}

// The icon of a dead monster's plate is drawn grey, the living one in its colours (the
// software renderer's picture of the plate, with a red icon picture).
TEST_F(MonsterPlateTest, ADeadMonstersIconIsDrawnGrey) {
  MONSTER_INFO& m = keep(0, 1, 1);
  // Written below the test's resource root because setTexture() later names it by the relative
  // path 2D/textures, so the file has to exist before that call.
  const std::filesystem::path red = s_root / "2D" / "textures" / "plate_test_red.png";
  // The colour is red 220, green 40, blue 40, fully opaque. Its grey is 0.3 * (220 + 40 + 40) =
  // 90, the value the pixel count looks for.
  const std::vector<unsigned char> png = romgen::writePng(16, 16, true, 0xDC2828FFu);
  std::ofstream(red, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  auto plate = MonsterPlate::create(MonsterPlateInfo(m, nullptr));
  addToScene(*plate);
  auto* icon = dynamic_cast<tovix2d::Sprite*>(Tovix2dEx::findChild(plate->sizeNode(), "addtion_icon_sprite_node"));
  ASSERT_NE(icon, nullptr);
  ASSERT_NE(icon->getGLProgramState(), nullptr) << "drawn with the plate's grey-scale program";
  icon->setTexture("2D/textures/plate_test_red.png");
  // Above the sample plate's flat frame pictures, which cover the icon's spot.
  icon->setGlobalZOrder(1.0f);
  // Switched on before the first counted frame, because the software renderer draws its picture
  // from what the director's renderer holds after that frame.
  director->getRenderer()->setRecording(true);
  // Pixels of the icon's red, and of its grey (0.3 of the channel sum).
  const auto count = [&](bool dead) {
    // The second argument forces the state, so the same living record serves for both pictures and
    // nothing but the death display differs between them.
    plate->setVisibleDeath(dead, true);
    // A new renderer for each count, so no pixels of the living picture are left in the dead one.
    tovix2d::SoftwareRenderer drawing;
    frame();
    drawing.render(*director->getRenderer(), *view);
    const tovix2d::Image& image = drawing.frame();
    std::pair<int, int> seen{0, 0};
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        const std::uint8_t* p = image.at(x, y);
        // The icon's 220, 40, 40 passes these limits with a margin of 20 on each channel, which
        // leaves room for small drawing differences.
        if (p[0] > 200 && p[1] < 60 && p[2] < 60) ++seen.first;
        // Accepts 87 to 93 on all three channels. The bytes are promoted to int before the
        // subtraction, so a value below 90 gives a negative difference and not a wrapped one.
        if (std::abs(p[0] - 90) <= 3 && std::abs(p[1] - 90) <= 3 && std::abs(p[2] - 90) <= 3) ++seen.second;
      }
    }
    return seen;
  };
  const std::pair<int, int> alive = count(false);
  const std::pair<int, int> dead = count(true);
  director->getRenderer()->setRecording(false);
  EXPECT_GT(alive.first, 0) << "the living icon in red";
  EXPECT_EQ(dead.first, 0) << "no red left on the dead one";
  // Compared with the living picture and not with zero, since other parts of the plate may hold
  // pixels of the same grey in both pictures.
  EXPECT_GT(dead.second, alive.second) << "its icon grey instead";
  std::filesystem::remove(red);
}

TEST_F(MonsterPlateTest, SizeLayoutMovesIconMarksAndListeners) {
  // The third argument of keep() is the monster's kind, and here the kind leads to the size: kind
  // 3 uses the layout node_g and kind 1 uses node_s.
  MONSTER_INFO& big = keep(0, 1, 3);
  MONSTER_INFO& small = keep(1, 2, 1);
  auto plate = MonsterPlate::create(MonsterPlateInfo(big, nullptr));
  plate->setVisibleSizeIcon(true);
  plate->setButtonMode(true);
  int taps = 0;
  plate->setButtonCallback([&](MonsterPlate&) { ++taps; });
  addToScene(*plate);
  EXPECT_EQ(plate->sizeNode().getName(), "node_g");
  EXPECT_NE(at(plate->sizeNode(), "node_monster01").getChildByName("addtion_icon_sprite_node"), nullptr);
  plate->resetMonsterPlateInfo(MonsterPlateInfo(small, nullptr));
  EXPECT_EQ(plate->sizeNode().getName(), "node_s");
  EXPECT_TRUE(at(*plate, "node_s").isVisible());
  EXPECT_FALSE(at(*plate, "node_g").isVisible());
  // The icon sprite is moved, not copied. If it stayed under the old layout, a later change back
  // would find two of them.
  EXPECT_EQ(at(at(*plate, "node_g"), "node_monster01").getChildByName("addtion_icon_sprite_node"), nullptr);
  EXPECT_NE(at(plate->sizeNode(), "node_monster01").getChildByName("addtion_icon_sprite_node"), nullptr);
  EXPECT_TRUE(at(plate->sizeNode(), "spr_icon_size").isVisible());
  // Compares addresses: the touch area must be the very node of the new layout, not one that
  // merely looks like it.
  EXPECT_EQ(&plate->touchNode(), &at(*plate, "node_s"));
  frame();
  tapNode(plate->sizeNode());
  EXPECT_EQ(taps, 1) << "the tap listener moved along";
  // The pause is set while the small layout is in use and the plate then changes back to the large
  // one. A listener built anew without its lock reasons would accept the next tap.
  plate->enablePause(true);
  plate->resetMonsterPlateInfo(MonsterPlateInfo(big, nullptr));
  frames(15);
  tapNode(plate->sizeNode());
  EXPECT_EQ(taps, 1) << "its lock reasons moved with it";
  plate->enablePause(false);
  // The count going from 1 to 2 shows that the listener was moved and paused, not lost: lifting
  // the pause is enough to make it answer again.
  tapNode(plate->sizeNode());
  EXPECT_EQ(taps, 2);

  plate->setQuestion(true);
  // The record is the large monster, which took node_g above. The question display overrides that
  // size as well as the picture.
  plate->resetMonsterPlateInfo(MonsterPlateInfo(big, nullptr));
  EXPECT_EQ(plate->sizeNode().getName(), "node_s") << "the question icon is small";
  EXPECT_TRUE(shows(*at(plate->sizeNode(), "node_monster01").getChildByName("addtion_icon_sprite_node"),
                    "icon_monster_question_m.png"));
}

TEST_F(MonsterPlateTest, DamagedSaveValuesAreShownWithinTheirTables) {
  MONSTER_INFO& m = keep(0, 1, 5);  // size class 5
  m.step = 7;
  m.prm.field_status = 40;
  auto plate = MonsterPlate::create(MonsterPlateInfo(m, nullptr));
  // A size class of 5 ends in the layout node_t, and a step of 7 in the first frame picture, so
  // neither value reads past its table.
  EXPECT_EQ(plate->sizeNode().getName(), "node_t");
  EXPECT_TRUE(shows(at(plate->sizeNode(), "spr_icon_monster_frame01"), "icon_monster_frame_01.png"));
  plate->setVisibleStatusIcon(true);
  frame();
  // Status 40 must not fall back to the poison picture, which belongs to status 1.
  EXPECT_FALSE(shows(at(plate->sizeNode(), "spr_icon_poison"), "icon_status_poison.png"));
  // The counter-check: with a valid status the same plate draws poison, so the missing picture
  // before was due to the value and not to the mark.
  m.prm.field_status = 1;
  plate->resetMonsterPlateInfo(MonsterPlateInfo(m, nullptr));
  EXPECT_TRUE(shows(at(plate->sizeNode(), "spr_icon_poison"), "icon_status_poison.png"));
}

// A kept monster's field status picks its mark, followed from frame to frame.
TEST_F(MonsterPlateTest, FieldStatusPicksItsMark) {
  MONSTER_INFO& m = keep(0, 1, 1);
  auto plate = MonsterPlate::create(MonsterPlateInfo(m, nullptr));
  addToScene(*plate);
  plate->setVisibleStatusIcon(true);
  struct Case {
    uint8_t status;
    const char* icon;
  };
  const Case cases[] = {{1, "icon_status_poison.png"},         {2, "icon_status_paralysis.png"},
                        {3, "icon_status_confusion.png"},      {4, "icon_status_sleep.png"},
                        {5, "icon_status_parameter_down.png"}, {12, "icon_status_parameter_down.png"}};
  // The record is changed in place and the plate is not reset, so a frame alone has to bring the
  // new picture. Statuses 5 and 12 share one picture, and the row for 12 checks that the gap from
  // 6 to 11 does not shift the table.
  for (const Case& c : cases) {
    m.prm.field_status = c.status;
    frame();
    EXPECT_TRUE(shows(at(plate->sizeNode(), "spr_icon_poison"), c.icon)) << int(c.status);
  }
}

TEST_F(MonsterPlateTest, PlateWithoutRecordAnswersUidZero) {
  // The cast gives the null pointer a type, which settles the constructor that is meant.
  auto plate = MonsterPlate::create(MonsterPlateInfo(static_cast<const MONSTER_INFO*>(nullptr), nullptr));
  EXPECT_EQ(plate->uid(), 0u);
  plate->setVisiblePartyStandbyIcon(true);
  plate->setVisibleDeath(true, false);
  // An empty party place also holds 0, so the plate's uid 0 must not be taken for a member.
  EXPECT_FALSE(at(plate->sizeNode(), "spr_icon_party_standby").isVisible());
  // With no record to ask, the unforced death rule answers as for a dead monster.
  EXPECT_TRUE(at(plate->sizeNode(), "spr_bg_death").isVisible());
}

TEST_F(MonsterPlateTest, BattleConditionsRotateEverySixtyFrames) {
  MONSTER_INFO& m = keep(0, 1, 1);
  // The condition numbers in the comments below are not indexes into level: level[1] raises
  // condition 7 and level[2] raises condition 0.
  BTLMNS bm{};
  bm.side = 0;
  bm.exist = 1;
  auto plate = MonsterPlate::create(MonsterPlateInfo(m, &bm));
  addToScene(*plate);
  tovix2d::Node& icon = at(plate->sizeNode(), "spr_icon_poison");
  bm.sts.level[1] = 1;  // condition 7
  // No call asks for the status icon in this test. The battle state alone has to switch the mark
  // on, and the frame after the level drops to 0 has to switch it off.
  frame();
  EXPECT_TRUE(icon.isVisible()) << "one condition switches its request on";
  EXPECT_TRUE(shows(icon, "icon_status_turn_off.png"));

  // From no icon, conditions 0 and 7 together: the search starts at 7.
  bm.sts.level[1] = 0;
  // This frame without conditions matters: it clears the current icon, so the next search begins
  // from none and not from condition 7.
  frame();
  EXPECT_FALSE(icon.isVisible());
  bm.sts.level[1] = 1;
  bm.sts.level[2] = 1;  // condition 0
  frame();
  EXPECT_TRUE(shows(icon, "icon_status_turn_off.png"));
  std::vector<std::string> seen;
  // Records a picture only when it changes. The first picture is already up, and at sixty frames a
  // turn the next 180 frames hold three changes, which gives the four entries 7, 0, 7, 0. Another
  // picture would add a question mark.
  for (int i = 0; i < 180; ++i) {
    frame();
    const std::string now = shows(icon, "icon_status_paralysis.png") ? "0" : shows(icon, "icon_status_turn_off.png") ? "7" : "?";
    if (seen.empty() || seen.back() != now) seen.push_back(now);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"7", "0", "7", "0"}));
}

// Only an enemy of the fighting party whose kind was recorded takes turns; the others keep the mark.
TEST_F(MonsterPlateTest, KnownEnemyAlternatesItsItemMarkEveryTwoSeconds) {
  struct Case {
    uint8_t side;
    int kind;
    std::vector<bool> seen;
  };
  // Records kind 2, and kind 3 stays unrecorded. The table then varies one thing at a time from
  // its first row: side 3, side 0, and the unrecorded kind.
  SynGame_SetMonsterNakamaRecord(2, 0);
  const Case cases[] = {{1, 2, {true, false, true}}, {3, 2, {true}}, {0, 2, {true}}, {1, 3, {true}}};
  for (const Case& c : cases) {
    // Each round writes slot 0 again with the same uid, so the rounds differ in kind and side and
    // not in what else is kept.
    MONSTER_INFO& m = keep(0, 1, c.kind);
    BTLMNS bm{};
    bm.side = c.side;
    bm.exist = 1;
    auto plate = MonsterPlate::create(MonsterPlateInfo(m, &bm));
    addToScene(*plate);
    plate->setItemIconAnimation(true);
    tovix2d::Node& item = at(plate->sizeNode(), "node_icon_item");
    EXPECT_TRUE(item.isVisible());
    std::vector<bool> seen;
    // Two changes fit into 150 frames and a third does not, which puts one turn above 50 and at
    // most at 75 frames. A plate that takes no turns leaves the single entry true.
    for (int i = 0; i < 150; ++i) {
      frame();
      if (seen.empty() || seen.back() != item.isVisible()) seen.push_back(item.isVisible());
    }
    EXPECT_EQ(seen, c.seen) << "side " << int(c.side) << " kind " << c.kind;
    plate->setItemIconAnimation(false);
    EXPECT_FALSE(item.isVisible());
    // The scene would keep the plate beyond this round, while bm, which the plate's info points
    // to, ends with it. Taking the plate out stops later frames from reading a dead record.
    plate->removeFromParent();
  }
}

TEST_F(MonsterPlateTest, DoubleTouchRunsOnlyItsCallback) {
  MONSTER_INFO& m = keep(0, 1, 1);
  auto plate = MonsterPlate::create(MonsterPlateInfo(m, nullptr));
  addToScene(*plate);
  plate->enableTouch(true);
  int selects = 0, doubles = 0;
  plate->setSelectCallback([&](MonsterPlate&) { ++selects; });
  plate->setDoubleTouchCallback([&](MonsterPlate&) { ++doubles; });
  frame();
  tapNode(plate->sizeNode());
  EXPECT_EQ(selects, 1);
  // Forgets the sound of the first tap, so the list below holds what the second one starts: the
  // decide sound alone, without a select sound.
  crikit::clearCalls();
  // No frames are run in between, so this tap falls within the time for a double touch. The select
  // count therefore stays at 1.
  tapNode(plate->sizeNode());
  EXPECT_EQ(selects, 1);
  EXPECT_EQ(doubles, 1);
  EXPECT_EQ(soundkit::startedIds(), (std::vector<uint32_t>{se(Corvane::Menu::Se::Decide)}));
  frames(20);
  tapNode(plate->sizeNode());
  EXPECT_EQ(selects, 2) << "past 1/3 s it is a new touch";
}

TEST_F(MonsterPlateTest, DragFollowsTheFingerAndReturnsOnRelease) {
  MONSTER_INFO& m = keep(0, 1, 1);
  auto plate = MonsterPlate::create(MonsterPlateInfo(m, nullptr));
  addToScene(*plate);
  int drags = 0;
  std::vector<tovix2d::Vec2> releases;
  plate->setDragCallback([&](MonsterPlate&) { ++drags; });
  plate->setReleaseCallback([&](MonsterPlate&, const tovix2d::Vec2& p) { releases.push_back(p); });
  frame();
  // Read after a frame, so it is the place the layout gave the node, and the later comparison with
  // it can be exact.
  const tovix2d::Vec2 home = plate->sizeNode().getPosition();
  const tovix2d::Vec2 start = middle(plate->sizeNode());
  const tovix2d::Vec2 end = start + tovix2d::Vec2(40, -30);
  down(1, start);
  frame();
  EXPECT_TRUE(plate->isTouching());
  move(1, end);
  frame();
  // One move gives one call, and pressing the finger down does not count as a drag. Dragging works
  // here without a call to enableDrag().
  EXPECT_EQ(drags, 1);
  ASSERT_TRUE(plate->touchMovedPosition().has_value());
  // It is the size node that follows the finger, so its position is the one to compare and not the
  // plate's own.
  EXPECT_NE(plate->sizeNode().getPosition(), home);
  up(1, end);
  frame();
  // Stops the test if no release came, since the next lines read the first entry.
  ASSERT_EQ(releases.size(), 1u);
  EXPECT_FLOAT_EQ(releases[0].x, end.x);
  EXPECT_FLOAT_EQ(releases[0].y, end.y);
  EXPECT_EQ(plate->sizeNode().getPosition(), home) << "back to its layout place";
  EXPECT_FALSE(plate->touchMovedPosition().has_value());
  // The same gesture once more with the flag off. The drag count must stay at 1 although the
  // callback is still set.
  plate->enableDrag(false);
  down(1, start);
  move(1, end);
  frame();
  EXPECT_EQ(drags, 1) << "no drag without the flag";
  up(1, end);
  frame();
}

TEST_F(MonsterPlateTest, EnableAgainKeepsButtonModeTapLockedUntilButtonModeIsSetAgain) {
  MONSTER_INFO& m = keep(0, 1, 1);
  auto plate = MonsterPlate::create(MonsterPlateInfo(m, nullptr));
  addToScene(*plate);
  int taps = 0;
  plate->setButtonCallback([&](MonsterPlate&) { ++taps; });
  plate->setButtonMode(true);
  frame();
  tapNode(plate->sizeNode());
  EXPECT_EQ(taps, 1);
  plate->setEnable(false);
  // Disabling locks the tap listener, and enabling does not lift that lock. Setting button mode
  // again does, even though the mode was not left in between.
  plate->setEnable(true);
  // Long enough that the ignored tap cannot be put down to the time since the last one.
  frames(15);
  tapNode(plate->sizeNode());
  EXPECT_EQ(taps, 1);
  plate->setButtonMode(true);
  frames(15);
  tapNode(plate->sizeNode());
  EXPECT_EQ(taps, 2);
}

TEST_F(MonsterPlateTest, HibernationMark) {
  MONSTER_INFO& poisoned = keep(0, 1, 1);
  poisoned.prm.field_status = 1;
  MONSTER_INFO& sleeper = keep(1, 2, 1);
  sleeper.sleep_flg = 1;
  auto plate = MonsterPlate::create(MonsterPlateInfo(poisoned, nullptr));
  plate->setVisibleStatusIcon(true);
  ASSERT_TRUE(at(plate->sizeNode(), "spr_icon_poison").isVisible());
  // The answer tells whether the monster hibernates, not whether a mark was shown. For a monster
  // that does not, the call also takes the poison mark away, since both share one node.
  EXPECT_FALSE(plate->updateHibernateIcon(true));
  EXPECT_FALSE(at(plate->sizeNode(), "spr_icon_poison").isVisible());
  plate->resetMonsterPlateInfo(MonsterPlateInfo(sleeper, nullptr));
  EXPECT_TRUE(plate->updateHibernateIcon(true));
  EXPECT_TRUE(at(plate->sizeNode(), "spr_icon_poison").isVisible());
  EXPECT_TRUE(shows(at(plate->sizeNode(), "spr_icon_poison"), "icon_status_hibernate.png"));
  // Still true, because the monster goes on hibernating while the argument merely hides its mark.
  EXPECT_TRUE(plate->updateHibernateIcon(false));
  EXPECT_FALSE(at(plate->sizeNode(), "spr_icon_poison").isVisible());
}

// Each mark that has a state rule shows on request only while its monster's state holds.
TEST_F(MonsterPlateTest, EachMarkFollowsItsStateRule) {
  SynGame_SetMonsterNakamaRecord(2, 0);
  BTLMNSINFO present{};
  BTLMNSINFO away{};
  away.absent = 1;
  struct Case {
    const char* what;
    int kind;
    int battle;  // -1 kept monster, else 0 standing, 1 fallen, 2 out of the battle
    Child mark;
    bool shown;
  };
  const Case cases[] = {{"recorded kind", 2, -1, Child::CheckIcon, true},
                        {"kind never recorded", 3, -1, Child::CheckIcon, false},
                        {"standing in battle", 1, 0, Child::DeathBg, false},
                        {"fallen in battle", 1, 1, Child::DeathBg, true},
                        {"out of the battle", 1, 2, Child::DeathBg, true},
                        {"living kept monster", 1, -1, Child::DeathBg, false}};
  // Both marks are requested in each round and the one named in the row is checked. For -1 the
  // plate gets no battle record, so bm is filled but not used.
  for (const Case& c : cases) {
    MONSTER_INFO& m = keep(0, 1, c.kind);
    BTLMNS bm{};
    bm.side = 0;
    bm.exist = 1;
    // Being out of the battle is read through this pointer. The row with 2 leaves the death flag
    // at 0, so absence alone has to show the death background.
    bm.info = c.battle == 2 ? &away : &present;
    bm.prm.death = c.battle == 1 ? 1 : 0;
    auto plate = MonsterPlate::create(MonsterPlateInfo(m, c.battle < 0 ? nullptr : &bm));
    plate->setVisibleCheckIcon(true);
    // Not forced, so the monster's state decides; a forced request would show the mark in the
    // standing and living rows too.
    plate->setVisibleDeath(true, false);
    EXPECT_EQ(at(plate->sizeNode(), kChildNames[static_cast<int>(c.mark)]).isVisible(), c.shown) << c.what;
  }
}

// What a kept monster's record draws on its marks when the plate shows it.
TEST_F(MonsterPlateTest, ARecordsOwnMarksAreDrawnOnReset) {
  MONSTER_INFO& female = keep(0, 1, 1);
  female.sex = 1;
  auto plate = MonsterPlate::create(MonsterPlateInfo(female, nullptr));
  struct Gender {
    uint8_t sex;
    const char* path;
  };
  // A sex beyond the three keeps the mark of the monster shown before.
  const Gender genders[] = {{0, "icon_gender_male.png"},
                            {2, "icon_gender_universal.png"},
                            {1, "icon_gender_female.png"},
                            {3, "icon_gender_female.png"}};
  // The rows share one plate and their order matters: sex 3 expects the female picture because the
  // row just before it drew that one.
  for (const Gender& g : genders) {
    MONSTER_INFO& m = keep(1, 2, 1);
    m.sex = g.sex;
    plate->resetMonsterPlateInfo(MonsterPlateInfo(m, nullptr));
    EXPECT_TRUE(shows(at(plate->sizeNode(), "spr_icon_gender"), g.path)) << int(g.sex);
  }

  struct Star {
    uint8_t step;
    std::string text;
  };
  const Star stars[] = {{1, "\xE2\x98\x85"}, {0, ""}};
  // Step 0 comes after step 1 on the same plate, so the empty text also shows that the earlier
  // star is removed.
  for (const Star& st : stars) {
    MONSTER_INFO& m = keep(1, 2, 1);
    m.step = st.step;
    plate->resetMonsterPlateInfo(MonsterPlateInfo(m, nullptr));
    auto* star = dynamic_cast<tovix2d::Label*>(&at(plate->sizeNode(), "lab_star"));
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->getString(), st.text) << int(st.step);
  }

  // A hibernating monster outside the party and standby wears the hibernation mark in the
  // status place; one in the party wears the party mark instead.
  struct Sleep {
    bool sleeping;
    bool inParty;
    bool hibernateMark;
  };
  const Sleep sleeps[] = {{true, false, true}, {true, true, false}, {false, false, false}};
  for (const Sleep& sl : sleeps) {
    MONSTER_INFO& m = keep(1, 2, 1);
    m.sleep_flg = sl.sleeping ? 1 : 0;
    // 2 is the uid kept just above, and 0 leaves the place empty. A new plate in each round keeps
    // a mark from the round before out of the result.
    setParty({sl.inParty ? 2u : 0u});
    auto fresh = MonsterPlate::create(MonsterPlateInfo(m, nullptr));
    EXPECT_EQ(shows(at(fresh->sizeNode(), "spr_icon_poison"), "icon_status_hibernate.png"), sl.hibernateMark)
        << sl.sleeping << sl.inParty;
  }
  // Empties the party again so that the lock cases below do not depend on the last row.
  setParty({0});

  // The lock mark: a crest not yet opened.
  struct Lock {
    uint16_t crest;
    bool opened;
    bool shown;
  };
  const Lock locks[] = {{5, false, true}, {5, true, false}, {0, false, false}};
  // Crest 5 is tried with flag 1270 clear and set. Crest 0 stands for no crest: it shows no lock
  // although the flag is clear.
  for (const Lock& l : locks) {
    MONSTER_INFO& m = keep(1, 2, 1);
    m.optional_feat.crest_id = l.crest;
    SynGame_SetEvtBitFlg(1270, l.opened ? 1 : 0);
    auto fresh = MonsterPlate::create(MonsterPlateInfo(m, nullptr));
    fresh->updateLockIcon();
    tovix2d::Node& waltz = at(fresh->sizeNode(), "node_icon_waltz_change");
    EXPECT_EQ(waltz.isVisible(), l.shown) << l.crest << l.opened;
    if (l.shown) {
      EXPECT_TRUE(shows(at(waltz, "spr_icon"), "icon_status_lock.png"));
    }
  }
  SynGame_SetEvtBitFlg(1270, 0);
}

// The second group (rings and revival) has its own mark and its own rotation; a battle plate's
// status place follows the battle, never the kept record's field status.
TEST_F(MonsterPlateTest, SecondConditionGroupRotatesOnItsOwnMark) {
  MONSTER_INFO& m = keep(0, 1, 1);
  // A kept monster with status 1 would wear the poison mark once requested. Here the request is
  // made too, but the info has a battle record without conditions, so the place stays empty.
  m.prm.field_status = 1;
  BTLMNS bm{};
  bm.side = 0;
  bm.exist = 1;
  auto plate = MonsterPlate::create(MonsterPlateInfo(m, &bm));
  addToScene(*plate);
  plate->setVisibleStatusIcon(true);
  tovix2d::Node& waltz = at(plate->sizeNode(), "node_icon_waltz_change");
  tovix2d::Node& first = at(plate->sizeNode(), "spr_icon_poison");
  frames(2);
  EXPECT_FALSE(waltz.isVisible());
  EXPECT_FALSE(first.isVisible()) << "no battle condition";
  bm.sts.level[1] = 1;   // condition 7
  bm.sts.level[62] = 1;  // condition 20
  bm.sts.level[70] = 1;  // condition 21
  frame();
  EXPECT_TRUE(waltz.isVisible());
  EXPECT_TRUE(shows(at(waltz, "spr_icon"), "icon_status_none_revive.png")) << "from none the search starts at 21";
  std::vector<std::string> seen;
  // Starting with 21 on screen, 150 frames at sixty a turn hold two changes, so 21, 20, 21. The
  // first group has a single condition, so its picture has to stand still in all of them while the
  // second turns.
  for (int i = 0; i < 150; ++i) {
    frame();
    tovix2d::Node& icon = at(waltz, "spr_icon");
    const std::string now = shows(icon, "icon_status_ring.png") ? "20" : shows(icon, "icon_status_none_revive.png") ? "21" : "?";
    if (seen.empty() || seen.back() != now) seen.push_back(now);
    EXPECT_TRUE(shows(first, "icon_status_turn_off.png")) << "frame " << i;
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"21", "20", "21"}));
  m.prm.field_status = 2;
  frame();
  EXPECT_TRUE(shows(first, "icon_status_turn_off.png")) << "a changed field status is not drawn in battle";
  // Both conditions of the second group end while level[1] stays at 1, so one mark goes out and
  // the other must not go with it.
  bm.sts.level[62] = 0;
  bm.sts.level[70] = 0;
  frame();
  EXPECT_FALSE(waltz.isVisible());
  EXPECT_TRUE(first.isVisible());
}

// The sounds of a touch, and the touch clip that runs while the finger is down.
TEST_F(MonsterPlateTest, TouchAndTapPlayTheirSoundsAndClip) {
  MONSTER_INFO& m = keep(0, 1, 1);
  auto plate = MonsterPlate::create(MonsterPlateInfo(m, nullptr));
  addToScene(*plate);
  plate->enableTouch(true);
  int selects = 0;
  plate->setSelectCallback([&](MonsterPlate&) { ++selects; });
  frame();
  tovix2d::Node* icon = &at(plate->sizeNode(), "node_icon_monster");
  const tovix2d::Vec2 p = middle(plate->sizeNode());
  down(1, p);
  frame();
  // The finger has not been lifted yet, so selecting belongs to the press and not to the release.
  EXPECT_EQ(selects, 1);
  EXPECT_EQ(soundkit::startedIds(), (std::vector<uint32_t>{se(Corvane::Menu::Se::Select)}));
  // The manager is used through the pointer on the next lines, so a missing one has to end the
  // test here.
  ASSERT_NE(plate->animationManager(), nullptr);
  ASSERT_NE(plate->animationManager()->getAnimateClip(icon, "c_monster_icon01"), nullptr);
  EXPECT_FALSE(plate->animationManager()->getAnimateClip(icon, "c_monster_icon01")->isEnded()) << "the touch clip runs";
  up(1, p);
  frames(15);
  tovix2d::Node& effect = at(*plate, "node_effect01");
  plate->playIconEffect();
  EXPECT_TRUE(effect.isVisible());
  EXPECT_NE(plate->animationManager()->getAnimateClip(&effect, "d_monster_icon"), nullptr);

  crikit::clearCalls();
  int taps = 0;
  plate->setButtonCallback([&](MonsterPlate&) { ++taps; });
  // In button mode the tap reports through the button callback, and the single expected sound is
  // decide, so the select sound of the touch must not be heard with it.
  plate->setButtonMode(true);
  tapNode(plate->sizeNode());
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(soundkit::startedIds(), (std::vector<uint32_t>{se(Corvane::Menu::Se::Decide)}));
  crikit::clearCalls();
  // Turns off the sound and nothing else: the tap count still rises to 2 while the list of started
  // sounds stays empty.
  plate->enableSound(false);
  frames(15);
  tapNode(plate->sizeNode());
  EXPECT_EQ(taps, 2);
  EXPECT_TRUE(soundkit::startedIds().empty());
}

// The lock reasons of the listeners are independent: lifting one leaves the others on.
TEST_F(MonsterPlateTest, LockReasonsAreLiftedOneByOne) {
  MONSTER_INFO& m = keep(0, 1, 1);
  auto plate = MonsterPlate::create(MonsterPlateInfo(m, nullptr));
  addToScene(*plate);
  plate->enableTouch(true);
  int selects = 0, taps = 0;
  plate->setSelectCallback([&](MonsterPlate&) { ++selects; });
  plate->setButtonCallback([&](MonsterPlate&) { ++taps; });
  frame();
  // Two reasons to lock now overlap. Setting and lifting the pause must not open the listener,
  // because the input switch still holds it. With a single shared flag this tap would count.
  plate->enableTouchInput(false);
  plate->enablePause(true);
  plate->enablePause(false);
  tapNode(plate->sizeNode());
  EXPECT_EQ(selects, 0) << "input still off";
  plate->enableTouchInput(true);
  frames(15);
  tapNode(plate->sizeNode());
  EXPECT_EQ(selects, 1);

  plate->setButtonMode(true);
  // Leaving button mode locks the tap listener again and leaves the touch listener open, so the
  // next tap raises selects to 2 and taps stays at 0.
  plate->setButtonMode(false);
  frames(15);
  tapNode(plate->sizeNode());
  EXPECT_EQ(taps, 0) << "out of button mode the tap listener is locked again";
  EXPECT_EQ(selects, 2);
  plate->enableTouch(false);
  frames(15);
  tapNode(plate->sizeNode());
  EXPECT_EQ(taps, 0) << "nor does it open when the touch listener locks";
  EXPECT_EQ(selects, 2);
  plate->enableTouch(true);

  // Drag is switched off first, so a setEnable(true) that switched it on by itself would show up
  // in the check.
  plate->enableDrag(false);
  plate->setEnable(false);
  plate->setEnable(true);
  EXPECT_FALSE(plate->isEnableDrag()) << "enabling does not switch a plate's drag on";
  EXPECT_EQ(at(plate->sizeNode(), "node_monster01").getColor(), tovix2d::Color3B(255, 255, 255));
}

TEST_F(MonsterPlateTest, GreyOutAndBlink) {
  MONSTER_INFO& m = keep(0, 1, 1);
  auto plate = MonsterPlate::create(MonsterPlateInfo(m, nullptr));
  addToScene(*plate);
  const char* const greyed[] = {"node_monster01", "node_monster_bg", "node_icon_monster"};
  plate->setGrayOut(true);
  for (const char* name : greyed) EXPECT_EQ(at(plate->sizeNode(), name).getColor(), tovix2d::Color3B(130, 130, 130)) << name;
  EXPECT_EQ(at(plate->sizeNode(), "spr_icon_monster_frame01").getColor(), tovix2d::Color3B(255, 209, 90)) << "the frame keeps its colour";
  // The grey belongs to the plate and not to the monster: a reset draws the icon again and has to
  // keep the 130 tint until setGrayOut(false) brings back white.
  plate->resetMonsterPlateInfo(MonsterPlateInfo(m, nullptr));
  for (const char* name : greyed) EXPECT_EQ(at(plate->sizeNode(), name).getColor(), tovix2d::Color3B(130, 130, 130)) << name;
  plate->setGrayOut(false);
  for (const char* name : greyed) EXPECT_EQ(at(plate->sizeNode(), name).getColor(), tovix2d::Color3B(255, 255, 255)) << name;

  tovix2d::Node& effect = at(plate->sizeNode(), "node_effect02");
  // Made transparent on purpose, so that the check for 255 proves setBlink() restores the opacity
  // and does not just find it unchanged.
  effect.setOpacity(0);
  plate->setBlink(true, false);
  EXPECT_TRUE(effect.isVisible());
  EXPECT_EQ(effect.getOpacity(), 255);
  EXPECT_FALSE(plate->isVisibleEffect()) << "the blink is no request";
  plate->setBlink(true, true);
  EXPECT_EQ(effect.getNumberOfRunningActions(), 1u);
  // A second call on a running blink must not stack another action, or the two would work on the
  // same opacity.
  plate->setBlink(true, true);
  EXPECT_EQ(effect.getNumberOfRunningActions(), 1u) << "one blink at a time";
  // Switching off hides the node and also stops the action, so nothing goes on running on a hidden
  // node.
  plate->setBlink(false, true);
  EXPECT_FALSE(effect.isVisible());
  EXPECT_EQ(effect.getNumberOfRunningActions(), 0u);
}

}  // namespace
