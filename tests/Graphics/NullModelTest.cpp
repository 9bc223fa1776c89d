// Locators from the node tree of a model file written by the data builder's writer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Graphics/NullModel.h"
#include "ModelFiles.h"
#include "SampleData.h"
#include "Tovix2dEx/Bundle3DFile.h"
#include "tovix2d/platform/FileUtils.h"

namespace {

using modelfiles::W;

class NullModelTest : public ::testing::Test {
protected:
  void TearDown() override { tovix2d::FileUtils::destroyInstance(); }
  // Named after the running test, so each test of the fixture works in a folder of its own name.
  modelfiles::Folder folder{::testing::UnitTest::GetInstance()->current_test_info()->name()};
};

// Stays below GetCount because GetName gives null outside the range, and a string cannot be built
// from null.
std::vector<std::string> names(const NullModel& m) {
  std::vector<std::string> out;
  for (int i = 0; i < m.GetCount(); ++i) out.push_back(m.GetName(i));
  return out;
}

TEST_F(NullModelTest, SiblingsSortedByNameEachBeforeItsChildren) {
  W w;
  w.meshes.emplace_back();
  w.meshes.back().attribs = {{3, W::POSITION}};
  W::Node a1 = modelfiles::node("a1");
  a1.transform = W::translation(1, 2, 3);
  // Written out of order on purpose: b comes before a, and a2 before a1, so a listing in file
  // order would fail the check below.
  w.nodes = {modelfiles::node("b"), modelfiles::node("a", {modelfiles::node("a2"), a1})};
  // A node marked as skeleton is left out of the locators, so this one appears in no expected
  // list.
  W::Node bone = modelfiles::node("root_bone");
  bone.skeleton = true;
  w.nodes.push_back(bone);
  auto file = folder.load("loc.c3b", w);

  NullModel model;
  EXPECT_TRUE(model.Create(nullptr));
  EXPECT_EQ(model.GetCount(), 0);
  ASSERT_TRUE(model.Create(file.get()));
  EXPECT_EQ(names(model), (std::vector<std::string>{"a", "a1", "a2", "b"}));
  // Index 1 is a1, whose translation (1, 2, 3) sits in elements 12 to 14 of the matrix.
  const Vop::Mobile::Matrix44* m = model.GetMatrix(1);
  ASSERT_NE(m, nullptr);
  EXPECT_FLOAT_EQ(m->m[12], 1.0f);
  EXPECT_FLOAT_EQ(m->m[13], 2.0f);
  EXPECT_FLOAT_EQ(m->m[14], 3.0f);

  for (int i : {-1, model.GetCount()}) {
    EXPECT_EQ(model.GetName(i), nullptr) << i;
    EXPECT_EQ(model.GetMatrix(i), nullptr) << i;
  }
  // A second Create without Destroy appends to the list, so the four names appear twice. Only
  // Destroy empties it.
  ASSERT_TRUE(model.Create(file.get()));
  EXPECT_EQ(names(model), (std::vector<std::string>{"a", "a1", "a2", "b", "a", "a1", "a2", "b"}));
  model.Destroy();
  EXPECT_EQ(model.GetCount(), 0);
}

TEST(NullModelSampleTest, TheFieldLocatorsOfTheSampleDataListInOrder) {
  std::filesystem::path out;
  ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-locators-", {"models"}, &out));
  tovix2d::FileUtils::getInstance()->setRootFolder(out.string());
  {
    // The inner block lets go of the model and the file before the file utilities are destroyed
    // and the folder is removed.
    auto file = Tovix2dEx::sharedBundle3DFile("3D/map/locator/field01_locator.c3b");
    ASSERT_TRUE(file->isReady());
    NullModel model;
    ASSERT_TRUE(model.Create(file.get()));
    // npc_root comes before npc_01 although it sorts after it by name, because a parent is listed
    // ahead of its children. Index 3, checked next, is gate_north.
    EXPECT_EQ(names(model), (std::vector<std::string>{"chest_01", "chest_01_lid", "gate_east", "gate_north",
                                                      "npc_root", "npc_01", "npc_02"}));
    EXPECT_FLOAT_EQ(model.GetMatrix(3)->m[14], -12.0f);
  }
  tovix2d::FileUtils::destroyInstance();
  std::filesystem::remove_all(out);
}

}  // namespace
