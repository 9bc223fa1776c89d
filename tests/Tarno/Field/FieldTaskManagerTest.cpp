/*
 * Checks in which order FieldTaskManager runs and deletes its tasks by comparing a log that the
 * tasks write themselves. The levels nest as stage, map, floor, area and display, and each Init
 * notes how many tasks exist at that point. The matching Exit calls the tasks from the last to the
 * first and then deletes those above the count of the enclosing level. Tests therefore add tasks
 * between the Init calls and leave the levels from the innermost outwards.
 */
#include "Tarno/Field/FieldTaskManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Records every operation as "<name>.<op>" in one shared log.
class RecordingTask : public FieldTask {
public:
  RecordingTask(std::string name, std::vector<std::string>* log, bool initOk = true)
      : m_name(std::move(name)), m_log(log), m_initOk(initOk) {}
  ~RecordingTask() override { note("delete"); }
  bool InitStage() override { return note("InitStage"); }
  bool InitMap() override { return note("InitMap"); }
  bool InitDisp() override { return note("InitDisp"); }
  void LoadMap() override { note("LoadMap"); }
  void ExitStage() override { note("ExitStage"); }
  void ExitMap() override { note("ExitMap"); }
  void ExitDisp() override { note("ExitDisp"); }

private:
  // Logs first and then returns initOk, so a task that fails its Init still shows up in the log.
  // The void operations drop the result.
  bool note(const char* op) {
    m_log->push_back(m_name + "." + op);
    return m_initOk;
  }
  std::string m_name;
  std::vector<std::string>* m_log;
  bool m_initOk;
};

class FieldTaskManagerTest : public ::testing::Test {
protected:
  int32_t add(const std::string& name, bool initOk = true) {
    return m_tasks.Add(std::make_unique<RecordingTask>(name, &m_log, initOk));
  }
  // Two stage tasks, one map task, one display task, each level built in turn.
  void buildAllLevels() {
    add("s0");
    add("s1");
    m_tasks.InitStage();
    add("m0");
    m_tasks.InitMap();
    m_tasks.InitFloor();
    m_tasks.InitArea();
    add("d0");
    m_tasks.InitDisp();
    // Drops the Init entries, so that a test compares just what the exits write.
    m_log.clear();
  }
  // Must be declared before m_tasks: members are destroyed in reverse order, and the tasks still
  // write their "delete" entries here while the manager goes.
  std::vector<std::string> m_log;
  FieldTaskManager m_tasks;
};

TEST_F(FieldTaskManagerTest, AddReturnsIndicesInOrder) {
  EXPECT_EQ(add("a"), 0);
  EXPECT_EQ(add("b"), 1);
  EXPECT_EQ(m_tasks.Size(), 2);
  EXPECT_EQ(m_tasks.Get(2), nullptr);
  EXPECT_EQ(m_tasks.Get(-1), nullptr);
}

TEST_F(FieldTaskManagerTest, ReleasingTheDisplayDeletesOnlyTheDisplayTask) {
  buildAllLevels();
  FieldTask* first = m_tasks.Get(0);
  FieldTask* map = m_tasks.Get(2);
  m_tasks.ExitDisp();
  // All four tasks hear ExitDisp, but the count falls from 4 back to the area's 3, so d0 alone is
  // deleted.
  EXPECT_EQ(m_log, (std::vector<std::string>{"d0.ExitDisp", "m0.ExitDisp", "s1.ExitDisp", "s0.ExitDisp", "d0.delete"}));
  EXPECT_EQ(m_tasks.Size(), 3);
  EXPECT_EQ(m_tasks.Get(0), first);
  EXPECT_EQ(m_tasks.Get(2), map);
  EXPECT_EQ(m_tasks.DispCount(), 0);
}

TEST_F(FieldTaskManagerTest, ALevelExitTwiceRunsOnce) {
  buildAllLevels();
  m_tasks.ExitDisp();
  m_tasks.ExitArea();
  m_tasks.ExitFloor();
  m_log.clear();
  m_tasks.ExitMap();
  const std::vector<std::string> once{"m0.ExitMap", "s1.ExitMap", "s0.ExitMap", "m0.delete"};
  EXPECT_EQ(m_log, once);
  // The map level is already closed, so neither the log nor the two stage tasks change.
  m_tasks.ExitMap();
  EXPECT_EQ(m_log, once);
  EXPECT_EQ(m_tasks.Size(), 2);
}

TEST_F(FieldTaskManagerTest, AnInitStoppedByFalseStillCountsEveryTaskAndExitsThemAll) {
  add("a");
  add("b", false);
  add("c");
  EXPECT_FALSE(m_tasks.InitStage());
  // The false from b stops the run before c, yet c is counted and gets its ExitStage like the
  // others.
  EXPECT_EQ(m_log, (std::vector<std::string>{"a.InitStage", "b.InitStage"}));
  EXPECT_EQ(m_tasks.StageCount(), 3);
  m_log.clear();
  m_tasks.ExitStage();
  EXPECT_EQ(m_log, (std::vector<std::string>{"c.ExitStage", "b.ExitStage", "a.ExitStage", "c.delete", "b.delete",
                                             "a.delete"}));
  EXPECT_EQ(m_tasks.Size(), 0);
}

TEST_F(FieldTaskManagerTest, EmptyLevelsInitTrueAndLoadsReachEveryTask) {
  // The stage is initialised with no task in it; tasks added later are still reached by LoadMap.
  EXPECT_TRUE(m_tasks.InitStage());
  add("a");
  add("b");
  m_tasks.LoadMap();
  EXPECT_EQ(m_log, (std::vector<std::string>{"a.LoadMap", "b.LoadMap"}));
}

TEST_F(FieldTaskManagerTest, AShortListIsPaddedToTheLevelAbove) {
  buildAllLevels();
  // The map count (3) is above the floor level's own tasks: exiting the floor keeps all three.
  m_tasks.ExitDisp();
  m_tasks.ExitArea();
  m_tasks.ExitFloor();
  EXPECT_EQ(m_tasks.Size(), 3);
  EXPECT_NE(m_tasks.Get(2), nullptr);
}

TEST_F(FieldTaskManagerTest, TheDestructorDeletesFromTheLast) {
  {
    FieldTaskManager tasks;
    tasks.Add(std::make_unique<RecordingTask>("a", &m_log));
    // A null task may sit in the list; the destructor passes over it.
    tasks.Add(nullptr);
    tasks.Add(std::make_unique<RecordingTask>("b", &m_log));
  }
  EXPECT_EQ(m_log, (std::vector<std::string>{"b.delete", "a.delete"}));
}

}  // namespace
