#include "Battle/BtlEfc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Battle/Btl.h"
#include "Battle/BtlCombo.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlMns.h"
#include "BattleFixture.h"
#include "BattleView/Battle2DEffectManager.h"
#include "BattleView/BattleCharacter.h"
#include "BattleView/BattleMain.h"
#include "Mobile/Animation/Camera.h"
#include "RecordingView2D.h"
#include "../BattleView/RecordingFade.h"

namespace {

// A battle view with recording effects: the pop-ups stay inside a visible rectangle of
// 750 x 1334 at the origin.
class BtlEfcTest : public BattleTest {
protected:
  static constexpr int kHuge = 6;    // size 11, the last of the scale table
  static constexpr int kBig = 7;     // size 6: data size 2
  static constexpr int kScaled = 8;  // size 1, its battle scale 2.5 at size step 2

  void SetUp() override {
    BattleTest::SetUp();
    romgen::EnmyKindRow scaled = kind(1, 1);
    scaled.battleScale = {100, 100, 250, 400, 500};
    loadKinds({{kSmall, smallKind()}, {kHuge, kind(3, 11)}, {kBig, kind(1, 6)}, {kScaled, scaled}});
    for (int slot = 0; slot < 2; ++slot) {
      put(0, slot, kSmall, 999, 999);
      put(1, slot, kSmall, 999, 999);
    }
    Btl_SetBtlType(1);
    m_view = std::make_unique<BattleMain>();
    BattleMain::Services s;
    s.effects2D = m_factory;
    s.fadeMain3D = &m_fade3D;
    s.makeEffects = [this] {
      auto port = std::make_unique<view2d::RecordingPort>();
      m_port = port.get();
      return port;
    };
    m_view->SetServices(s);
    ASSERT_EQ(m_view->InitScene(), 1);
    ASSERT_NE(m_port, nullptr);
    BtlMns_CopyDlvrToMns();
    ASSERT_EQ(BtlMns_GetBtlMns(1, 0)->side, 1);
  }
  void TearDown() override {
    m_view->ExitScene();
    m_view.reset();
    BattleTest::TearDown();
  }
  BTLMNS* ally() { return BtlMns_GetBtlMns(0, 0); }
  const view2d::PopRecord& pop(std::size_t i) const { return *m_factory->pops.at(i); }

  std::shared_ptr<view2d::RecordingFactory> m_factory = std::make_shared<view2d::RecordingFactory>();
  view2d::RecordingPort* m_port = nullptr;
  RecordingFade m_fade3D;
  std::unique_ptr<BattleMain> m_view;
};

TEST_F(BtlEfcTest, ResidentEffectsLoadOnePerCallAndOneThatCannotStartIsSkipped) {
  m_port->started.clear();
  m_port->refused = {4};
  m_port->slow = {11};
  int calls = 0;
  int r = 0;
  while (r == 0 && calls < 100) {
    r = BtlEfc_ReadEffectRsrcAsyncTbl();
    ++calls;
    EXPECT_LE(m_port->started.size(), static_cast<std::size_t>(calls)) << "at most one started per call";
  }
  EXPECT_EQ(r, 1);
  EXPECT_EQ(calls, kBtlEfcResidentNum + 1) << "the slow one waits one call";
  EXPECT_EQ(m_port->started, std::vector<int>(kBtlEfcResident, kBtlEfcResident + kBtlEfcResidentNum));
  // The list starts over for the next battle's fight.
  EXPECT_EQ(BtlEfc_ReadEffectRsrcAsyncTbl(), 0);
  EXPECT_EQ(m_port->started.back(), 1);
  BtlEfc_ReleaseEffectRsrcAyncTbl();
  EXPECT_EQ(m_port->released.size(), static_cast<std::size_t>(kBtlEfcResidentNum));
}

TEST_F(BtlEfcTest, APopUpSeriesShiftsTheFirstAndScattersTheNextBelowIt) {
  BtlEfc_SetDamageEffect(ally(), 30, -1, 1, false, false);
  BtlEfc_SetDamageEffect(ally(), 20, 5, 1, false, false);
  BtlEfc_SetDamageEffect(ally(), 10, 5, 1, false, false);
  ASSERT_EQ(m_factory->pops.size(), 3u);
  const Vop::Mobile::Vector2 anchor = BtlEfc_GetLastPopPos(ally());
  EXPECT_EQ(pop(0).kind, 0) << "damage to an ally";
  EXPECT_FLOAT_EQ(pop(0).pos.x, anchor.x + 16.0f);
  EXPECT_FLOAT_EQ(pop(0).pos.y, anchor.y);
  for (std::size_t i = 1; i < 3; ++i) {
    EXPECT_LE(std::fabs(pop(i).pos.x - anchor.x), 64.0f) << i;
    EXPECT_FLOAT_EQ(pop(i).pos.y, anchor.y + 32.0f * static_cast<float>(i)) << i;
  }
  EXPECT_EQ(pop(2).value, 10);
  EXPECT_EQ(BtlEfc_GetPopCount(ally()), 3);
  EXPECT_EQ(m_view->Get2DEfcMan()->Count(), 3u);
  BtlEfc_ResetDamageEffectPos(ally());
  EXPECT_EQ(BtlEfc_GetPopCount(ally()), 0);
  EXPECT_FLOAT_EQ(BtlEfc_GetLastPopPos(ally()).x, -1000.0f);
}

// The first pop-up of a series moves 16 along x only for the colour kinds 0 to 2.
TEST_F(BtlEfcTest, OnlyTheFirstThreeKindsShiftTheFirstPopUp) {
  bool sawShifted = false, sawStill = false;
  for (int prm = 0; prm <= 9; ++prm) {
    for (bool recover : {false, true}) {
      BtlEfc_ResetDamageEffectPos(ally());
      const std::size_t before = m_factory->pops.size();
      if (recover) {
        BtlEfc_SetRecoverEffect(ally(), 5, prm);
      } else {
        BtlEfc_SetDamageEffect(ally(), 5, 3, prm, false, true);
      }
      if (m_factory->pops.size() != before + 1) continue;
      const view2d::PopRecord& p = *m_factory->pops.back();
      const Vop::Mobile::Vector2 anchor = BtlEfc_GetLastPopPos(ally());
      const bool shifted = p.kind <= 2;
      EXPECT_FLOAT_EQ(p.pos.x, anchor.x + (shifted ? 16.0f : 0.0f)) << "kind " << p.kind;
      sawShifted = sawShifted || shifted;
      sawStill = sawStill || (p.kind >= 3 && p.kind <= 4);
    }
  }
  EXPECT_TRUE(sawShifted && sawStill) << "kinds on both sides of the bound";
}

// Once the battle camera stands somewhere, a pop-up goes where the camera sees its monster:
// on the line of sight in the middle, to the right for a monster to the camera's right, and
// closer to the middle from further away.
TEST_F(BtlEfcTest, PopUpsArePlacedThroughTheBattleCamera) {
  Vop::Mobile::Base::CameraBase* camera = m_view->GetCurrentCamera();
  ASSERT_NE(camera, nullptr);
  camera->SetPosition(Vop::Mobile::Vector3(0.0f, 20.0f, 400.0f));
  camera->SetTarget(Vop::Mobile::Vector3(0.0f, 20.0f, 0.0f));
  camera->Update(0.0f);
  auto anchorAt = [this](float x, float z) {
    ally()->pos[0] = x;
    ally()->pos[1] = 0.0f;
    ally()->pos[2] = z;
    BtlEfc_ResetDamageEffectPos(ally());
    BtlEfc_SetRecoverEffect(ally(), 5, 3);
    return BtlEfc_GetLastPopPos(ally());
  };
  const Vop::Mobile::Vector2 ahead = anchorAt(0.0f, 0.0f);
  EXPECT_NEAR(ahead.x, 375.0f, 0.01f);
  const Vop::Mobile::Vector2 right = anchorAt(50.0f, 0.0f);
  EXPECT_GT(right.x, 375.0f + 1.0f);
  const Vop::Mobile::Vector2 far = anchorAt(50.0f, -400.0f);
  EXPECT_GT(far.x, 375.0f);
  EXPECT_LT(far.x, right.x) << "further away, nearer the middle";
}

TEST_F(BtlEfcTest, PopUpsStayInsideTheVisibleRectangle) {
  struct Case {
    float x, y;
    float wantX, wantY;
  } cases[] = {{10000.0f, 10000.0f, 750.0f - 68.0f, 1334.0f - 68.0f}, {-10000.0f, -10000.0f, 68.0f, 68.0f}};
  for (const Case& c : cases) {
    ally()->pos[0] = c.x;
    ally()->pos[1] = c.y;
    BtlEfc_ResetDamageEffectPos(ally());
    BtlEfc_SetRecoverEffect(ally(), 5, 3);
    EXPECT_FLOAT_EQ(m_factory->pops.back()->pos.x, c.wantX) << c.x;
    EXPECT_FLOAT_EQ(m_factory->pops.back()->pos.y, c.wantY) << c.y;
    EXPECT_EQ(m_factory->pops.back()->kind, 3);
  }
}

TEST_F(BtlEfcTest, KindsValuesAndMissesOfThePopUps) {
  BtlEfc_SetDamageEffect(BtlMns_GetBtlMns(1, 0), 7, 1, 3, false, false);  // kind by the enemy's side
  BtlEfc_SetDamageEffect(ally(), 7, 1, 9, false, false);
  BtlEfc_SetDamageEffect(ally(), 7, 1, 2, false, false);
  BtlEfc_SetDamageEffect(ally(), 0, 1, 1, false, false);  // no damage: a miss with its plate
  BtlEfc_SetMissNoPlateEffect(ally());
  BtlEfc_SetTensionEffect(ally(), 0);
  BtlEfc_SetTensionEffect(ally(), 4);
  BtlEfc_SetTensionEffect(ally(), -9);
  BtlEfc_SetRecoverEffect(ally(), 0, 1);  // recovery shows its value, never a miss
  struct Want {
    int kind, value, miss;
  } want[] = {{1, 7, -1}, {6, 7, -1}, {2, 7, -1}, {0, -1, 1}, {0, -1, 0},
              {6, 0, -1}, {5, 100, -1}, {6, -100, -1}, {4, 0, -1}};
  ASSERT_EQ(m_factory->pops.size(), std::size(want));
  for (std::size_t i = 0; i < std::size(want); ++i) {
    EXPECT_EQ(pop(i).kind, want[i].kind) << i;
    EXPECT_EQ(pop(i).value, want[i].value) << i;
    EXPECT_EQ(pop(i).miss, want[i].miss) << i;
  }
}

TEST_F(BtlEfcTest, ScalingBoneEffectsFollowTheMonsterSizeTable) {
  struct Case {
    int size;
    float scale;
  } cases[] = {{0, 0.8f}, {5, 3.0f}, {11, 12.0f}, {12, 1.0f}, {-1, 1.0f}, {255, 1.0f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(BtlEfc_GetSizeScale(c.size), c.scale) << c.size;
  EXPECT_FLOAT_EQ(BtlEfc_GetWorldSizeScale(9), 6.5f);
  EXPECT_FLOAT_EQ(BtlEfc_GetWorldSizeScale(5), 1.0f);

  m_port->attr[50] = 0x2;  // scales, does not loop
  m_port->attach[50] = 3;
  const int h = BtlEfc_SetEffectObject(50, ally(), 0xFF);
  ASSERT_GT(h, 0);
  EXPECT_EQ(m_port->bones.back(), 3) << "0xFF takes the effect's own bone";
  EXPECT_FLOAT_EQ(m_port->scale[h], BtlEfc_GetMonsterEffectScale(ally()));
  EXPECT_FLOAT_EQ(m_port->step[h], Btl_GetQuickLevelToFrame());
  ally()->info->kind = kHuge;
  ASSERT_EQ(BtlMns_GetMonsterSize(ally()), 11);
  const int huge = BtlEfc_SetEffectObject(50, ally(), -1);
  EXPECT_FLOAT_EQ(m_port->scale[huge], 12.0f) << "twelve times its normal size";
  m_port->attr[52] = 0x1;  // loops, does not scale: size and speed stay
  const int looping = BtlEfc_SetEffectObject(52, ally(), -1);
  EXPECT_FLOAT_EQ(m_port->scale[looping], 1.0f);
  EXPECT_EQ(m_port->step.count(looping), 0u);
  m_port->attach[51] = 0x80;
  EXPECT_EQ(BtlEfc_SetEffectObject(51, ally(), -1), -1) << "an effect without a bone";
  EXPECT_EQ(BtlEfc_SetEffectObject(50, ally(), 0x81), -1);
}

TEST_F(BtlEfcTest, AnimationEndsOnceTheHandleHoldsAnotherEffect) {
  const int h = BtlEfc_SetEffectCamera(92, 10.0f);
  ASSERT_GT(h, 0);
  EXPECT_FALSE(BtlEfc_CheckAnimEnd(h));
  EXPECT_FALSE(BtlEfc_CheckAnimEnd(h, 92));
  m_port->ids[h] = 93;
  EXPECT_FALSE(BtlEfc_CheckAnimEnd(h));
  EXPECT_TRUE(BtlEfc_CheckAnimEnd(h, 92));
  for (int handle : {0, -3}) {
    EXPECT_TRUE(BtlEfc_CheckAnimEnd(handle));
    EXPECT_TRUE(BtlEfc_CheckAnimEnd(handle, 92));
  }
  BtlEfc_DeleteEffect(h);
  EXPECT_TRUE(BtlEfc_CheckAnimEnd(h));
}

// A critical hit flashes the 3D view white and lets it clear again over 20 frames; a plain hit
// leaves the view alone. (Faded out instead, the stage stayed hidden for the rest of the battle.)
TEST_F(BtlEfcTest, ACriticalHitFlashesTheStageWhichThenClears) {
  m_fade3D.calls.clear();
  auto sparks = [this](int number) {
    int n = 0;
    for (const auto& placed : m_port->ids) n += placed.second == number ? 1 : 0;
    return n;
  };
  BtlEfc_SetDamageEffect(BtlMns_GetBtlMns(1, 0), 30, 1, 1, false, true);
  EXPECT_TRUE(m_fade3D.calls.empty());
  EXPECT_EQ(sparks(1), 1) << "the plain spark";
  BtlEfc_SetDamageEffect(BtlMns_GetBtlMns(1, 0), 60, 1, 1, true, true);
  EXPECT_EQ(sparks(228), 1) << "the critical spark";
  EXPECT_EQ(m_fade3D.calls, (std::vector<std::string>{"start 4294967295 0 20 0"}));
  for (int frame = 0; frame < 20; ++frame) m_fade3D.update(1);
  EXPECT_TRUE(m_fade3D.isEnd());
  EXPECT_TRUE(m_fade3D.isClear()) << "the stage stays covered after the flash";
}

TEST_F(BtlEfcTest, SetUpRegistersTheBreathCommands) {
  EXPECT_EQ(m_port->commands, (std::vector<unsigned short>{1, 2}));
}

// With the camera not yet placed a pop-up's anchor is the middle of the rectangle moved by the
// monster's position: what it is raised by shows in y.
TEST_F(BtlEfcTest, PopUpsRiseAboveTheirMonsterByKindAndSize) {
  enum Call { kDamage, kDamage9, kRecover, kTensionUp, kTensionDown };
  struct Case {
    int kind;
    Call call;
    float raise;
  };
  const Case cases[] = {{kSmall, kDamage, 20.0f},      {kSmall, kDamage9, 10.0f},  {kSmall, kRecover, 10.0f},
                        {kSmall, kTensionUp, 10.0f},   {kSmall, kTensionDown, 10.0f}, {kBig, kDamage, 40.0f},
                        {kBig, kRecover, 30.0f},       {kHuge, kDamage, 220.0f},   {kHuge, kTensionDown, 210.0f}};
  for (const Case& c : cases) {
    ally()->info->kind = static_cast<int16_t>(c.kind);
    ally()->pos[0] = 5.0f;
    ally()->pos[1] = 0.0f;
    ally()->pos[2] = 0.0f;
    BtlEfc_ResetDamageEffectPos(ally());
    switch (c.call) {
      case kDamage: BtlEfc_SetDamageEffect(ally(), 5, 3, 1, false, false); break;
      case kDamage9: BtlEfc_SetDamageEffect(ally(), 5, 3, 9, false, false); break;
      case kRecover: BtlEfc_SetRecoverEffect(ally(), 5, 3); break;
      case kTensionUp: BtlEfc_SetTensionEffect(ally(), 2); break;
      case kTensionDown: BtlEfc_SetTensionEffect(ally(), -1); break;
    }
    const Vop::Mobile::Vector2 anchor = BtlEfc_GetLastPopPos(ally());
    EXPECT_FLOAT_EQ(anchor.x, 375.0f + 5.0f) << "kind " << c.kind << " call " << c.call;
    EXPECT_FLOAT_EQ(anchor.y, 667.0f + c.raise) << "kind " << c.kind << " call " << c.call;
  }
}

// The rows of a series go four deep, then start again at the recorded point.
TEST_F(BtlEfcTest, APopUpSeriesStartsItsRowsAgainAfterFour) {
  for (int n = 0; n < 6; ++n) BtlEfc_SetDamageEffect(ally(), 10 + n, n == 0 ? -1 : 5, 1, false, false);
  ASSERT_EQ(m_factory->pops.size(), 6u);
  const Vop::Mobile::Vector2 anchor = BtlEfc_GetLastPopPos(ally());
  const float rows[] = {0.0f, 32.0f, 64.0f, 96.0f, 0.0f, 32.0f};
  for (std::size_t i = 1; i < 6; ++i) EXPECT_FLOAT_EQ(pop(i).pos.y, anchor.y + rows[i]) << i;
}

// Damage without an action and a plateless miss each start a new series: their pop-up is the
// first again, and the hits counted in the action are cleared.
TEST_F(BtlEfcTest, DamageWithoutAnActionAndAPlatelessMissStartANewSeries) {
  struct Case {
    bool miss;
    int action;
    bool restarts;
  };
  const Case cases[] = {{false, -1, true}, {false, 5, false}, {true, -1, true}};
  for (const Case& c : cases) {
    BtlEfc_ResetDamageEffectPos(ally());
    BtlEfc_SetDamageEffect(ally(), 30, 5, 1, false, false);
    BtlEfc_SetDamageEffect(ally(), 20, 5, 1, false, false);
    ally()->hit_cnt = 2;
    if (c.miss) {
      BtlEfc_SetMissNoPlateEffect(ally());
    } else {
      BtlEfc_SetDamageEffect(ally(), 10, c.action, 1, false, false);
    }
    EXPECT_EQ(BtlEfc_GetPopCount(ally()), c.restarts ? 1 : 3) << (c.miss ? "miss" : "damage") << " " << c.action;
    EXPECT_EQ(ally()->hit_cnt, c.restarts ? 0 : 2) << (c.miss ? "miss" : "damage") << " " << c.action;
    if (c.restarts && !c.miss) {
      EXPECT_FLOAT_EQ(m_factory->pops.back()->pos.x, BtlEfc_GetLastPopPos(ally()).x + 16.0f) << "the first of its series";
    }
  }
}

TEST_F(BtlEfcTest, TensionPopUpsShowTheirLevelsValue) {
  struct Case {
    int level;
    int value;
    int kind;
  };
  const Case cases[] = {{-4, -100, 6}, {-3, -50, 6}, {-2, -25, 6}, {-1, -5, 6}, {0, 0, 6},
                        {1, 5, 5},     {2, 25, 5},   {3, 50, 5},   {4, 100, 5}, {5, 100, 6}};
  for (const Case& c : cases) {
    BtlEfc_SetTensionEffect(ally(), c.level);
    EXPECT_EQ(m_factory->pops.back()->value, c.value) << "level " << c.level;
    EXPECT_EQ(m_factory->pops.back()->kind, c.kind) << "level " << c.level;
    EXPECT_EQ(m_factory->pops.back()->miss, -1) << "level " << c.level;
  }
}

// During a combo the combo side's pop-ups stand on fixed spots by the members and the place,
// play faster, and effects on its hidden monsters are hidden.
TEST_F(BtlEfcTest, ComboPopUpsStandOnTheirSpotsAndEffectsOfHiddenMonstersHide) {
  put(0, 2, kSmall, 999, 999);
  put(0, 3, kSmall, 999, 999);
  BtlMns_CopyDlvrToMns();
  ASSERT_EQ(BtlMns_GetPrtyNum(0), 4);
  ASSERT_EQ(BtlCombo_GetSide(), 0);
  BtlMain_SetCombo(true);
  const float spots[4] = {-150.0f, -50.0f, 50.0f, 150.0f};
  for (int place = 0; place < 4; ++place) {
    BTLMNS* m = BtlMns_GetBtlMns(0, place);
    BtlEfc_ResetDamageEffectPos(m);
    BtlEfc_SetRecoverEffect(m, 5, 3);
    const Vop::Mobile::Vector2 anchor = BtlEfc_GetLastPopPos(m);
    EXPECT_FLOAT_EQ(anchor.x, 375.0f + spots[place]) << "place " << place;
    EXPECT_FLOAT_EQ(anchor.y, 667.0f - 120.0f) << "place " << place;
    EXPECT_FLOAT_EQ(m_factory->pops.back()->speed, 1.5f) << "place " << place;
  }
  // The other side's pop-up stays over its monster.
  BtlEfc_ResetDamageEffectPos(BtlMns_GetBtlMns(1, 0));
  BtlMns_GetBtlMns(1, 0)->pos[0] = 0.0f;
  BtlEfc_SetRecoverEffect(BtlMns_GetBtlMns(1, 0), 5, 3);
  EXPECT_FLOAT_EQ(BtlEfc_GetLastPopPos(BtlMns_GetBtlMns(1, 0)).x, 375.0f);
  m_port->attr[50] = 0x0;
  ASSERT_EQ(ally()->chr, nullptr);
  const int hidden = BtlEfc_SetEffectObject(50, ally(), 3);
  const int shown = BtlEfc_SetEffectObject(50, BtlMns_GetBtlMns(1, 0), 3);
  ASSERT_GT(hidden, 0);
  ASSERT_GT(shown, 0);
  EXPECT_EQ(m_port->visible.count(hidden), 1u);
  EXPECT_FALSE(m_port->visible[hidden]) << "a hidden monster of the combo side";
  EXPECT_EQ(m_port->visible.count(shown), 0u) << "the other side keeps its effects";
  BtlMain_SetCombo(false);
  BtlEfc_SetRecoverEffect(ally(), 5, 3);
  EXPECT_FLOAT_EQ(m_factory->pops.back()->speed, 1.0f) << "normal speed outside a combo";
  Btl_SetQuickLevel(int8_t{1});
  BtlEfc_SetRecoverEffect(ally(), 5, 3);
  EXPECT_FLOAT_EQ(m_factory->pops.back()->speed, Btl_GetQuickLevelToFrame()) << "the quick level's step";
  EXPECT_GT(Btl_GetQuickLevelToFrame(), 1.0f);
  Btl_SetQuickLevel(int8_t{0});
}

// A map effect stands at the side's large or giant monster, its depth shortened to 0.8, and at
// the origin once that monster has fallen.
TEST_F(BtlEfcTest, AMapEffectStandsAtTheSidesLargeMonster) {
  struct Case {
    int kind;
    bool fallen;
    Vop::Mobile::Vector3 at;
  };
  const Case cases[] = {{kBig, false, Vop::Mobile::Vector3(10.0f, 2.0f, -40.0f)},
                        {kHuge, false, Vop::Mobile::Vector3(10.0f, 2.0f, -40.0f)},
                        {kHuge, true, Vop::Mobile::Vector3(0.0f, 0.0f, 0.0f)}};
  for (const Case& c : cases) {
    BTLMNS* m = BtlMns_GetBtlMns(1, 1);
    m->info->kind = static_cast<int16_t>(c.kind);
    m->prm.death = c.fallen ? 1 : 0;
    m->pos[0] = 10.0f;
    m->pos[1] = 2.0f;
    m->pos[2] = -50.0f;
    ASSERT_GT(BtlEfc_SetEffectMap(40, 1), 0);
    const Vop::Mobile::Vector3 w = m_port->world.back();
    EXPECT_FLOAT_EQ(w.x, c.at.x) << "kind " << c.kind << (c.fallen ? " fallen" : "");
    EXPECT_FLOAT_EQ(w.y, c.at.y) << "kind " << c.kind << (c.fallen ? " fallen" : "");
    EXPECT_FLOAT_EQ(w.z, c.at.z) << "kind " << c.kind << (c.fallen ? " fallen" : "");
  }
  // A world effect that scales takes the world scale of the monster's size.
  m_port->attr[41] = 0x2;
  BTLMNS* m = BtlMns_GetBtlMns(1, 1);
  m->prm.death = 0;
  m->info->kind = kBig;
  const int h = BtlEfc_SetEffectGlobal(41, m);
  ASSERT_GT(h, 0);
  EXPECT_FLOAT_EQ(m_port->scale[h], 3.5f) << "size 6";
  EXPECT_FLOAT_EQ(m_port->world.back().z, -40.0f);
}

// A model away from its monster's place (dashed forward, knocked back) takes its pop-ups and
// world effects where it stands.
TEST_F(BtlEfcTest, PopUpsAndWorldEffectsFollowTheModelWhereItStands) {
  BattleCharacter model(1, 1, 0);
  BTLMNS* m = BtlMns_GetBtlMns(1, 1);
  m->info->kind = kBig;
  m->pos[0] = 10.0f;
  m->pos[1] = 0.0f;
  m->pos[2] = -50.0f;
  model.position = Vop::Mobile::Vector3(-30.0f, 4.0f, 20.0f);
  m->chr = &model;
  BtlEfc_ResetDamageEffectPos(m);
  BtlEfc_SetRecoverEffect(m, 5, 3);
  EXPECT_FLOAT_EQ(BtlEfc_GetLastPopPos(m).x, 375.0f - 30.0f);
  EXPECT_FLOAT_EQ(BtlEfc_GetLastPopPos(m).y, 667.0f + 4.0f + 30.0f);
  EXPECT_GT(BtlEfc_SetEffectGlobal(40, m), 0);
  EXPECT_FLOAT_EQ(m_port->world.back().x, -30.0f);
  EXPECT_FLOAT_EQ(m_port->world.back().z, 16.0f);
  EXPECT_GT(BtlEfc_SetEffectMap(40, 1), 0);
  EXPECT_FLOAT_EQ(m_port->world.back().x, -30.0f);
  EXPECT_FLOAT_EQ(m_port->world.back().y, 4.0f);
  m->chr = nullptr;
}

// A monster whose awakening changes its scale has its bone effects divided by its kind's
// battle scale at the next size step.
TEST_F(BtlEfcTest, AnAwakenedMonstersEffectsUndoItsKindsBattleScale) {
  ally()->info->kind = kScaled;
  ally()->info->optional_feat.newFeat = 28;  // grows to size 3, data size 1
  ASSERT_TRUE(BtlMns_IsArousalScaleChange(ally()));
  EXPECT_FLOAT_EQ(BtlEfc_GetMonsterEffectScale(ally()), 2.0f / 2.5f);
  ally()->info->optional_feat.newFeat = 0;
  EXPECT_FLOAT_EQ(BtlEfc_GetMonsterEffectScale(ally()), 1.25f) << "size 1 as it is";
}

TEST(BtlEfcWithoutViewTest, NothingIsPlacedOrShown) {
  ASSERT_EQ(BattleMain::GetInstance(), nullptr);
  BTLMNS m{};
  EXPECT_EQ(BtlEfc_ReadEffectRsrcAsyncTbl(), 1);
  EXPECT_EQ(BtlEfc_SetEffectObject(1, &m, -1), -1);
  EXPECT_EQ(BtlEfc_SetEffectMap(1, 0), -1);
  EXPECT_TRUE(BtlEfc_CheckAnimEnd(5, 1));
  EXPECT_EQ(BtlEfc_SetDamageEffect(&m, 10, -1, 1, true, true), 1);
  EXPECT_FALSE(BtlEfc_GetEffectPrmLoop(1));
  EXPECT_FALSE(BtlEfc_IsScoutGuageAnim());
}

}  // namespace
