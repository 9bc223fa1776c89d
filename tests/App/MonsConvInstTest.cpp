/*
 * Checks the single MonsConvInst, which the fixture creates before each test and destroys after
 * it. Different conversion data clears the list of taken monsters, while the same data given again
 * leaves it.
 */
#include "App/MonsConvInst.h"

#include <gtest/gtest.h>

namespace {

class MonsConvInstTest : public ::testing::Test {
protected:
  void SetUp() override { MonsConvInst::Create(); }
  void TearDown() override { MonsConvInst::Destroy(); }
};

TEST_F(MonsConvInstTest, EqualDataKeepTheTakenMonstersAndOtherDataForgetThem) {
  MonsConvInst* inst = MonsConvInst::GetInst();
  ASSERT_NE(inst, nullptr);
  EXPECT_TRUE(inst->IsInfoMsg());
  auto data = std::make_unique<VORLA_CNVDATA>();
  data->monster[0].number = 12;
  data->trailer[0] = 9;
  EXPECT_TRUE(inst->SetConvData(*data));
  EXPECT_EQ(inst->GetConvData().trailer[0], 0) << "the held copy is decoded";
  inst->SetConvMonsList({1, 4});
  // The same raw data counts as equal although the held copy differs from it: trailer[0] went in
  // as 9 and is held as 0.
  EXPECT_TRUE(inst->SetConvData(*data));
  EXPECT_EQ(inst->GetConvMonsList(), (std::set<uint32_t>{1, 4}));
  inst->SetConvMonsList(inst->GetConvMonsList());
  EXPECT_EQ(inst->GetConvMonsList().size(), 2u);
  data->monster[1].number = 13;
  EXPECT_TRUE(inst->SetConvData(*data));
  EXPECT_TRUE(inst->GetConvMonsList().empty());
}

TEST_F(MonsConvInstTest, CreateKeepsTheLiveInstanceAndDestroyEndsIt) {
  MonsConvInst* first = MonsConvInst::GetInst();
  first->SetInfoMsg(false);
  MonsConvInst::Create();
  EXPECT_EQ(MonsConvInst::GetInst(), first);
  // A fresh instance starts with true, so false shows that the second Create replaced nothing.
  EXPECT_FALSE(MonsConvInst::GetInst()->IsInfoMsg());
  MonsConvInst::Destroy();
  EXPECT_EQ(MonsConvInst::GetInst(), nullptr);
}

}  // namespace
