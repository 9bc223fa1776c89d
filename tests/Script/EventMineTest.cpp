/*
 * Places event mines, moves a player object or sets input, and checks which mine fires and what
 * its script block does. The blocks leave their traces in the script variables v1 to v4, which the
 * tests read through var(). A stopping mine merely starts its block, and UpdateScript then runs
 * it, while a non-stopping one runs it within the update call. The placer works on the script's
 * own mine array, so slots can be read and changed directly.
 */
#include "Script/EventMine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "EventFiles.h"
#include "ScriptFieldStandIns.h"
#include "Script/MessageWindow.h"
#include "Script/ScriptProcessor.h"
#include "Script/sScript.h"
#include "Tarno/Field/FieldInput.h"
#include "Tarno/Field/FieldPlayer.h"
#include "romgen/EventScriptCompiler.h"

namespace {

using Vop::Mobile::Vector3;

// The variables are static in the processor, so v1 of a running block is var(1) here without
// access to the processor that runs it.
float& var(int i) { return ScriptProcessor::Process::m_var[i]; }

// Block 132 notes its mine id and waits; block 135 notes the gesture's mine id.
const char* const kField =
    "block 132\n Mov v1, p0\n Add v2, v2, 1\n Wait 3\n End\n"
    "block 135\n Mov v3, p0\n End\n"
    "block 143\n Wait 5\n End\n";

class EventMineTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The compiled file has to be on disk before ReadData asks for it by name.
    files.write("Field/m01.e", romgen::compileEventScript(kField, "m01"));
    ASSERT_TRUE(script.ReadData("m01"));
    sScript::FieldLinks links;
    links.player = &playerState;
    links.input = &input;
    links.window = &window;
    script.SetFieldLinks(links);
    script.InitProcesParameter();
    placer = std::make_unique<ScriptProcessor>(script.m_mine);
    player.setPos(Vector3(0.0f, 0.0f, 0.0f));
  }
  // Members are destroyed from the last to the first, so the placer goes before the script whose
  // mines it uses, and the folder goes last.
  EventFiles files;
  sScript script;
  FieldPlayer playerState;
  FieldInput input;
  MessageWindow window;
  RecordingObject player{FieldObject::OBJECT_TYPE_PLAYER};
  std::unique_ptr<ScriptProcessor> placer;
};

TEST_F(EventMineTest, AButtonMineFiresOnlyOnTheSearchPressAndAPlainMineOnContact) {
  placer->SetEventMine(7, 0.0f, 0.0f, 0.0f, 5.0f, true, false);
  script.EventMineUpdate(player);
  EXPECT_FALSE(script.IsRunning()) << "walking into a button mine starts nothing";
  // A search press names the mine it is aimed at. Standing inside mine 0 is not enough while the
  // press points to mine 1.
  input.SetSearchPress(true, &script.m_mine[1]);
  script.EventMineUpdate(player);
  EXPECT_FALSE(script.IsRunning()) << "a press aimed at another mine";
  input.SetSearchPress(true, &script.m_mine[0]);
  // Opened on purpose, so that its closing by the stopping mine can be seen.
  window.RequestOpenWindow(0, false);
  script.EventMineUpdate(player);
  ASSERT_TRUE(script.IsRunning());
  EXPECT_FALSE(window.IsOpen()) << "a stopping mine closes the talk window";
  // The block is started but has executed nothing yet; this update runs it up to its Wait, with
  // the mine id in p0.
  script.UpdateScript();
  EXPECT_EQ(var(1), 7.0f);
  EXPECT_TRUE(playerState.IsWaiting()) << "a stopping mine halts the player";
  EXPECT_EQ(input.GetInputState(), -1);
  script.ForceEnd();
  EXPECT_EQ(input.GetInputState(), 0) << "the input is given back when the block ends";

  // The press is switched off and the table emptied, so the plain mine 9 can fire through contact
  // alone.
  input.SetSearchPress(false);
  script.InitProcesParameter();
  placer->SetEventMine(9, 0.0f, 0.0f, 0.0f, 5.0f, false, false);
  script.EventMineUpdate(player);
  ASSERT_TRUE(script.IsRunning());
  script.UpdateScript();
  EXPECT_EQ(var(1), 9.0f);
  script.ForceEnd();
}

TEST_F(EventMineTest, ThePlacesOfTheSphereAndTheTable) {
  EventMine mine;
  mine.Arrange(1, 0.0f, 0.0f, 0.0f, 2.0f, false, false);
  // The border is outside: with radius 2 a distance of 1.9 hits and 2.0 does not. All three axes
  // count together, as 1.2 on each gives a squared distance of 4.32, above 4.
  struct Case {
    Vector3 at;
    bool inside;
  } cases[] = {{Vector3(0.0f, 0.0f, 0.0f), true}, {Vector3(1.9f, 0.0f, 0.0f), true},
               {Vector3(2.0f, 0.0f, 0.0f), false}, {Vector3(0.0f, -2.0f, 0.0f), false},
               {Vector3(1.2f, 1.2f, 1.2f), false}};
  for (const Case& c : cases) EXPECT_EQ(mine.CheckPos(c.at), c.inside) << c.at.x << "," << c.at.y << "," << c.at.z;

  for (int i = 0; i < sScript::kMineNum; ++i) placer->SetEventMine(i, 0.0f, 0.0f, 0.0f, 1.0f, false, false);
  placer->SetEventMine(99, 0.0f, 0.0f, 0.0f, 1.0f, false, false);
  for (const EventMine& m : script.m_mine) EXPECT_NE(m.m_id, 99) << "the thirty-third placement places nothing";

  script.InitProcesParameter();
  // Two mines may share an id. GetMinePos answers for the first, while the icon and delete calls
  // reach both. Once both are gone the position's x is 0.
  placer->SetEventMine(4, 1.0f, 0.0f, 0.0f, 1.0f, false, false);
  placer->SetEventMine(4, 2.0f, 0.0f, 0.0f, 1.0f, false, false);
  EXPECT_EQ(placer->GetMinePos(4).x, 1.0f) << "the first of the id";
  EXPECT_EQ(script.m_mine[0].m_icon, 1) << "a placed mine shows its icon";
  placer->SetIconUse(4, 0);
  EXPECT_EQ(script.m_mine[0].m_icon, 0);
  EXPECT_EQ(script.m_mine[1].m_icon, 0) << "every mine of the id";
  placer->SetShouldStop(4, false);
  EXPECT_FALSE(script.IsStopMine(4));
  placer->DeleteEventMine(4);
  EXPECT_TRUE(script.m_mine[0].IsFree());
  EXPECT_TRUE(script.m_mine[1].IsFree());
  EXPECT_EQ(placer->GetMinePos(4).x, 0.0f);
}

TEST_F(EventMineTest, AGestureReachesOnlyTheMinesBeforeTheFirstFreeOneAndNotPast180) {
  placer->SetEventMine(10, 0.0f, 0.0f, 50.0f, 1.0f, false, false);
  placer->SetEventMine(11, 0.0f, 0.0f, 20.0f, 1.0f, false, false);
  placer->SetEventMine(12, 0.0f, 0.0f, 10.0f, 1.0f, false, false);
  // Ids 10, 11 and 12 lie in slots 0, 1 and 2 in order of placement. Freeing slot 1 ends the
  // search there, so slot 0 at distance 50 wins over slot 2 at distance 10. The result is a slot
  // index, not an id.
  script.m_mine[1].Remove();
  EXPECT_EQ(EventMine::GetHitMineGestureAct(player, script.m_mine, sScript::kMineNum, false, &input), -1)
      << "no gesture";
  input.SetGesturePress(true);
  EXPECT_EQ(EventMine::GetHitMineGestureAct(player, script.m_mine, sScript::kMineNum, false, &input), 0)
      << "mine 2 is nearer but lies past the free mine 1";
  EXPECT_EQ(EventMine::GetHitMineGestureAct(player, script.m_mine, sScript::kMineNum, true, &input), -1);
  // Direction 0 faces along positive z, where the mines lie, so half a turn puts them behind the
  // player.
  player.setDir(3.14159265f);
  EXPECT_EQ(EventMine::GetHitMineGestureAct(player, script.m_mine, sScript::kMineNum, false, &input), -1)
      << "behind the player";
  player.setDir(0.0f);
  // This starts block 135 with the mine's id, not its slot, so v3 becomes 10.
  script.EventMine_GestureAct(player);
  script.UpdateScript();
  EXPECT_EQ(var(3), 10.0f);

  script.InitProcesParameter();
  placer->SetEventMine(20, 0.0f, 0.0f, 181.0f, 1.0f, false, false);
  EXPECT_EQ(EventMine::GetHitMineGestureAct(player, script.m_mine, sScript::kMineNum, false, &input), -1);
  // The same mine is moved from 181 to 179 and comes into reach; a later case shows that exactly
  // 180 is still out.
  script.m_mine[0].m_pos.z = 179.0f;
  EXPECT_EQ(EventMine::GetHitMineGestureAct(player, script.m_mine, sScript::kMineNum, false, &input), 0);

  // Within 30 degrees of the facing only; of two at the same distance the first.
  const auto at = [](float degrees, float dist) {
    const float a = degrees * 3.14159265f / 180.0f;
    return Vector3(dist * std::sin(a), 0.0f, dist * std::cos(a));
  };
  struct Case {
    const char* what;
    std::vector<std::pair<float, float>> mines;  // degrees from the z axis, distance
    int expected;
    float facing = 0;  // degrees
  };
  // The angle to a mine is taken relative to the facing and wrapped. Facing 20, the mine at 45 is
  // 25 off and hit, while the one at -15 is 35 off and missed. Facing -170, a mine at 170 differs
  // by 340, which wraps to 20 and counts as in aim.
  for (const Case& c : {Case{"a nearer mine 35 degrees aside is out of aim", {{25, 100}, {35, 50}}, 0},
                        Case{"one 25 degrees to the other side is in", {{-35, 50}, {-25, 100}}, 1},
                        Case{"the first of two as far", {{10, 100}, {-10, 100}}, 0},
                        Case{"aim is measured from the facing", {{45, 100}, {-15, 150}}, 0, 20},
                        Case{"aim wraps past a half turn to the left", {{170, 100}}, 0, -170},
                        Case{"aim wraps past a half turn to the right", {{-170, 100}}, 0, 170},
                        Case{"a mine exactly 180 away is never the nearest", {{0, 180}}, -1}}) {
    // Emptying the table makes each case's mines start at slot 0, which the expected indices rely
    // on. The gesture press set above stays on.
    script.InitProcesParameter();
    player.setDir(c.facing * 3.14159265f / 180.0f);
    for (const auto& [degrees, dist] : c.mines) {
      const Vector3 p = at(degrees, dist);
      placer->SetEventMine(30, p.x, p.y, p.z, 1.0f, false, false);
    }
    EXPECT_EQ(EventMine::GetHitMineGestureAct(player, script.m_mine, sScript::kMineNum, false, &input), c.expected)
        << c.what;
  }
}

TEST_F(EventMineTest, ANonStoppingMineRunsItsBlockToTheEndWithinTheCall) {
  // The player's own update passes over stopping mines and anything while a block runs.
  placer->SetEventMine(8, 0.0f, 0.0f, 0.0f, 5.0f, false, false);
  EXPECT_EQ(script.GetHitEventMineCollisionNonStop(player), -1) << "a stopping mine";
  script.EventMineUpdateOnlyNonStop(player);
  EXPECT_FALSE(script.IsRunning());
  placer->SetShouldStop(8, false);
  // Block 143 waits, so it is still running when both updates below are called and has to survive
  // them.
  script.StartFieldScript_StartNewArea();
  ASSERT_TRUE(script.IsRunning());
  script.EventMineUpdateOnlyNonStop(player);
  script.EventMineUpdate(player);
  EXPECT_EQ(var(1), 0.0f) << "the running block stays";
  EXPECT_EQ(script.m_start_block, 143);
  script.ForceEnd();
  script.InitProcesParameter();

  placer->SetEventMine(3, 0.0f, 0.0f, 0.0f, 5.0f, false, false);
  placer->SetShouldStop(3, false);
  window.RequestOpenWindow(0, false);
  // Block 132 contains a Wait 3, yet it is finished when this returns, so the waiting frames are
  // run through inside the call.
  script.EventMineUpdate(player);
  EXPECT_FALSE(script.IsRunning());
  EXPECT_EQ(var(1), 3.0f);
  EXPECT_TRUE(window.IsOpen()) << "a non-stopping mine leaves the talk window";
  window.ForceClose();
  EXPECT_FALSE(playerState.IsWaiting()) << "a non-stopping mine does not halt the player";
  EXPECT_EQ(script.GetHitEventMineCollisionNonStop(player), 0);
  // The player has not moved away, so the mine fires a second time. v2 is raised once per run and
  // reaches 2.
  script.EventMineUpdateOnlyNonStop(player);
  EXPECT_EQ(var(2), 2.0f) << "the player's own update runs it again";

  // A block that never ends is stopped instead of hanging the field.
  files.write("Field/m02.e",
              romgen::compileEventScript("block 132\n again:\n Add v4, v4, 1\n Wait 1\n Jmp again\n", "m02"));
  // Block 132 is now an endless loop, and the mine placed above is still there to start it.
  ASSERT_TRUE(script.ReadData("m02"));
  script.EventMineUpdateOnlyNonStop(player);
  EXPECT_FALSE(script.IsRunning());
  // v4 counts the rounds. At two frames each, a bound of 100 frames would ask for at least 49
  // rounds, one being allowed for the cut at the end.
  EXPECT_GE(var(4), static_cast<float>(sScript::kMineRunBound / 2) - 1.0f) << "one round takes two frames";
}

TEST_F(EventMineTest, ButtonMinesAreSortedForTheActionIcon) {
  placer->SetEventMine(1, 0.0f, 0.0f, 0.0f, 5.0f, true, true);
  placer->SetEventMine(2, 0.0f, 0.0f, 0.0f, 5.0f, false, false);
  bool talk = false;
  EXPECT_TRUE(script.ButtonEventMineCheck(player, &talk));
  EXPECT_TRUE(talk);
  std::vector<EventMine*> hits, misses;
  // Just slot 0 is a button mine in reach. The misses take in the plain mine of slot 1 and the 30
  // free slots, which makes 31.
  EXPECT_TRUE(script.ButtonEventMineIsActionArea(player, &hits, &misses, false));
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0], &script.m_mine[0]);
  EXPECT_EQ(misses.size(), 31u);
  // Emptied so that the next counts come from one call; there the last argument is true and all 32
  // slots are misses.
  hits.clear();
  misses.clear();
  EXPECT_FALSE(script.ButtonEventMineIsActionArea(player, &hits, &misses, true));
  EXPECT_EQ(misses.size(), 32u);
}

}  // namespace
