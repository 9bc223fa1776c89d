#include "Corvane/Network/Menu/BattleCommon/StartEffect.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "App/HudMenuManager.h"
#include "App/StaticInstance.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/MonsterPlate.h"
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

namespace {

using Corvane::Network::Menu::BattleCommon::StartEffect;
using Corvane::Network::Menu::BattleCommon::StartPlayerView;
using Record = Corvane::OnlineForeignMaster::Data::Profile;

// The start effect over the sample scenes, sheets and figure table, on the game's menu layer.
class StartEffectTest : public MonsterListTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-start-effect-",
                                            {"scenes", "fonts", "textures", "messages", "sheets", "files"}, &s_root));
  }
  void SetUp() override {
    MonsterListTest::SetUp();
    pack = std::make_unique<Corvane::Menu::Texture::ResidentTexturePack>();
    StaticInstance::mSceneRenderTree->addHudLayerTo2DLayer();
    manager = createHudMenuManager();
  }
  void TearDown() override {
    closeHudMenuManager(manager.get());
    manager = nullptr;
    StaticInstance::mSceneRenderTree->removeHudLayerFrom2DLayer();
    pack.reset();
    MonsterListTest::TearDown();
  }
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
    for (int kind = 1; kind <= 7; ++kind) {
      if (EnmyKind_GetDataSize(kind) == size) return kind;
    }
    return 0;
  }
  static int power(const MONSTER_INFO& m) { return GetMonsterPower(&m, nullptr, nullptr, nullptr); }
  void step(int n) {
    for (int i = 0; i < n; ++i) {
      manager->update();
      frame();
    }
  }

  std::unique_ptr<Corvane::Menu::Texture::ResidentTexturePack> pack;
  tovix2d::RefPtr<Corvane::Menu::Manager> manager;
};

TEST_F(StartEffectTest, MonstersTakeTheLineOfTheirCountInSlotOrder) {
  Record own{}, peer{};
  own.party.party_monster_infos[0] = monster(11, 1, 30);
  own.party.party_monster_infos[2] = monster(13, 1, 40);
  for (int i = 0; i < 4; ++i) peer.party.party_monster_infos[i] = monster(static_cast<uint32_t>(21 + i), 1, 20);
  own.stage_point = 0;
  peer.stage_point = 5000;
  BtlDlvr_SetTeamName("Rowan's team", 0);
  BtlDlvr_SetTeamName("Brin's team", 1);
  ScreenPicture picture;
  tovix2d::RefPtr<StartEffect> effect = StartEffect::create(own, peer);
  manager->push(effect.get());
  step(30);
  picture.write("start_effect");
  tovix2d::Node& ally = Tovix2dEx::child(effect->nodeTree(), "node_ally_monster");
  tovix2d::Node& line = Tovix2dEx::child(ally, "node_2line");
  auto plateIn = [&](tovix2d::Node& in, const char* icon) -> Corvane::Menu::MonsterPlate* {
    tovix2d::Node& holder = Tovix2dEx::child(in, icon);
    return holder.getChildren().empty() ? nullptr : dynamic_cast<Corvane::Menu::MonsterPlate*>(holder.getChildren().front());
  };
  ASSERT_NE(plateIn(line, "node_icon_01"), nullptr);
  ASSERT_NE(plateIn(line, "node_icon_02"), nullptr);
  EXPECT_EQ(plateIn(line, "node_icon_01")->uid(), 11u);
  EXPECT_EQ(plateIn(line, "node_icon_02")->uid(), 13u) << "slot 2's monster in icon node 2";
  for (const char* other : {"node_1line", "node_3line", "node_4line"}) {
    tovix2d::Node& l = Tovix2dEx::child(ally, other);
    for (tovix2d::Node* icon : l.getChildren()) EXPECT_TRUE(icon->getChildren().empty()) << other;
  }
  tovix2d::Node& enemy = Tovix2dEx::child(Tovix2dEx::child(effect->nodeTree(), "node_enemy_monster"), "node_4line");
  EXPECT_EQ(plateIn(enemy, "node_icon_04")->uid(), 24u);
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(Tovix2dEx::child(effect->nodeTree(), "node_enemy_info_01"), "lab_name").getString(),
            "Brin's team");
  const std::string grade =
      Tovix2dEx::child<tovix2d::Label>(Tovix2dEx::child(effect->nodeTree(), "node_enemy_info_02"), "lab_grade").getString();
  EXPECT_EQ(grade, Corvane::Ui::Utils::message(13, 6, static_cast<unsigned short>(WiFiDanStage::calcDanStageFromPoint(5000))));
  EXPECT_FALSE(grade.empty());
}

TEST_F(StartEffectTest, ThePartyPowerCountsMonstersWhileTheirSlotsFit) {
  const int big = kindOfSize(3), mid = kindOfSize(1), small = kindOfSize(0);
  ASSERT_NE(big, 0);
  ASSERT_NE(mid, 0);
  ASSERT_NE(small, 0);
  const MONSTER_INFO a = monster(1, big, 50), b = monster(2, mid, 40), c = monster(3, mid, 30), d = monster(4, small, 20);
  struct Case {
    std::array<MONSTER_INFO, 4> party;
    int expected;
  };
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
  tovix2d::RefPtr<StartEffect> fresh = StartEffect::create(own, peer);
  fresh->updateCallback(0.5f);
  EXPECT_EQ(fresh->soundsPlayed(), 1u) << "half a second plays one sound";
  fresh->updateCallback(0.0f);
  EXPECT_EQ(fresh->soundsPlayed(), 2u);
  fresh->updateCallback(0.0f);
  EXPECT_EQ(fresh->soundsPlayed(), 3u);
  fresh->updateCallback(0.0f);
  EXPECT_EQ(fresh->soundsPlayed(), 3u) << "the fourth waits for 3.33 s";
  fresh->updateCallback(10.0f);
  fresh->updateCallback(0.0f);
  fresh->updateCallback(0.0f);
  fresh->updateCallback(0.0f);
  EXPECT_EQ(fresh->soundsPlayed(), 6u);

  EXPECT_FALSE(effect->isEnd());
  step(9 * 30 + 10);
  EXPECT_TRUE(effect->isEnd());
}

TEST_F(StartEffectTest, TheOpponentsFigureMirrorsThePlayersInX) {
  StartPlayerView::DispParam disp;
  disp.hero = 1;
  const StartPlayerView::Parameters own = StartPlayerView::parameters(disp, 0);
  const StartPlayerView::Parameters peer = StartPlayerView::parameters(disp, 1);
  EXPECT_FLOAT_EQ(own.disp.position.y, -0.9f) << "the second hero's place";
  EXPECT_NE(own.camera.eye.x, 0.0f);
  EXPECT_FLOAT_EQ(peer.disp.position.x, -own.disp.position.x);
  EXPECT_FLOAT_EQ(peer.disp.position.y, own.disp.position.y);
  EXPECT_FLOAT_EQ(peer.disp.rotation.y, -own.disp.rotation.y);
  EXPECT_FLOAT_EQ(peer.camera.eye.x, -own.camera.eye.x);
  EXPECT_FLOAT_EQ(peer.camera.eye.z, own.camera.eye.z);
  EXPECT_FLOAT_EQ(peer.camera.target.x, -own.camera.target.x);
  EXPECT_FLOAT_EQ(own.view.size.width, 300.0f);
}

}  // namespace
