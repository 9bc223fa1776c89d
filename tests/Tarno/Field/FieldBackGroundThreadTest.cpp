/*
 * Checks who owns a job in the background loader and when it is destroyed, with a job that adds
 * one to a test's counter in its destructor. The first test calls Exit before and after a start;
 * the second follows jobs through cancelling, deleting and taking the head of the list.
 */
#include "Tarno/Field/FieldBackGroundThread.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class CountedJob : public FieldBackGroundProcess {
public:
  explicit CountedJob(int* deleted) : m_deleted(deleted) {}
  ~CountedJob() override { ++*m_deleted; }
  void Exec() override {}
  void* GetResData() override { return nullptr; }

private:
  int* m_deleted;
};

TEST(FieldBackGroundThreadTest, StartTwiceStartsOnceAndExitOnANeverStartedLoaderDoesNothing) {
  FieldBackGroundThread loader;
  int deleted = 0;
  loader.AddProcess(std::make_unique<CountedJob>(&deleted));
  // Leaving before a start must keep the queued job. The Exit after the two starts is the one that
  // destroys it and brings the counter to 1.
  loader.Exit();
  EXPECT_EQ(loader.ProcessCount(), 1u);
  loader.Start();
  loader.Start();
  EXPECT_TRUE(loader.IsStarted());
  EXPECT_TRUE(loader.IsRunning());
  loader.Exit();
  EXPECT_FALSE(loader.IsStarted());
  EXPECT_FALSE(loader.IsRunning());
  EXPECT_EQ(deleted, 1);
}

TEST(FieldBackGroundThreadTest, DeleteCancelAndTakeKeepTheListSound) {
  FieldBackGroundThread loader;
  int deleted = 0;
  auto owned = std::make_unique<CountedJob>(&deleted);
  CountedJob* outside = owned.get();
  EXPECT_EQ(loader.CancelProcess(outside), nullptr);  // not listed: nothing changes
  loader.DeleteProcess(owned.release());              // not listed: still deleted
  EXPECT_EQ(deleted, 1);

  EXPECT_EQ(loader.GetCurrentProcess(), nullptr);
  EXPECT_FALSE(loader.HasCurrentProcess());
  AreaModelSetupFile* area = loader.StartAreaModelSetupFile(u"3D/map/a", u"3D/map/a_tex");
  auto second = std::make_unique<CountedJob>(&deleted);
  CountedJob* job = second.get();
  loader.AddProcess(std::move(second));
  EXPECT_TRUE(loader.IsExistProcess(job));
  EXPECT_EQ(loader.GetCurrentProcess(), area);
  // Ownership of the head moves to the caller here, so area stays valid while head lives. That
  // leaves job alone in the list, and deleting it empties the list.
  std::unique_ptr<FieldBackGroundProcess> head = loader.NextProcess();
  EXPECT_EQ(head.get(), area);
  EXPECT_EQ(area->Path(), u"3D/map/a");
  head->Exec();
  EXPECT_TRUE(area->IsDone());
  EXPECT_EQ(area->GetResData(), nullptr);
  loader.DeleteProcess(job);
  EXPECT_EQ(deleted, 2);
  EXPECT_EQ(loader.ProcessCount(), 0u);
}

}  // namespace
