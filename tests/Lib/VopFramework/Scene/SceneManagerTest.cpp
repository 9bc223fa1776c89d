/*
 * Steps a SceneManager frame by frame and compares what its scenes did, and in what order, with an
 * expected log. The scenes and creators here write to the global g_log when they are initialised,
 * updated or deleted, and frame() clears that log, runs one Update and returns the new entries.
 * The tests cover when a requested scene replaces the current one, which of two competing requests
 * wins, and who owns a creator object. A manager must be published in g_manager before its scenes
 * step if they are to look at it.
 */
#include "Scene/SceneManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// What the scenes of a test did, in order: "A init", "A update", "A deleted".
std::vector<std::string> g_log;
// The manager under test, for scenes that look at it while they step.
Vop::SceneManager* g_manager = nullptr;
// Starts as true, so a false value afterwards proves that a scene took its first step and saw the
// change as finished.
bool g_changingSeenInFirstStep = true;

// A scene that logs its life and can refuse initialisation a given number of times before it
// accepts.
class Recorded : public Vop::SceneBase {
public:
  Recorded(std::string name, int refusals = 0) : m_name(std::move(name)), m_refusals(refusals) {}
  ~Recorded() override { g_log.push_back(m_name + " deleted"); }
  bool OnInitialize() override {
    g_log.push_back(m_name + " init");
    // Asked only in the first step, so later initialisation attempts cannot overwrite the answer.
    if (g_manager != nullptr && m_firstStep) g_changingSeenInFirstStep = g_manager->IsChanging();
    m_firstStep = false;
    // The count is compared before it is lowered: with 3 refusals the calls see 3, 2 and 1 and
    // return false, then the fourth sees 0 and returns true.
    return m_refusals-- <= 0;
  }
  void OnUpdate() override { g_log.push_back(m_name + " update"); }

private:
  std::string m_name;
  int m_refusals;
  bool m_firstStep = true;
};

std::unique_ptr<Vop::SceneBase> makeA() { return std::make_unique<Recorded>("A"); }
std::unique_ptr<Vop::SceneBase> makeB() { return std::make_unique<Recorded>("B"); }
std::unique_ptr<Vop::SceneBase> makeC() { return std::make_unique<Recorded>("C"); }
std::unique_ptr<Vop::SceneBase> makeSlow() { return std::make_unique<Recorded>("S", 3); }
std::unique_ptr<Vop::SceneBase> makeNone() { return nullptr; }

// A creator in object form. It reports its own deletion through the caller's flag, which must
// outlive it, and on request in the log, where the order against scene deletions can be seen.
class ObjectCreator : public Vop::SceneManager::SceneCreatorBase {
public:
  explicit ObjectCreator(bool* deleted = nullptr, bool logged = false) : m_deleted(deleted), m_logged(logged) {}
  ~ObjectCreator() override {
    if (m_deleted != nullptr) *m_deleted = true;
    if (m_logged) g_log.push_back("creator deleted");
  }
  std::unique_ptr<Vop::SceneBase> Create() override { return std::make_unique<Recorded>("O"); }

private:
  bool* m_deleted;
  bool m_logged;
};

class SceneManagerTest : public ::testing::Test {
protected:
  void SetUp() override {
    g_log.clear();
    g_changingSeenInFirstStep = true;
    manager = std::make_unique<Vop::SceneManager>();
    g_manager = manager.get();
  }
  // The global pointer is cleared first, so it never points to a destroyed manager.
  void TearDown() override {
    g_manager = nullptr;
    manager.reset();
  }
  // The log of one manager frame.
  std::vector<std::string> frame() {
    g_log.clear();
    manager->Update();
    return g_log;
  }
  using Log = std::vector<std::string>;
  std::unique_ptr<Vop::SceneManager> manager;
};

TEST_F(SceneManagerTest, FirstRequestCreatesItsSceneInTheNextFrame) {
  EXPECT_TRUE(manager->Change(makeA, Vop::SceneManager::DeleteTiming_SecondUpdate));
  // A request only records what to create; the scene does not exist until the next Update, which
  // also initialises and updates it.
  EXPECT_EQ(manager->Current(), nullptr);
  EXPECT_TRUE(manager->IsChanging());
  EXPECT_EQ(frame(), (Log{"A init", "A update"}));
  EXPECT_NE(manager->Current(), nullptr);
  EXPECT_FALSE(manager->IsChanging());
  EXPECT_EQ(frame(), (Log{"A update"}));
}

TEST_F(SceneManagerTest, ChangeTakesEffectTwoManagerFramesLater) {
  manager->Change(makeA, Vop::SceneManager::DeleteTiming_SecondUpdate);
  frame();
  EXPECT_TRUE(manager->Change(makeB, Vop::SceneManager::DeleteTiming_SecondUpdate));
  // From the request on, the manager no longer hands out A, although A is deleted only in the
  // second frame from here.
  EXPECT_EQ(manager->Current(), nullptr);
  // The waiting frame: A is neither updated nor deleted, and B does not exist yet.
  EXPECT_EQ(frame(), Log{});
  EXPECT_EQ(manager->Current(), nullptr);
  EXPECT_EQ(frame(), (Log{"A deleted", "B init", "B update"}));
  // B's first step already saw IsChanging() as false, so the manager ends the change before it
  // steps the new scene.
  EXPECT_FALSE(g_changingSeenInFirstStep);
}

TEST_F(SceneManagerTest, TimingOneDeletesAndCreatesInTheNextFrame) {
  manager->Change(makeA, Vop::SceneManager::DeleteTiming_SecondUpdate);
  frame();
  manager->Change(makeB, Vop::SceneManager::DeleteTiming_NextUpdate);
  EXPECT_EQ(frame(), (Log{"A deleted", "B init", "B update"}));
  // Any other non-zero timing counts as the next update.
  manager->Change(makeC, static_cast<Vop::SceneManager::DeleteTiming>(5));
  EXPECT_EQ(frame(), (Log{"B deleted", "C init", "C update"}));
}

// A false result does not mean that the request had no effect: with two function requests, the
// later function replaces the pending one and C is created instead of B.
TEST_F(SceneManagerTest, SecondRequestInOneFrameIsRefusedButItsSceneIsCreated) {
  manager->Change(makeA, Vop::SceneManager::DeleteTiming_SecondUpdate);
  frame();
  EXPECT_TRUE(manager->Change(makeB, Vop::SceneManager::DeleteTiming_SecondUpdate));
  EXPECT_FALSE(manager->Change(makeC, Vop::SceneManager::DeleteTiming_SecondUpdate));
  frame();
  EXPECT_EQ(frame(), (Log{"A deleted", "C init", "C update"}));
}

// A creator object takes precedence over a function requested after it. No scene is outgoing here,
// so the object's scene appears in the very next frame in spite of the SecondUpdate timing.
TEST_F(SceneManagerTest, FunctionRequestDoesNotReplaceAPendingCreatorObject) {
  bool deleted = false;
  std::unique_ptr<Vop::SceneManager::SceneCreatorBase> creator = std::make_unique<ObjectCreator>(&deleted);
  EXPECT_TRUE(manager->Change(creator, Vop::SceneManager::DeleteTiming_SecondUpdate));
  // An accepted request takes the creator out of the caller's pointer.
  EXPECT_EQ(creator, nullptr);
  EXPECT_FALSE(manager->Change(makeB, Vop::SceneManager::DeleteTiming_SecondUpdate));
  EXPECT_EQ(frame(), (Log{"O init", "O update"}));
  // The manager deletes the creator once it has been used, not when the manager itself goes.
  EXPECT_TRUE(deleted);
}

// A refused request leaves the pointer filled, so the caller still owns the creator and may offer
// it again.
TEST_F(SceneManagerTest, RefusedCreatorObjectStaysWithTheCaller) {
  manager->Change(makeA, Vop::SceneManager::DeleteTiming_SecondUpdate);
  std::unique_ptr<Vop::SceneManager::SceneCreatorBase> creator = std::make_unique<ObjectCreator>();
  EXPECT_FALSE(manager->Change(creator, Vop::SceneManager::DeleteTiming_SecondUpdate));
  EXPECT_NE(creator, nullptr);
}

// Three refusals cost three frames with an init and no update; the fourth attempt succeeds and its
// update follows in the same frame.
TEST_F(SceneManagerTest, SceneThatRefusesInitialisationUpdatesFirstInItsFourthFrame) {
  manager->Change(makeSlow, Vop::SceneManager::DeleteTiming_SecondUpdate);
  EXPECT_EQ(frame(), (Log{"S init"}));
  EXPECT_EQ(frame(), (Log{"S init"}));
  EXPECT_EQ(frame(), (Log{"S init"}));
  EXPECT_EQ(frame(), (Log{"S init", "S update"}));
  EXPECT_EQ(frame(), (Log{"S update"}));
}

// A null scene still completes the change, so the manager is not stuck and accepts the next
// request.
TEST_F(SceneManagerTest, CreatorThatGivesNoSceneLeavesNothingToStep) {
  manager->Change(makeNone, Vop::SceneManager::DeleteTiming_SecondUpdate);
  EXPECT_EQ(frame(), Log{});
  EXPECT_EQ(manager->Current(), nullptr);
  EXPECT_FALSE(manager->IsChanging());
  EXPECT_TRUE(manager->Change(makeA, Vop::SceneManager::DeleteTiming_SecondUpdate));
  EXPECT_EQ(frame(), (Log{"A init", "A update"}));
}

// The change is still pending when the manager goes, so it holds both an unused creator and the
// outgoing A. Both must be deleted, the creator first.
TEST_F(SceneManagerTest, DestructionDeletesPendingCreatorOutgoingAndCurrentScene) {
  manager->Change(makeA, Vop::SceneManager::DeleteTiming_SecondUpdate);
  frame();
  bool creatorDeleted = false;
  std::unique_ptr<Vop::SceneManager::SceneCreatorBase> creator = std::make_unique<ObjectCreator>(&creatorDeleted, true);
  manager->Change(creator, Vop::SceneManager::DeleteTiming_SecondUpdate);
  g_log.clear();
  manager.reset();
  g_manager = nullptr;
  EXPECT_TRUE(creatorDeleted);
  EXPECT_EQ(g_log, (Log{"creator deleted", "A deleted"}));
}

// Steps a scene without a manager: the first Update initialises and updates in one call, and the
// second does not initialise again.
TEST(SceneBaseTest, InitialisedSceneRunsOnlyItsUpdate) {
  g_log.clear();
  Recorded scene("X");
  scene.Update();
  scene.Update();
  EXPECT_TRUE(scene.IsInitialized());
  EXPECT_EQ(g_log, (std::vector<std::string>{"X init", "X update", "X update"}));
}

}  // namespace
