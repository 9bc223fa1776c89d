/*
 * Follows the player through water, waterfalls, recovery spots and trap floors, mostly by whole
 * frames. The fixture's hooks supply the floor, the party's condition and the rest of the Toramana
 * distance, and record buttons, calls and damage. Swimming is state 18 with its own sub steps, a
 * waterfall is state 21 and a recovery spot is 22. Where a sequence stops the field, the stop list
 * must show a 1 followed by a -1, so that the field runs again at its end.
 */
#include <algorithm>

#include "GameData/SynGameFlag.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"
#include "Tarno/Field/FieldPlayerFixture.h"

namespace {

class FieldPlayerWaterTest : public PlayerMovesTest {
protected:
  void SetUp() override {
    PlayerMovesTest::SetUp();
    FieldPlayer::Links& l = player.GetLinks();
    l.hasStick = [] { return true; };
    // The button number indexes an array of three: 1 is the action button, 2 the jump.
    l.stickButton = [this](int32_t button, bool on) { buttons[button] = on; };
    l.floorAttribute = [this] { return attribute; };
    l.partyHurt = [this] { return partyHurt; };
    l.recoverAll = [this] { calls.push_back("recover all"); };
    // Opening the message also raises messageOpen, which the player polls. The test closes it by
    // clearing that member.
    l.recoveryMessage = [this] {
      calls.push_back("recovery message");
      messageOpen = true;
      return true;
    };
    l.messageOpen = [this] { return messageOpen; };
    l.toramanaDistance = [this] { return toramana; };
    l.setToramanaDistance = [this](float d) { toramana = d; };
    l.toramanaOver = [this] { calls.push_back("toramana over"); };
    // Only counts the hits. With this hook in place no monster loses HP, so the test of real
    // damage takes it out.
    l.damageParty = [this](float) { ++hurts; };
  }

  bool buttons[3] = {false, false, false};
  int32_t attribute = 0;
  bool partyHurt = false;
  bool messageOpen = false;
  float toramana = 0.0f;
  int hurts = 0;
};

TEST_F(FieldPlayerWaterTest, WaterIsOfferedOnlyWithFlagTwoAndEnteredAndLeftByTheSearchButton) {
  scene.water = true;
  autoRun = false;
  player.SetSearchEffect();
  EXPECT_NE(player.mSearchKind, FieldPlayer::SEARCH_WATER_IN) << "swimming is not opened yet";
  EXPECT_FALSE(buttons[1]);
  SynGame_SetEvtBitFlg(2, 1);
  player.SetSearchEffect();
  EXPECT_EQ(player.mSearchKind, FieldPlayer::SEARCH_WATER_IN);
  // Water has no object of its own, so the player serves as the action target.
  EXPECT_EQ(player.getActionTarget(), &player);
  EXPECT_TRUE(buttons[1]) << "the action button shows";
  EXPECT_TRUE(player.GetActionIcon(1)->isShown());

  searchPress = true;
  player.update();
  ASSERT_EQ(player.mState, 18);
  EXPECT_EQ(stops, std::vector<int32_t>{1});
  // Released again because the same button starts the way out once land is offered.
  searchPress = false;
  frames(2);
  EXPECT_EQ(player.mSubStep, 3) << "swimming";
  // The floor mask is 2 in the water and 1 on land, so leaving has to restore it, or the player
  // would keep testing against the water's floor.
  EXPECT_EQ(player.getFloorHitMask(), 2u);
  EXPECT_EQ(player.mMotion, FieldPlayer::MOT_FLOAT);
  EXPECT_EQ(player.mSwimming, 1);
  EXPECT_EQ(stops, (std::vector<int32_t>{1, -1})) << "the field runs again once in the water";
  EXPECT_FALSE(player.WaterMoveBeginIsActionArea()) << "a swimmer is offered no water entry";

  // Land ahead: offered as the only action while swimming.
  player.update();
  EXPECT_EQ(player.mSearchKind, FieldPlayer::SEARCH_WATER_OUT);
  searchPress = true;
  player.update();
  EXPECT_EQ(player.mSubStep, 4);
  searchPress = false;
  frames(2);
  EXPECT_EQ(player.mState, 0);
  EXPECT_EQ(player.getFloorHitMask(), 1u);
  EXPECT_EQ(player.mSwimming, 0);
  EXPECT_EQ(stops, (std::vector<int32_t>{1, -1, 1, -1}));
}

// Auto-run does not stop the search: the kind is still found, but neither button nor icon is shown
// for it.
TEST_F(FieldPlayerWaterTest, WithAutoRunWaterAndLandAreNotOfferedAndNoJumpWhileSwimming) {
  scene.water = true;
  SynGame_SetEvtBitFlg(2, 1);
  autoRun = true;
  player.SetSearchEffect();
  EXPECT_EQ(player.mSearchKind, FieldPlayer::SEARCH_WATER_IN);
  EXPECT_FALSE(buttons[1]);
  EXPECT_FALSE(player.GetActionIcon(1)->isShown());
  EXPECT_TRUE(buttons[2]) << "open ground with auto-run: the jump shows";
  player.SetupWaterMove();
  player.SetSearchEffect();
  EXPECT_EQ(player.mSearchKind, FieldPlayer::SEARCH_WATER_OUT);
  EXPECT_FALSE(buttons[1]);
  EXPECT_FALSE(buttons[2]) << "no jump in water";
}

TEST_F(FieldPlayerWaterTest, AWaterfallCarriesTheSwimmerAlongItsRelaysBackToSwimming) {
  const char* names[] = {"wf_001_a", "wf_001_b", "wf_001_c", "wf_001_d"};
  for (int i = 0; i < 4; ++i) {
    const Vop::Mobile::Matrix44 m = locator(Vector3(0.0f, 0.0f, 10.0f * static_cast<float>(i)), 1.0f, 4.0f);
    place.AddWaterFallSlider(names[i], &m);
  }
  // The relays are linked only after all four have been added. They stand 10 apart along z, so the
  // ride ends at 30.
  place.CheckWaterFallRelay();
  player.SetupWaterMove();
  player.setPos(Vector3(0.0f, 0.0f, 0.0f));
  ASSERT_TRUE(player.CheckWaterFall());
  EXPECT_EQ(player.mState, 21);
  EXPECT_FALSE(player.isHitEnabled());
  int n = 0;
  std::vector<int32_t> subSteps;
  // The limit of 200 frames keeps a ride that never ends from hanging the test. Sub steps are
  // noted only when they change: 1 to 4 belong to the waterfall, and the final 3 is already the
  // swimming step of state 18.
  while (player.mState == 21 && n++ < 200) {
    player.update();
    if (subSteps.empty() || subSteps.back() != player.mSubStep) subSteps.push_back(player.mSubStep);
  }
  EXPECT_EQ(player.mState, 18) << "the swimmer swims on";
  EXPECT_EQ(player.mSubStep, 3);
  EXPECT_TRUE(player.isHitEnabled());
  EXPECT_EQ(player.mPlaceIndex, -1);
  EXPECT_EQ(subSteps, (std::vector<int32_t>{1, 2, 3, 4, 3}));
  EXPECT_NEAR(player.getPos().z, 30.0f, 1e-3f) << "put on the last relay";
}

TEST_F(FieldPlayerWaterTest, ARecoverySpotHealsOnlyAHurtPartyAndWaitsForTheMessage) {
  attribute = 998;
  player.update();
  EXPECT_EQ(player.mState, 0) << "a healthy party: nothing happens";
  partyHurt = true;
  attribute = 997;
  player.update();
  EXPECT_EQ(player.mState, 0) << "not a recovery floor";
  attribute = 998;
  player.update();
  ASSERT_EQ(player.mState, 22);
  EXPECT_EQ(stops, std::vector<int32_t>{1});
  player.update();
  ASSERT_FALSE(effects.empty());
  EXPECT_EQ(effects[0].id, 132);
  EXPECT_EQ(effects[0].point, 2);
  // The order matters: the effect goes first, then the party is healed and the message opened. The
  // state then waits, and the field stays stopped until the message is closed.
  frames(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"effect delete 1", "recover all", "recovery message"}));
  EXPECT_EQ(player.mState, 22) << "the message is still open";
  messageOpen = false;
  player.update();
  EXPECT_EQ(player.mState, 2);
  EXPECT_EQ(stops, (std::vector<int32_t>{1, -1}));
}

TEST_F(FieldPlayerWaterTest, TrapsHurtOnTheFirstStepThenEverySixtyAndToramanaTakesTheWalk) {
  FieldPlayer::StatusTrapMoveCallback& trap = player.GetTrapCallback();
  scene.trap = 2;
  struct Step {
    float distance;
    int hurtsAfter;
  };
  // The first step hurts and starts a countdown of 60. Then 30 + 29 = 59 is not enough, and the
  // next 1.5 crosses it; likewise 59 and 1.5 for the third hit.
  const Step steps[] = {{1.0f, 1}, {30.0f, 1}, {29.0f, 1}, {1.5f, 2}, {59.0f, 2}, {1.5f, 3}};
  for (const Step& s : steps) {
    trap(s.distance);
    EXPECT_EQ(hurts, s.hurtsAfter) << s.distance;
  }
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 16778077), 3);
  player.mState = 14;
  trap(100.0f);
  EXPECT_EQ(hurts, 3) << "jumping over a trap floor";
  EXPECT_EQ(trap.mCountdown, 0.0f) << "and the countdown is reset";
  player.mState = 0;
  trap(1.0f);
  EXPECT_EQ(hurts, 4) << "so the next step hurts at once";
  scene.trap = 0;
  trap(1.0f);
  EXPECT_EQ(trap.mCountdown, 0.0f);

  scene.trap = 2;
  toramana = 10.0f;
  trap(4.0f);
  EXPECT_FLOAT_EQ(toramana, 6.0f);
  // The remaining 6 are used up exactly, so the spell ends through toramanaOver and the distance
  // is not written again.
  trap(6.0f);
  EXPECT_FLOAT_EQ(toramana, 6.0f) << "the step that uses up the rest ends the spell instead";
  EXPECT_EQ(calls, std::vector<std::string>{"toramana over"});
  EXPECT_EQ(hurts, 4) << "no trap damage under the spell";
  // Countdown and Toramana are both at 0, so this step would hurt if the field were running.
  held = true;
  toramana = 0.0f;
  trap(100.0f);
  EXPECT_EQ(hurts, 4) << "nothing while the field is stopped";
}

TEST_F(FieldPlayerWaterTest, TrapSoundsByKind) {
  struct Case {
    int8_t kind;
    int32_t se;
  };
  // Kinds 1 to 4 have a sound each, 5 and 12 share one, and 0, 13 and -1 have none.
  const Case cases[] = {{0, 0}, {1, 16777560}, {2, 16777561}, {3, 16777562}, {4, 16777563},
                        {5, 16777564}, {12, 16777564}, {13, 0}, {-1, 0}};
  for (const Case& c : cases) EXPECT_EQ(FieldPlayer::StatusTrapMoveCallback::GetSeId(c.kind), c.se) << int(c.kind);
}

TEST_F(FieldPlayerWaterTest, TrapDamageShakesTheIconOfEachHurtPartyMonster) {
  SynGame_ClearPartyAndStandby();
  const unsigned hurt = SynGame_AddMonster(1, 0);
  const unsigned down = SynGame_AddMonster(1, 0);
  ASSERT_NE(hurt, 0u);
  ASSERT_NE(down, 0u);
  SynGame_AddParty(hurt);
  SynGame_AddParty(down);
  SynGame_GetMonsterInfo(hurt)->prm.hpmax = 100;
  SynGame_GetMonsterInfo(hurt)->prm.hp = 50;
  SynGame_GetMonsterInfo(down)->prm.hpmax = 100;
  SynGame_GetMonsterInfo(down)->prm.hp = 0;
  std::vector<int32_t> shaken;
  FieldPlayer::Links& l = player.GetLinks();
  // Without the hook the callback hurts the real party: 100 / 20 = 5 takes 50 down to 45. The
  // monster at 0 HP is left out, so only slot 0 shakes.
  l.damageParty = nullptr;
  l.partyIconShake = [&shaken](int32_t slot) { shaken.push_back(slot); };
  scene.trap = 2;
  player.GetTrapCallback()(1.0f);
  EXPECT_LT(SynGame_GetMonsterInfo(hurt)->prm.hp, 50);
  EXPECT_EQ(SynGame_GetMonsterInfo(hurt)->prm.hp, 45) << "a twentieth of the base maximum 100";
  EXPECT_EQ(SynGame_GetMonsterInfo(down)->prm.hp, 0) << "a fainted monster is not hurt";
  EXPECT_EQ(shaken, std::vector<int32_t>{0}) << "only the hurt monster's icon shakes";
  SynGame_ClearPartyAndStandby();
}

}  // namespace
