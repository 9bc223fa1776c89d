// What shows on a monster's model each frame: the effects of its statuses.
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "RecordingView2D.h"
#include "Battle/BtlMns.h"
#include "BattleView/BattleCharacter.h"
#include "BattleView/BattleMain.h"

namespace {

constexpr int kUp = 206;    // the rising effect of status 2 (slot 0)
constexpr int kDown = 207;  // its falling effect (slot 1)
constexpr int kShield = 205;  // status 3 and status 4 share slot 3

class BtlMnsDisplayTest : public BattleTest {
protected:
  void SetUp() override {
    BattleTest::SetUp();
    put(0, 0, kSmall, 99, 99);
    put(1, 0, kSmall, 99, 99);
    m_view = std::make_unique<BattleMain>();
    BattleMain::Services s;
    s.makeEffects = [this] {
      auto port = std::make_unique<view2d::RecordingPort>();
      m_port = port.get();
      return port;
    };
    m_view->SetServices(s);
    ASSERT_EQ(m_view->InitScene(), 1);
    ASSERT_NE(m_port, nullptr);
    for (int e : {kUp, kDown, kShield}) m_port->attr[e] = 0x1;  // looping
    BtlMns_CopyDlvrToMns();
    m = BtlMns_GetBtlMns(0, 0);
    m->chr = &m_chr;
  }
  void TearDown() override {
    m->chr = nullptr;
    m_view->ExitScene();
    m_view.reset();
    BattleTest::TearDown();
  }
  void writeStatusTables() override {
    BattleTest::writeStatusTables();
    romgen::BtlStsTblWriter rows;
    for (int id = 0; id <= 90; ++id) {
      romgen::StatusRow r;
      r.turnBase = 2;
      if (id >= 1 && id <= 5) {
        r.lvMin = -2;
        r.lvMax = 2;
      }
      if (id == 2) {
        r.efcPlus = kUp;
        r.efcMinus = kDown;
      }
      if (id == 3 || id == 4) r.efcPlus = kShield;
      if (id == 9) r.flags = 0x100;
      rows.set(id, r);
    }
    m_files.write("BtlStsTbl.bin", rows.bytes());
  }
  // The effect numbers the port holds now.
  std::vector<int> shownEffects() const {
    std::vector<int> out;
    for (const auto& [handle, number] : m_port->ids) out.push_back(number);
    return out;
  }

  view2d::RecordingPort* m_port = nullptr;
  std::unique_ptr<BattleMain> m_view;
  BattleCharacter m_chr{0, 0, 0};
  BTLMNS* m = nullptr;
};

TEST_F(BtlMnsDisplayTest, ALevelThatChangesSignSwapsTheEffect) {
  m->sts.level[2] = 2;
  BtlMns_Update();
  EXPECT_EQ(shownEffects(), (std::vector<int>{kUp}));
  EXPECT_EQ(m->sts_efc[2], 2);
  EXPECT_GE(m->sts_efc_hdl[0], 0) << "a looping effect is held in its slot";
  m->sts.level[2] = 1;
  BtlMns_Update();
  EXPECT_EQ(shownEffects(), (std::vector<int>{kUp})) << "the same sign keeps its effect";
  m->sts.level[2] = -1;
  BtlMns_Update();
  EXPECT_EQ(shownEffects(), (std::vector<int>{kDown})) << "the rising effect stops, the falling one starts";
  EXPECT_EQ(m->sts_efc_hdl[0], -1);
  EXPECT_GE(m->sts_efc_hdl[1], 0);
  m->sts.level[2] = 0;
  BtlMns_Update();
  EXPECT_TRUE(shownEffects().empty());
  EXPECT_EQ(m->sts_efc[2], 0);
}

TEST_F(BtlMnsDisplayTest, ASharedSlotStaysWhileAnotherStatusUsesIt) {
  m->sts.level[3] = 1;
  m->sts.level[4] = 1;
  BtlMns_Update();
  EXPECT_EQ(shownEffects(), (std::vector<int>{kShield})) << "one effect for the shared slot";
  EXPECT_EQ(m->sts_efc[4], 1);
  m->sts.level[3] = 0;
  BtlMns_Update();
  EXPECT_EQ(shownEffects(), (std::vector<int>{kShield})) << "status 4 still uses it";
  m->sts.level[4] = 0;
  BtlMns_Update();
  EXPECT_TRUE(shownEffects().empty());
}

TEST_F(BtlMnsDisplayTest, AnEffectThatCannotStartIsTriedAgainAndHeldEffectsFollowTheModel) {
  m->chr = nullptr;  // the port places bone effects only on a model
  m->sts.level[2] = 1;
  m_port->attach[kUp] = 0x80;  // no bone: cannot start
  BtlMns_Update();
  EXPECT_EQ(m->sts_efc[2], 0) << "kept for the next try";
  m_port->attach[kUp] = 1;
  m->chr = &m_chr;
  BtlMns_Update();
  EXPECT_EQ(m->sts_efc[2], 1);
  const int h = m->sts_efc_hdl[0];
  ASSERT_GE(h, 0);
  m_chr.SetDisp(false);
  BtlMns_Update();
  EXPECT_FALSE(m_port->visible[h]) << "hidden with its model";
  m_chr.SetDisp(true);
  BtlMns_Update();
  EXPECT_TRUE(m_port->visible[h]);
  m->sts.level[9] = 1;
  BtlMns_Update();
  EXPECT_NE(m->btl_flg & BTLMNS_FLG_PAUSE_IDLE, 0) << "status 9's row pauses the idle motion";
  m->sts.level[9] = 0;
  BtlMns_Update();
  EXPECT_EQ(m->btl_flg & BTLMNS_FLG_PAUSE_IDLE, 0);
}

// The model-less character's motions are over as soon as they start.
TEST_F(BtlMnsDisplayTest, OneShotMotionsGoBackToIdleAndTheReservedMotionWaitsItsFrames) {
  m_chr.SetAnimTable({{0, -1, -1}, {1, -1, -1}, {2, -1, -1}, {3, -1, -1}, {4, -1, -1}, {5, -1, -1}});
  for (int motion : {1, 4}) {
    ASSERT_TRUE(m_chr.SetMotAnim(motion, true));
    BtlMns_Update();
    EXPECT_EQ(m_chr.GetMotion(), 0) << motion;
  }
  m->mot_reserve = 5;
  m->mot_wait = 2;
  BtlMns_Update();
  EXPECT_EQ(m_chr.GetMotion(), 0) << "one frame still to wait";
  BtlMns_Update();
  EXPECT_EQ(m_chr.GetMotion(), 5);
  BtlMns_Update();
  EXPECT_EQ(m_chr.GetMotion(), 5) << "only the hit and one-shot motions go back";
  m->btl_flg |= BTLMNS_FLG_PAUSE;
  ASSERT_TRUE(m_chr.SetMotAnim(1, true));
  BtlMns_Update();
  EXPECT_EQ(m_chr.GetMotion(), 1) << "a paused monster keeps its motion";
  m->btl_flg = 0;
  BtlMns_Update();
  EXPECT_EQ(m_chr.GetMotion(), 0);
}

}  // namespace
