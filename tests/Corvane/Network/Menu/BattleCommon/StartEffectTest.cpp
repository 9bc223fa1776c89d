/*
 * Drives the battle start effect through the HUD menu manager and checks what it puts on screen,
 * what it plays and when it ends. The fixture builds the sample data once for the suite, then
 * gives each test its own texture pack, HUD layer and manager. Effects pushed on that manager
 * advance frame by frame through step(), while unpushed ones are advanced by calling
 * updateCallback() with chosen times. Sounds are judged by the cue calls logged by the kit, a log
 * that has to be cleared before the run being measured. Party power and figure placement are
 * checked directly through static functions.
 */
#include "Corvane/Network/Menu/BattleCommon/StartEffect.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "App/HudMenuManager.h"
#include "App/StaticInstance.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/MonsterPlate.h"
#include "Corvane/Menu/PartyRank.h"
#include "Corvane/Menu/Texture/ResidentTexturePack.h"
#include "Corvane/System/SceneRenderTree.h"
#include "Battle/BtlDlvr.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/EnmyKind.h"
#include "GameData/WiFiDanStage.h"
#include "tovix2d/2d/Label.h"
#include "GameData/MonsterPower.h"
#include "GameData/OnlineRecords.h"
#include "MonsterListFixture.h"
#include "ScreenPicture.h"
#include "Tovix2dEx/Utility.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "sound/KitLog.h"

namespace {

using Corvane::Network::Menu::BattleCommon::StartEffect;
using Corvane::Network::Menu::BattleCommon::StartPlayerView;
using Record = Corvane::OnlineForeignMaster::Data::Profile;

// The start effect over the sample scenes, sheets and figure table, on the game's menu layer.
class StartEffectTest : public MonsterListTest {
protected:
  static void SetUpTestSuite() {
    // The sample folder under s_root is shared by the tests of this suite, so a test that changes
    // a file in it has to put it back.
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-start-effect-",
                                            {"scenes", "fonts", "textures", "messages", "sheets", "files"}, &s_root));
  }
  void SetUp() override {
    MonsterListTest::SetUp();
    // The pack and the HUD layer are set up before the manager, and TearDown undoes the steps in
    // reverse.
    pack = std::make_unique<Corvane::Menu::Texture::ResidentTexturePack>();
    StaticInstance::mSceneRenderTree->addHudLayerTo2DLayer();
    manager = createHudMenuManager();
  }
  void TearDown() override {
    // Closing takes a raw pointer, so the reference is dropped only afterwards, and the layer and
    // the pack go last.
    closeHudMenuManager(manager.get());
    manager = nullptr;
    StaticInstance::mSceneRenderTree->removeHudLayerFrom2DLayer();
    pack.reset();
    MonsterListTest::TearDown();
  }
  // One strength fills all five stats and the level is fixed, so two monsters of the same kind
  // differ in power only through strength. The uid lets a plate be traced back to its monster.
  static MONSTER_INFO monster(uint32_t uid, int kind, int16_t strength) {
    MONSTER_INFO m{};
    m.uid = uid;
    m.kind = static_cast<int16_t>(kind);
    m.prm.level = 10;
    m.prm.hpmax = m.prm.attack = m.prm.defense = m.prm.quick = m.prm.wise = strength;
    return m;
  }
  // The first sample kind of that size class.
  static int kindOfSize(int size) {
    // Searches kinds 1 to 7 only. The result 0 means no such size was found, and callers assert
    // against it before building monsters.
    for (int kind = 1; kind <= 7; ++kind) {
      if (EnmyKind_GetDataSize(kind) == size) return kind;
    }
    return 0;
  }
  // The cues the kit was handed since the last clear, in order.
  static std::vector<std::string> cues() {
    std::vector<std::string> out;
    for (const crikit::Call& c : crikit::callsOf("criAtomExPlayer_SetCueId")) out.push_back(c.args);
    return out;
  }
  // The cue one sound effect of the game is handed to the kit as.
  static std::string cueOf(unsigned id) {
    // Wipes the whole call log, so expected cues must be gathered before the run whose cues are
    // compared. An effect that hands over no cue gives an empty string.
    crikit::clearCalls();
    Main::SoundPlayer()->sePlay(id);
    const std::vector<std::string> c = cues();
    return c.empty() ? "" : c.back();
  }
  static int power(const MONSTER_INFO& m) { return GetMonsterPower(&m, nullptr, nullptr, nullptr); }
  void step(int n) {
    for (int i = 0; i < n; ++i) {
      // The menus are updated before the frame is run, once per step.
      manager->update();
      frame();
    }
  }

  std::unique_ptr<Corvane::Menu::Texture::ResidentTexturePack> pack;
  tovix2d::RefPtr<Corvane::Menu::Manager> manager;
};

TEST_F(StartEffectTest, MonstersTakeTheLineOfTheirCountInSlotOrder) {
  Record own{}, peer{};
  // Slots 1 and 3 stay empty. The count is therefore two, which selects node_2line, and slot 2's
  // monster moves up to the second icon.
  own.party.party_monster_infos[0] = monster(11, 1, 30);
  own.party.party_monster_infos[2] = monster(13, 1, 40);
  // The opponent's party the stronger, so the two rank icons differ.
  for (int i = 0; i < 4; ++i) peer.party.party_monster_infos[i] = monster(static_cast<uint32_t>(21 + i), 1, 400);
  own.stage_point = 0;
  peer.stage_point = 5000;
  own.avatar_type = 0;
  own.clothes_id = 1;
  peer.avatar_type = 2;
  peer.clothes_id = 2;
  BtlDlvr_SetTeamName("Rowan's team", 0);
  BtlDlvr_SetTeamName("Brin's team", 1);
  ScreenPicture picture;
  tovix2d::RefPtr<StartEffect> effect = StartEffect::create(own, peer);
  manager->push(effect.get());
  step(30);
  picture.write("start_effect");
  tovix2d::Node& ally = Tovix2dEx::child(effect->nodeTree(), "node_ally_monster");
  tovix2d::Node& line = Tovix2dEx::child(ally, "node_2line");
  // Gives null both for an empty icon node and for a first child that is not a monster plate,
  // hence the asserts before the uids are read.
  auto plateIn = [&](tovix2d::Node& in, const char* icon) -> Corvane::Menu::MonsterPlate* {
    tovix2d::Node& holder = Tovix2dEx::child(in, icon);
    return holder.getChildren().empty() ? nullptr : dynamic_cast<Corvane::Menu::MonsterPlate*>(holder.getChildren().front());
  };
  ASSERT_NE(plateIn(line, "node_icon_01"), nullptr);
  ASSERT_NE(plateIn(line, "node_icon_02"), nullptr);
  EXPECT_EQ(plateIn(line, "node_icon_01")->uid(), 11u);
  EXPECT_EQ(plateIn(line, "node_icon_02")->uid(), 13u) << "slot 2's monster in icon node 2";
  // The lines for other counts must hold no plates, or monsters would show twice.
  for (const char* other : {"node_1line", "node_3line", "node_4line"}) {
    tovix2d::Node& l = Tovix2dEx::child(ally, other);
    for (tovix2d::Node* icon : l.getChildren()) EXPECT_TRUE(icon->getChildren().empty()) << other;
  }
  tovix2d::Node& enemy = Tovix2dEx::child(Tovix2dEx::child(effect->nodeTree(), "node_enemy_monster"), "node_4line");
  // A full party keeps its slot order: slot 3 was given uid 21 + 3 = 24.
  EXPECT_EQ(plateIn(enemy, "node_icon_04")->uid(), 24u);
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(Tovix2dEx::child(effect->nodeTree(), "node_enemy_info_01"), "lab_name").getString(),
            "Brin's team");
  const std::string grade =
      Tovix2dEx::child<tovix2d::Label>(Tovix2dEx::child(effect->nodeTree(), "node_enemy_info_02"), "lab_grade").getString();
  EXPECT_EQ(grade, Corvane::Ui::Utils::message(13, 6, static_cast<unsigned short>(WiFiDanStage::calcDanStageFromPoint(5000))));
  // Without this, a lookup that yields empty text on both sides would pass the comparison above.
  EXPECT_FALSE(grade.empty());

  // Each side's rank icon shows its own party's power.
  auto stars = [](tovix2d::Node& holder) {
    return Tovix2dEx::child<tovix2d::Label>(Tovix2dEx::child(holder, "party_rank"), "lab_star").getString();
  };
  for (const auto& [node, record] : {std::pair<const char*, const Record*>{"node_ally_info_03", &own},
                                     std::pair<const char*, const Record*>{"node_enemy_info_03", &peer}}) {
    // partyPower() takes a std::array while the record holds its own array type, so the four slots
    // are copied over.
    std::array<MONSTER_INFO, 4> party;
    std::copy(std::begin(record->party.party_monster_infos), std::end(record->party.party_monster_infos), party.begin());
    tovix2d::RefPtr<Corvane::Menu::PartyRank> expected = Corvane::Menu::PartyRank::create();
    expected->setPower(StartEffect::partyPower(party));
    // A rank that never had its power set serves as the baseline: matching it would mean the icon
    // was left unfilled.
    tovix2d::RefPtr<Corvane::Menu::PartyRank> none = Corvane::Menu::PartyRank::create();
    tovix2d::Node& icon = Tovix2dEx::child(Tovix2dEx::child(effect->nodeTree(), node), "node_icon_rank");
    ASSERT_EQ(icon.getChildren().size(), 1u) << node;
    EXPECT_EQ(stars(*icon.getChildren().front()), stars(expected->nodeTree())) << node;
    EXPECT_NE(stars(*icon.getChildren().front()), stars(none->nodeTree())) << node << ": a party has power";
  }
  EXPECT_NE(stars(Tovix2dEx::child(Tovix2dEx::child(effect->nodeTree(), "node_ally_info_03"), "node_icon_rank")),
            stars(Tovix2dEx::child(Tovix2dEx::child(effect->nodeTree(), "node_enemy_info_03"), "node_icon_rank")))
      << "the sides' powers tell apart";

  // Each side's figure under its own node: any avatar but 0 is the second hero.
  struct Figure {
    const char* node;
    int hero;
    unsigned char outfit;
  };
  // The player's figure stands under node_character_02 and the opponent's under node_character_01.
  // The peer's avatar type 2 becomes hero 1, while the clothes ids 1 and 2 pass through as
  // outfits.
  for (const Figure& f : {Figure{"node_character_02", 0, 1}, Figure{"node_character_01", 1, 2}}) {
    tovix2d::Node& holder = Tovix2dEx::child(effect->nodeTree(), f.node);
    ASSERT_EQ(holder.getChildren().size(), 1u) << f.node;
    auto* view = dynamic_cast<StartPlayerView*>(holder.getChildren().front());
    ASSERT_NE(view, nullptr) << f.node;
    EXPECT_EQ(view->getDispParam().hero, f.hero) << f.node;
    EXPECT_EQ(view->getDispParam().outfit, f.outfit) << f.node;
  }
}

TEST_F(StartEffectTest, ThePartyPowerCountsMonstersWhileTheirSlotsFit) {
  // In the cases below a monster of size 3 uses four slots, size 1 two and size 0 one, out of four
  // for the party.
  const int big = kindOfSize(3), mid = kindOfSize(1), small = kindOfSize(0);
  ASSERT_NE(big, 0);
  ASSERT_NE(mid, 0);
  ASSERT_NE(small, 0);
  // Different strengths let a wrong sum show which monster was counted or missed.
  const MONSTER_INFO a = monster(1, big, 50), b = monster(2, mid, 40), c = monster(3, mid, 30), d = monster(4, small, 20);
  struct Case {
    std::array<MONSTER_INFO, 4> party;
    int expected;
  };
  // The fourth case shows that the sum stops rather than skips: two small ones use 2 slots, the
  // big one would need 4 more, and the last small one is not counted although 3 slots would hold
  // it.
  const std::vector<Case> cases = {
      {{a, d, d, {}}, power(a)},                 // four slots at once: nothing after it
      {{b, c, d, {}}, power(b) + power(c)},      // two of two slots fill the four
      {{d, MONSTER_INFO{}, d, b}, 2 * power(d) + power(b)},  // an empty slot takes none
      {{d, d, a, d}, 2 * power(d)},  // the sum stops at the monster that does not fit
      {{d, d, d, d}, 4 * power(d)},
  };
  for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(StartEffect::partyPower(cases[i].party), cases[i].expected) << i;
  EXPECT_GT(power(a), 0);
}

TEST_F(StartEffectTest, SoundsFollowTheScheduleOneAFrameAndTheClipEnds) {
  Record own{}, peer{};
  tovix2d::RefPtr<StartEffect> effect = StartEffect::create(own, peer);
  manager->push(effect.get());
  step(1);
  // Never pushed on the manager, so its clock moves only by the times passed here. The pushed
  // effect stays at one frame until the end of the test.
  tovix2d::RefPtr<StartEffect> fresh = StartEffect::create(own, peer);
  fresh->updateCallback(0.5f);
  EXPECT_EQ(fresh->soundsPlayed(), 1u) << "half a second plays one sound";
  // A zero step adds no time but still lets one more sound that is already due be played. Three
  // are due by 0.5 s, so it takes three calls to play them.
  fresh->updateCallback(0.0f);
  EXPECT_EQ(fresh->soundsPlayed(), 2u);
  fresh->updateCallback(0.0f);
  EXPECT_EQ(fresh->soundsPlayed(), 3u);
  fresh->updateCallback(0.0f);
  EXPECT_EQ(fresh->soundsPlayed(), 3u) << "the fourth waits for 3.33 s";
  // At 10.5 s all the rest are due: this call plays the fourth, the next two the fifth and sixth,
  // and the last finds nothing left, so the count stays at 6.
  fresh->updateCallback(10.0f);
  fresh->updateCallback(0.0f);
  fresh->updateCallback(0.0f);
  fresh->updateCallback(0.0f);
  EXPECT_EQ(fresh->soundsPlayed(), 6u);

  EXPECT_EQ(Main::SoundPlayer()->getBgmId(), 0x100003Fu) << "the effect's own music";

  // Each entry of the schedule its own effect, in order.
  const unsigned schedule[6] = {0x10002DF, 0x10002E1, 0x10002E1, 0x10000B1, 0x10000CC, 0x1000077};
  std::vector<std::string> expected;
  // Collected before the timed run because cueOf() clears the log each time.
  for (unsigned id : schedule) expected.push_back(cueOf(id));
  EXPECT_NE(expected[3], expected[4]) << "the sample sounds tell the effects apart";
  EXPECT_FALSE(expected[5].empty());
  tovix2d::RefPtr<StartEffect> timed = StartEffect::create(own, peer);
  // Drops what the last cueOf() call logged, so that the comparison sees only the cues of the
  // timed run.
  crikit::clearCalls();
  // Twelve one-second steps leave more calls than the six sounds need, and the exact comparison of
  // cues also rejects a sound played twice.
  for (int i = 0; i < 12; ++i) timed->updateCallback(1.0f);
  EXPECT_EQ(timed->soundsPlayed(), 6u);
  EXPECT_EQ(cues(), expected);

  EXPECT_FALSE(effect->isEnd());
  // 280 more frames after the single one stepped at the start carry the pushed effect past its
  // end.
  step(9 * 30 + 10);
  EXPECT_TRUE(effect->isEnd());
}

TEST_F(StartEffectTest, TheOpponentsFigureMirrorsThePlayersInX) {
  StartPlayerView::DispParam disp;
  disp.hero = 1;
  // The second argument picks the side: 0 is the player, 1 the opponent.
  const StartPlayerView::Parameters own = StartPlayerView::parameters(disp, 0);
  const StartPlayerView::Parameters peer = StartPlayerView::parameters(disp, 1);
  EXPECT_FLOAT_EQ(own.disp.position.y, -0.9f) << "the second hero's place";
  // With an eye at x = 0 the mirrored check below would hold even if nothing were mirrored.
  EXPECT_NE(own.camera.eye.x, 0.0f);
  EXPECT_FLOAT_EQ(peer.disp.position.x, -own.disp.position.x);
  EXPECT_FLOAT_EQ(peer.disp.position.y, own.disp.position.y);
  EXPECT_FLOAT_EQ(peer.disp.rotation.y, -own.disp.rotation.y);
  EXPECT_FLOAT_EQ(peer.camera.eye.x, -own.camera.eye.x);
  EXPECT_FLOAT_EQ(peer.camera.eye.z, own.camera.eye.z);
  EXPECT_FLOAT_EQ(peer.camera.target.x, -own.camera.target.x);
  EXPECT_FLOAT_EQ(own.view.size.width, 300.0f);

  // A table with every x off the middle, so each mirrored x shows.
  const std::filesystem::path table = s_root / "Battle/Table/battle_power.nut";
  ASSERT_TRUE(std::filesystem::exists(table));
  // The original is kept beside the data so that it can be restored at the end of the test.
  const std::filesystem::path kept = s_root / "battle_power.kept";
  std::filesystem::copy_file(table, kept, std::filesystem::copy_options::overwrite_existing);
  {
    // The inner block closes the stream, so the new text is fully written before parameters()
    // reads the table.
    std::ofstream out(table, std::ios::trunc);
    // model_pos holds one x, y, z triple per hero: hero 0 gets x 0.3 and z 0.1, hero 1 gets x 0.5
    // and z 0.2. The rotation and camera rows serve both, and camera_pos supplies the camera
    // target.
    out << "model_pos <- [ 0.3, -0.95, 0.1,   0.5, -0.9, 0.2 ]\n"
           "model_rot <- [ 0.0, 25.0, 0.0 ]\n"
           "camera_eye <- [ 0.4, 0.25, 3.4 ]\n"
           "camera_pos <- [ 0.2, 0.1, 0.0 ]\n";
  }
  struct Case {
    int hero;
    float x, z;
  };
  for (const Case& c : {Case{0, 0.3f, 0.1f}, Case{1, 0.5f, 0.2f}}) {
    disp.hero = static_cast<decltype(disp.hero)>(c.hero);
    // The table was already used above with its original values, so these checks also need it to
    // be read again on a later call.
    const StartPlayerView::Parameters a = StartPlayerView::parameters(disp, 0);
    const StartPlayerView::Parameters b = StartPlayerView::parameters(disp, 1);
    EXPECT_FLOAT_EQ(a.disp.position.x, c.x) << int(c.hero);
    EXPECT_FLOAT_EQ(a.disp.position.z, c.z) << int(c.hero);
    EXPECT_FLOAT_EQ(b.disp.position.x, -c.x) << int(c.hero);
    EXPECT_FLOAT_EQ(b.disp.position.z, c.z) << int(c.hero);
    EXPECT_FLOAT_EQ(a.camera.target.x, 0.2f);
    EXPECT_FLOAT_EQ(b.camera.target.x, -0.2f);
    EXPECT_FLOAT_EQ(b.camera.target.y, 0.1f);
    EXPECT_FLOAT_EQ(b.disp.rotation.x, a.disp.rotation.x);
  }
  // The checks since the table was replaced are EXPECTs, which carry on after a failure, so a
  // failed one still reaches this restore.
  std::filesystem::copy_file(kept, table, std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
