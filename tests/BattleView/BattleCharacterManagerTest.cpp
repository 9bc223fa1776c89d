/*
 * Checks how BattleCharacterManager owns and steps the characters of a battle, and how a character
 * accepts or refuses a motion. Characters sit in separate tables for monsters and humans,
 * addressed by side and slot, and the manager takes over each pointer it is given. A recording
 * character writes its steps to a log, which makes order and deletion visible.
 */
#include "BattleView/BattleCharacterManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameData/CharacterID.h"

namespace {

// Records its steps and its exit into a shared log.
class RecordingCharacter : public BattleCharacter {
public:
  // The log is held by reference, so it must live as long as any manager that still has to call
  // Exit on this character.
  RecordingCharacter(std::vector<std::string>& log, std::string name)
      : BattleCharacter(0, 0, 0), m_log(log), m_name(std::move(name)) {}
  void Update() override { m_log.push_back("update " + m_name); }
  void Exit() override { m_log.push_back("exit " + m_name); }

private:
  std::vector<std::string>& m_log;
  std::string m_name;
};

TEST(BattleCharacterManagerTest, PlacesAreBySideAndSlotAndReplacingDeletesTheOld) {
  BattleCharacterManager m;
  EXPECT_EQ(m.Init(), 1);
  BattleCharacter* a = m.CreateMonster(1, 2, 7);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(m.GetMonster(1, 2), a);
  EXPECT_EQ(m.GetHuman(1, 2), nullptr) << "humans have their own table";
  EXPECT_EQ(a->GetModelId(), 7);
  EXPECT_EQ(a->Kind(), BattleCharacter::KIND_NORMAL);
  std::vector<std::string> log;
  // The plain monster in this place is deleted here, so the pointer a must not be used from now
  // on.
  m.SetNewMonster(new RecordingCharacter(log, "b"), 1, 2);
  EXPECT_NE(m.GetMonster(1, 2), nullptr);
  m.DeleteMonster(1, 2);
  EXPECT_EQ(m.GetMonster(1, 2), nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"exit b"}));
  m.DeleteMonster(1, 2);  // nothing left there
  struct Case {
    int side;
    int slot;
  };
  // Each case is one step outside the valid range, which is sides 0 and 1 and slots 0 to 3.
  for (const Case& c : {Case{-1, 0}, Case{2, 0}, Case{0, -1}, Case{0, 4}}) {
    EXPECT_EQ(m.CreateMonster(c.side, c.slot, 1), nullptr) << c.side << "," << c.slot;
    EXPECT_EQ(m.CreateHuman(c.side, c.slot, 1, 0), nullptr) << c.side << "," << c.slot;
    EXPECT_EQ(m.GetMonster(c.side, c.slot), nullptr);
    m.DeleteHuman(c.side, c.slot);
  }
  m.SetNewMonster(new RecordingCharacter(log, "outside"), 3, 0);  // deleted, not kept
}

TEST(BattleCharacterManagerTest, UpdateRunsMonstersThenHumansAndExitRunsBackwards) {
  std::vector<std::string> log;
  BattleCharacterManager m;
  // Side 1, slot 1 is place 1 * 4 + 1 = 5. It is filled before place 0, so the log shows the order
  // of places and not of insertion.
  m.SetNewMonster(new RecordingCharacter(log, "m5"), 1, 1);
  m.SetNewMonster(new RecordingCharacter(log, "m0"), 0, 0);
  ASSERT_NE(m.CreateHuman(0, 1, 3, 0), nullptr);
  m.Update();
  EXPECT_EQ(log, (std::vector<std::string>{"update m0", "update m5"}));
  log.clear();
  m.Exit();
  EXPECT_EQ(log, (std::vector<std::string>{"exit m5", "exit m0"}));
  EXPECT_EQ(m.GetHuman(0, 1), nullptr);
  EXPECT_EQ(m.GetMonster(0, 0), nullptr);
}

TEST(BattleCharacterManagerTest, AMotionOutsideTheModelsTableDoesNothing) {
  BattleCharacter c(0, 0, 12 + CharacterID::kMonsterBase);  // humans have no motion parameters
  c.SetAnimTable({{0, -1, -1}, {1, 3, -1}, {2, -1, 4}});
  MOTPRM loop{};
  loop.attr = 1;
  c.SetMotPrm(2, loop);
  // Motion 0 runs from the start, so asking for it again is refused unless the second argument
  // forces a restart.
  EXPECT_FALSE(c.SetMotAnim(0, false)) << "already running";
  EXPECT_TRUE(c.SetMotAnim(0, true));
  EXPECT_TRUE(c.SetMotAnim(2, false));
  EXPECT_EQ(c.GetMotion(), 2);
  EXPECT_TRUE(c.IsLoop()) << "from the motion's parameters";
  for (int m : {3, 40, -1}) {
    EXPECT_FALSE(c.SetMotAnim(m, true)) << m;
    EXPECT_EQ(c.GetMotion(), 2) << m;
  }
  c.Exit();
  EXPECT_FALSE(c.SetMotAnim(1, true)) << "an empty character has no motions";
}

}  // namespace
