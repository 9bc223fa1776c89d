/*
 * Follows actors through ActorTools by the hooks they log, and checks the frame counters Waiter
 * and Mover by their values. addActor runs only the pre-add hook and leaves the actor pending. The
 * next update first removes active actors that have ended or were killed, then starts the pending
 * ones, then updates those that are active. An actor added with the wait flag makes isWait() false
 * until it rests, ends or is killed, so true means that nothing holds the direction.
 */
#include <gtest/gtest.h>

#include <functional>

#include <memory>
#include <string>
#include <vector>

#include "Corvane/OnlineForeignMaster/Menu/Egg/ActorBase.h"

namespace {

namespace Egg = Corvane::OnlineForeignMaster::Menu::Egg;

// Writes its hooks into a shared log.
class LoggedActor : public Egg::ActorBase {
public:
  // The log is borrowed, so the vector has to outlive the actor.
  LoggedActor(std::vector<std::string>* log, std::string name, int category = Egg::kCategoryEgg)
      : ActorBase(nullptr), m_log(log), m_name(std::move(name)), m_category(category) {}
  void OnPreAdded() override { note("pre"); }
  void OnAdded() override { note("added"); }
  void OnDelete() override { note("delete"); }
  void OnActive() override { note("active"); }
  void OnInactive() override { note("inactive"); }
  void OnUpdate() override {
    // Noted before the callback runs, so what the callback causes is logged after this entry.
    note("update");
    if (onUpdate) onUpdate();
  }
  // True means at rest: a waited actor stops holding the direction once this returns true.
  bool IsWait() const override { return atRest; }
  bool IsEnd() const override { return ended; }
  int Category() const override { return m_category; }

  bool atRest = false;
  bool ended = false;
  std::function<void()> onUpdate;

private:
  void note(const char* hook) { m_log->push_back(m_name + "." + hook); }
  std::vector<std::string>* m_log;
  std::string m_name;
  int m_category;
};

class ActorToolsTest : public ::testing::Test {
protected:
  std::shared_ptr<LoggedActor> make(const std::string& name, int category = Egg::kCategoryEgg) {
    return std::make_shared<LoggedActor>(&log, name, category);
  }
  // Declared before tools and so destroyed after it, since actors held there point into this
  // vector.
  std::vector<std::string> log;
  Egg::ActorTools tools;
};

TEST_F(ActorToolsTest, HooksRunInTheirOrderOverTheActorsLife) {
  auto a = make("a");
  tools.addActor(a, false);
  EXPECT_EQ(log, (std::vector<std::string>{"a.pre"})) << "pre-added at once";
  EXPECT_TRUE(tools.activeActors().empty());
  // One update takes a pending actor all the way: added, active and its first update.
  tools.update();
  EXPECT_EQ(log, (std::vector<std::string>{"a.pre", "a.added", "a.active", "a.update"}));
  log.clear();
  tools.update();
  EXPECT_EQ(log, (std::vector<std::string>{"a.update"}));
  log.clear();
  a->ended = true;
  // An ended actor gets no further update in the pass that removes it.
  tools.update();
  EXPECT_EQ(log, (std::vector<std::string>{"a.inactive", "a.delete"}));
  EXPECT_TRUE(tools.activeActors().empty());
}

TEST_F(ActorToolsTest, AWaitedActorHoldsTheDirectionUntilAtRestEndedOrKilled) {
  struct Case {
    const char* name;
    void (*release)(LoggedActor&);
  };
  for (const Case& c : {Case{"rest", [](LoggedActor& x) { x.atRest = true; }},
                        Case{"end", [](LoggedActor& x) { x.ended = true; }},
                        Case{"kill", [](LoggedActor& x) { x.kill(); }}}) {
    Egg::ActorTools t;
    auto a = make(c.name);
    t.addActor(a, true);
    EXPECT_FALSE(t.isWait()) << c.name << ": held while pending";
    t.update();
    EXPECT_FALSE(t.isWait()) << c.name;
    // No update runs between the release and the check, so isWait() must look at the actor's
    // present state and not at a result kept from the last update.
    c.release(*a);
    EXPECT_TRUE(t.isWait()) << c.name;
  }
}

TEST_F(ActorToolsTest, AnActorWithoutWaitNeverHoldsTheDirection) {
  auto a = make("a");
  tools.addActor(a, false);
  EXPECT_TRUE(tools.isWait());
  EXPECT_FALSE(a->waited());
  tools.update();
  EXPECT_TRUE(tools.isWait());
}

TEST_F(ActorToolsTest, AddingTwiceWithWaitListsTheActorOnce) {
  auto a = make("a");
  tools.addActor(a, true);
  tools.addActor(a, true);
  EXPECT_EQ(tools.waitedCount(), 1u);
  EXPECT_TRUE(a->waited());
}

TEST_F(ActorToolsTest, AWaitedActorThatIsGoneNoLongerHoldsAndLeavesTheList) {
  auto a = make("a");
  tools.addActor(a, true);
  tools.update();
  a->ended = true;
  tools.update();
  // The test gives up its own reference too. isWait() has to answer before the next update has
  // cleared the entry from the waited list.
  a.reset();
  EXPECT_TRUE(tools.isWait());
  tools.update();
  EXPECT_EQ(tools.waitedCount(), 0u);
}

TEST_F(ActorToolsTest, KillingByCategoryOnlyMarksAndTheActorLeavesAtTheNextUpdate) {
  auto egg = make("egg", Egg::kCategoryEgg);
  auto cloud = make("cloud", Egg::kCategoryCloud);
  tools.addActor(egg, false);
  tools.addActor(cloud, false);
  tools.update();
  // Added but not started yet: only active actors are killed.
  auto next = make("next", Egg::kCategoryEgg);
  tools.addActor(next, false);
  log.clear();
  tools.killAllActorInSameCategory(Egg::kCategoryEgg);
  EXPECT_TRUE(egg->killed());
  EXPECT_FALSE(cloud->killed());
  EXPECT_FALSE(next->killed()) << "a pending actor is not active yet";
  EXPECT_TRUE(log.empty()) << "no hook runs on the kill";
  EXPECT_EQ(tools.activeActors().size(), 2u);
  tools.update();
  // Removal, start, update: egg leaves first, next starts, and then both active actors update in
  // the order they were added. One out and one in keeps the count at two.
  EXPECT_EQ(log, (std::vector<std::string>{"egg.inactive", "egg.delete", "next.added", "next.active", "cloud.update",
                                           "next.update"}));
  EXPECT_EQ(tools.activeActors().size(), 2u);
}

TEST_F(ActorToolsTest, AnActorAddedDuringAnUpdateStartsOnTheNextOne) {
  auto a = make("a");
  auto b = make("b");
  a->onUpdate = [&] {
    // a updates on every pass, so without this guard b would be added again on the second one.
    if (!b->waited()) tools.addActor(b, true);
  };
  tools.addActor(a, false);
  tools.update();
  EXPECT_EQ(log, (std::vector<std::string>{"a.pre", "a.added", "a.active", "a.update", "b.pre"}));
  // b is only pending here, but a waited actor holds the direction from the moment it is added.
  EXPECT_FALSE(tools.isWait());
  log.clear();
  tools.update();
  EXPECT_EQ(log, (std::vector<std::string>{"b.added", "b.active", "a.update", "b.update"}));
}

TEST_F(ActorToolsTest, APendingActorKilledOrEndedBeforeItStartsNeverStarts) {
  auto a = make("a");
  auto b = make("b");
  tools.addActor(a, false);
  tools.addActor(b, false);
  a->kill();
  b->ended = true;
  // Clears the two pre-add entries. Neither the added nor the delete hook may follow for an actor
  // that never started.
  log.clear();
  tools.update();
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(tools.activeActors().empty());
  EXPECT_TRUE(tools.pendingActors().empty());
}

TEST(EggWaiterTest, StartCountsUpToTheLengthAndAnEmptyLengthIsDoneAtOnce) {
  Egg::Waiter w;
  w.Start(3);
  EXPECT_FALSE(w.IsDone());
  w.Update();
  w.Update();
  EXPECT_FALSE(w.IsDone());
  w.Update();
  EXPECT_TRUE(w.IsDone());
  // A fourth update on a length of 3 leaves current at 3.
  w.Update();
  EXPECT_EQ(w.current, 3.0f) << "not beyond the length";
  w.Start(0);
  EXPECT_TRUE(w.IsDone());
  w.Start(-2);
  EXPECT_TRUE(w.IsDone());
}

TEST(EggMoverTest, MovesLinearlyAndBySpeedOrAtOnce) {
  Egg::Mover m;
  m.Start(4, {0, 0, 0}, {0, -80, 8});
  m.Update();
  // One of four frames covers a quarter of the way: -80 / 4 is -20 and 8 / 4 is 2.
  EXPECT_FLOAT_EQ(m.CurrentValue().y, -20.0f);
  EXPECT_FLOAT_EQ(m.CurrentValue().z, 2.0f);
  m.StartBySpeed(5, {0, 0, 0}, {0, 0, 20});
  // The length is distance over speed: 20 / 5 gives 4 frames.
  EXPECT_EQ(m.waiter.length, 4.0f);
  EXPECT_FLOAT_EQ(m.CurrentValue().z, 0.0f);
  // A speed of 0 has no such quotient; the mover is done at once and stays at its start value. A
  // distance of 0, below, is done at once as well.
  m.StartBySpeed(0, {1, 2, 3}, {4, 5, 6});
  EXPECT_TRUE(m.IsDone());
  EXPECT_FLOAT_EQ(m.CurrentValue().x, 1.0f) << "no speed: it stays where it was";
  m.StartBySpeed(2, {1, 2, 3}, {1, 2, 3});
  EXPECT_TRUE(m.IsDone());
}

}  // namespace
