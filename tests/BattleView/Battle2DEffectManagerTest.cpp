/*
 * Follows the life of 2D effects in their manager by the order of log lines. Logging effects write
 * each Init, Main, Term and deletion into one shared log, and a test compares it after every
 * Update. Clearing the log between frames lets each comparison cover a single frame. The log is
 * declared before the manager, so it is still alive when the manager is destroyed.
 */
#include "BattleView/Battle2DEffectManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes "<name> Init", "<name> Main", "<name> Term", "<name> deleted" into a shared log;
// Main answers non-zero from its n-th call on (0: never).
class LoggingEffect : public Battle2DEffectBase {
public:
  LoggingEffect(std::string name, std::vector<std::string>& log, int endOnMain)
      : m_name(std::move(name)), m_log(log), m_endOnMain(endOnMain) {}
  ~LoggingEffect() override { m_log.push_back(m_name + " deleted"); }
  void Init() override { m_log.push_back(m_name + " Init"); }
  int Main() override {
    m_log.push_back(m_name + " Main");
    // Calls are counted only when an end is set. With 1 the first Main already answers 1, and it
    // goes on doing so if called again.
    return m_endOnMain != 0 && ++m_mains >= m_endOnMain ? 1 : 0;
  }
  void Term() override { m_log.push_back(m_name + " Term"); }

private:
  std::string m_name;
  std::vector<std::string>& m_log;
  int m_endOnMain;
  int m_mains = 0;
};

using Log = std::vector<std::string>;

// The first Update only initialises, the second steps, and the third removes what reported its end
// in the second.
TEST(Battle2DEffectManagerTest, AnEffectRunsFromTheFrameAfterItsInitAndGoesTheFrameAfterItEnds) {
  Log log;
  Battle2DEffectManager manager;
  manager.RegistEffect(new LoggingEffect("a", log, 1));
  manager.RegistEffect(new LoggingEffect("b", log, 0));
  manager.Update();
  EXPECT_EQ(log, (Log{"a Init", "b Init"}));
  log.clear();
  manager.Update();
  EXPECT_EQ(log, (Log{"a Main", "b Main"}));
  log.clear();
  // a ended in the frame before: it goes first, and b behind it still steps.
  manager.Update();
  EXPECT_EQ(log, (Log{"a Term", "a deleted", "b Main"}));
  EXPECT_EQ(manager.Count(), 1u);
}

// Two neighbours end in the same frame, which a removal loop that skips the element after a
// removed one would get wrong.
TEST(Battle2DEffectManagerTest, AdjacentFinishedEffectsGoInOneFrameAndTheNextStillSteps) {
  Log log;
  Battle2DEffectManager manager;
  manager.RegistEffect(new LoggingEffect("a", log, 1));
  manager.RegistEffect(new LoggingEffect("b", log, 1));
  manager.RegistEffect(new LoggingEffect("c", log, 0));
  manager.Update();
  manager.Update();
  log.clear();
  // One registered late is initialised in its frame, after the others were stepped.
  manager.RegistEffect(std::make_unique<LoggingEffect>("d", log, 0));
  manager.Update();
  EXPECT_EQ(log, (Log{"a Term", "a deleted", "b Term", "b deleted", "c Main", "d Init"}));
  EXPECT_EQ(manager.Count(), 2u);
}

// Starts with Clear on an empty manager, then mixes an effect that has run Init with one that has
// not.
TEST(Battle2DEffectManagerTest, ClearTerminatesEveryEffectAlsoOneNeverInitialised) {
  Log log;
  Battle2DEffectManager manager;
  manager.Clear();
  EXPECT_TRUE(log.empty());
  manager.RegistEffect(new LoggingEffect("a", log, 0));
  manager.Update();
  manager.RegistEffect(new LoggingEffect("b", log, 0));
  // A null effect is accepted without an entry: the log and the count below show only a and b.
  manager.RegistEffect(nullptr);
  log.clear();
  manager.Clear();
  EXPECT_EQ(log, (Log{"a Term", "a deleted", "b Term", "b deleted"}));
  EXPECT_EQ(manager.Count(), 0u);
}

TEST(Battle2DEffectManagerTest, TheCurtainNeverEndsAndAlwaysLetsTheCommandStart) {
  BlackCurtainEffect curtain(6);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(curtain.Main(), 0);
    EXPECT_TRUE(curtain.IsStartCommand());
  }
  EXPECT_EQ(curtain.State(), 6);
  Battle2DEffectData data;
  data.DestroyLayoutData();
  EXPECT_TRUE(data.Layouts().empty());
  EXPECT_EQ(data.ResourceId(), 0u);
}

}  // namespace
