#include "Corvane/Menu/MonsterPlate.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Battle/BtlMns.h"
#include "Corvane/Menu/MonsterPlateInfo.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameLibrary.h"
#include "MonsterPlateFixture.h"
#include "romgen/PngWriter.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/renderer/Renderer.h"
#include "tovix2d/renderer/SoftwareRenderer.h"

namespace {

using Corvane::Menu::MonsterPlate;
using Corvane::Menu::MonsterPlateInfo;
using Child = MonsterPlate::eChildNode;

const char* const kChildNames[] = {"spr_icon_size", "spr_icon_poison",  "node_icon_check",   "node_icon_item",
                                   "node_icon_waltz_change", "spr_bg_death", "node_effect02", "node_death_effect",
                                   "spr_icon_gender", "spr_icon_party_standby", "lab_star"};

std::vector<uint32_t> uids(const std::vector<MonsterPlateInfo>& list) {
  std::vector<uint32_t> out;
  for (const MonsterPlateInfo& i : list) out.push_back(i.field->uid);
  return out;
}
std::vector<uint32_t> uids(const std::vector<const MONSTER_INFO*>& list) {
  std::vector<uint32_t> out;
  for (const MONSTER_INFO* m : list) out.push_back(m->uid);
  return out;
}

TEST_F(MonsterPlateTest, SlotMakersKeepFilledSlotsInOrderWithoutGaps) {
  keep(0, 11, 1);
  keep(5, 22, 1);
  keep(9, 33, 1);
  EXPECT_TRUE(Corvane::Menu::makeMonsterPlateInfosByPartySaveData().empty());
  setParty({11, 0, 33, 0});
  EXPECT_EQ(uids(Corvane::Menu::makeMonsterPlateInfosByPartySaveData()), (std::vector<uint32_t>{11, 33}));
  SynGame_GetPlayerInfo()->standby[3] = 22;
  EXPECT_EQ(uids(Corvane::Menu::makeMonsterPlateInfosByStandbySaveData()), (std::vector<uint32_t>{22}));
  PARTYSET_RECORD set{};
  set.party[0] = 33;
  set.party[1] = 999;  // no longer kept
  set.party[3] = 11;
  EXPECT_EQ(uids(Corvane::Menu::makeMonsterPlateInfosByPartySetRecordSaveData(set)), (std::vector<uint32_t>{33, 11}));
}

TEST_F(MonsterPlateTest, KeepWalksFollowSaveOrderAndTheirFilters) {
  keep(2, 30, 1).sex = 0;
  keep(4, 10, 1).sex = 1;
  keep(7, 20, 1).sex = 2;
  keep(8, 40, 1).step = 1;  // rank 9
  setParty({20});
  SynGame_GetPlayerInfo()->standby[0] = 40;
  EXPECT_EQ(uids(Corvane::Menu::makeMonsterInfosByKeepSaveData()), (std::vector<uint32_t>{30, 10}));
  EXPECT_EQ(uids(Corvane::Menu::makeMonsterInfosByKeepSaveDataAll()), (std::vector<uint32_t>{30, 10, 20, 40}));
  // Only the given lists count: a party member the list lacks comes back with the kept ones.
  EXPECT_EQ(uids(Corvane::Menu::makeMonsterInfosByKeepSaveData({}, Corvane::Menu::makeMonsterPlateInfosByStandbySaveData())),
            (std::vector<uint32_t>{30, 10, 20}));
  EXPECT_EQ(uids(Corvane::Menu::makeMonsterInfoByCouplingSaveData(Corvane::Menu::eSex_NotFemale)),
            (std::vector<uint32_t>{30, 20, 40}));
  EXPECT_EQ(uids(Corvane::Menu::makeMonsterInfoByCouplingSaveData(Corvane::Menu::eSex_NotMale)),
            (std::vector<uint32_t>{10, 20}));
  EXPECT_EQ(uids(Corvane::Menu::makeMonsterInfoByCouplingSaveData(Corvane::Menu::eSex_All)).size(), 4u);
  EXPECT_EQ(uids(Corvane::Menu::makeMonsterInfoByHiddenSaveData()), (std::vector<uint32_t>{40}));
  EXPECT_THROW(Corvane::Menu::makeMonsterInfoByCouplingSaveData(std::function<bool(const MONSTER_INFO*)>()),
               std::bad_function_call);
  keep(9, 50, 1).couple_plus = 50;  // rank 6: the highest below 9 the kind reaches
  EXPECT_EQ(uids(Corvane::Menu::makeMonsterInfoByHiddenSaveData()), (std::vector<uint32_t>{40}));
}

// The side decides the frame colour and which background the plate shows.
TEST_F(MonsterPlateTest, IsPlayerBySide) {
  const MONSTER_INFO& m = keep(0, 1, 1);
  EXPECT_TRUE(MonsterPlateInfo(m, nullptr).isPlayer());
  const auto frameColour = [](MonsterPlate& plate) {
    const tovix2d::Color3B c = at(plate.sizeNode(), "spr_icon_monster_frame01").getColor();
    return std::vector<int>{c.r, c.g, c.b};
  };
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
  for (const Case& c : cases) {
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
  plate->resetMonsterPlateInfo(MonsterPlateInfo(b, nullptr));
  EXPECT_FALSE(at(plate->sizeNode(), "spr_icon_party_standby").isVisible()) << "not in the party";
  EXPECT_FALSE(at(plate->sizeNode(), "spr_icon_poison").isVisible());
  setParty({1, 2});
  plate->resetMonsterPlateInfo(MonsterPlateInfo(b, nullptr));
  EXPECT_TRUE(at(plate->sizeNode(), "spr_icon_party_standby").isVisible()) << "joined: no new request needed";
  EXPECT_TRUE(shows(at(plate->sizeNode(), "spr_icon_party_standby"), "icon_party_02.png"));

  // Death: the state rule unless forced.
  plate->setVisibleDeath(true, false);
  EXPECT_FALSE(at(plate->sizeNode(), "spr_bg_death").isVisible()) << "b lives";
  plate->setVisibleDeath(true, true);
  EXPECT_TRUE(at(plate->sizeNode(), "spr_bg_death").isVisible());
}

// The icon of a dead monster's plate is drawn grey, the living one in its colours (the
// software renderer's picture of the plate, with a red icon picture).
TEST_F(MonsterPlateTest, ADeadMonstersIconIsDrawnGrey) {
  MONSTER_INFO& m = keep(0, 1, 1);
  const std::filesystem::path red = s_root / "2D" / "textures" / "plate_test_red.png";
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
  director->getRenderer()->setRecording(true);
  // Pixels of the icon's red, and of its grey (0.3 of the channel sum).
  const auto count = [&](bool dead) {
    plate->setVisibleDeath(dead, true);
    tovix2d::SoftwareRenderer drawing;
    frame();
    drawing.render(*director->getRenderer(), *view);
    const tovix2d::Image& image = drawing.frame();
    std::pair<int, int> seen{0, 0};
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        const std::uint8_t* p = image.at(x, y);
        if (p[0] > 200 && p[1] < 60 && p[2] < 60) ++seen.first;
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
  EXPECT_GT(dead.second, alive.second) << "its icon grey instead";
  std::filesystem::remove(red);
}

TEST_F(MonsterPlateTest, SizeLayoutMovesIconMarksAndListeners) {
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
  EXPECT_EQ(at(at(*plate, "node_g"), "node_monster01").getChildByName("addtion_icon_sprite_node"), nullptr);
  EXPECT_NE(at(plate->sizeNode(), "node_monster01").getChildByName("addtion_icon_sprite_node"), nullptr);
  EXPECT_TRUE(at(plate->sizeNode(), "spr_icon_size").isVisible());
  EXPECT_EQ(&plate->touchNode(), &at(*plate, "node_s"));
  frame();
  tapNode(plate->sizeNode());
  EXPECT_EQ(taps, 1) << "the tap listener moved along";
  plate->enablePause(true);
  plate->resetMonsterPlateInfo(MonsterPlateInfo(big, nullptr));
  frames(15);
  tapNode(plate->sizeNode());
  EXPECT_EQ(taps, 1) << "its lock reasons moved with it";
  plate->enablePause(false);
  tapNode(plate->sizeNode());
  EXPECT_EQ(taps, 2);

  plate->setQuestion(true);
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
  EXPECT_EQ(plate->sizeNode().getName(), "node_t");
  EXPECT_TRUE(shows(at(plate->sizeNode(), "spr_icon_monster_frame01"), "icon_monster_frame_01.png"));
  plate->setVisibleStatusIcon(true);
  frame();
  EXPECT_FALSE(shows(at(plate->sizeNode(), "spr_icon_poison"), "icon_status_poison.png"));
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
  for (const Case& c : cases) {
    m.prm.field_status = c.status;
    frame();
    EXPECT_TRUE(shows(at(plate->sizeNode(), "spr_icon_poison"), c.icon)) << int(c.status);
  }
}

TEST_F(MonsterPlateTest, PlateWithoutRecordAnswersUidZero) {
  auto plate = MonsterPlate::create(MonsterPlateInfo(static_cast<const MONSTER_INFO*>(nullptr), nullptr));
  EXPECT_EQ(plate->uid(), 0u);
  plate->setVisiblePartyStandbyIcon(true);
  plate->setVisibleDeath(true, false);
  EXPECT_FALSE(at(plate->sizeNode(), "spr_icon_party_standby").isVisible());
  EXPECT_TRUE(at(plate->sizeNode(), "spr_bg_death").isVisible());
}

TEST_F(MonsterPlateTest, BattleConditionsRotateEverySixtyFrames) {
  MONSTER_INFO& m = keep(0, 1, 1);
  BTLMNS bm{};
  bm.side = 0;
  bm.exist = 1;
  auto plate = MonsterPlate::create(MonsterPlateInfo(m, &bm));
  addToScene(*plate);
  tovix2d::Node& icon = at(plate->sizeNode(), "spr_icon_poison");
  bm.sts.level[1] = 1;  // condition 7
  frame();
  EXPECT_TRUE(icon.isVisible()) << "one condition switches its request on";
  EXPECT_TRUE(shows(icon, "icon_status_turn_off.png"));

  // From no icon, conditions 0 and 7 together: the search starts at 7.
  bm.sts.level[1] = 0;
  frame();
  EXPECT_FALSE(icon.isVisible());
  bm.sts.level[1] = 1;
  bm.sts.level[2] = 1;  // condition 0
  frame();
  EXPECT_TRUE(shows(icon, "icon_status_turn_off.png"));
  std::vector<std::string> seen;
  for (int i = 0; i < 180; ++i) {
    frame();
    const std::string now = shows(icon, "icon_status_paralysis.png") ? "0" : shows(icon, "icon_status_turn_off.png") ? "7" : "?";
    if (seen.empty() || seen.back() != now) seen.push_back(now);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"7", "0", "7", "0"}));
}

TEST_F(MonsterPlateTest, KnownEnemyAlternatesItsItemMarkEveryTwoSeconds) {
  MONSTER_INFO& m = keep(0, 1, 2);
  SynGame_SetMonsterNakamaRecord(2, 0);
  BTLMNS bm{};
  bm.side = 1;
  bm.exist = 1;
  auto plate = MonsterPlate::create(MonsterPlateInfo(m, &bm));
  addToScene(*plate);
  plate->setItemIconAnimation(true);
  tovix2d::Node& item = at(plate->sizeNode(), "node_icon_item");
  EXPECT_TRUE(item.isVisible());
  std::vector<bool> seen;
  for (int i = 0; i < 150; ++i) {
    frame();
    if (seen.empty() || seen.back() != item.isVisible()) seen.push_back(item.isVisible());
  }
  EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
  plate->setItemIconAnimation(false);
  EXPECT_FALSE(item.isVisible());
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
  crikit::clearCalls();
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
  const tovix2d::Vec2 home = plate->sizeNode().getPosition();
  const tovix2d::Vec2 start = middle(plate->sizeNode());
  const tovix2d::Vec2 end = start + tovix2d::Vec2(40, -30);
  down(1, start);
  frame();
  EXPECT_TRUE(plate->isTouching());
  move(1, end);
  frame();
  EXPECT_EQ(drags, 1);
  ASSERT_TRUE(plate->touchMovedPosition().has_value());
  EXPECT_NE(plate->sizeNode().getPosition(), home);
  up(1, end);
  frame();
  ASSERT_EQ(releases.size(), 1u);
  EXPECT_FLOAT_EQ(releases[0].x, end.x);
  EXPECT_FLOAT_EQ(releases[0].y, end.y);
  EXPECT_EQ(plate->sizeNode().getPosition(), home) << "back to its layout place";
  EXPECT_FALSE(plate->touchMovedPosition().has_value());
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
  plate->setEnable(true);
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
  EXPECT_FALSE(plate->updateHibernateIcon(true));
  EXPECT_FALSE(at(plate->sizeNode(), "spr_icon_poison").isVisible());
  plate->resetMonsterPlateInfo(MonsterPlateInfo(sleeper, nullptr));
  EXPECT_TRUE(plate->updateHibernateIcon(true));
  EXPECT_TRUE(at(plate->sizeNode(), "spr_icon_poison").isVisible());
  EXPECT_TRUE(shows(at(plate->sizeNode(), "spr_icon_poison"), "icon_status_hibernate.png"));
  EXPECT_TRUE(plate->updateHibernateIcon(false));
  EXPECT_FALSE(at(plate->sizeNode(), "spr_icon_poison").isVisible());
}

}  // namespace
