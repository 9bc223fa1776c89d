#include "Mobile/RenderNodeMobile.h"

#include <gtest/gtest.h>

#include "tovix2d/base/Director.h"

namespace {

class RenderNodeMobileTest : public ::testing::Test {
protected:
  void TearDown() override { tovix2d::Director::destroyInstance(); }
};

tovix2d::Camera* camera(unsigned short flag) {
  tovix2d::Camera* c = tovix2d::Camera::createPerspective(60.0f, 1.0f, 0.1f, 100.0f);
  c->setCameraFlagBits(flag);
  return c;
}

TEST_F(RenderNodeMobileTest, ACameraSpreadsItsFlagToEveryChildKeepingTheirBits) {
  tovix2d::RefPtr<Vop::Mobile::RenderNodeMobile> root = Vop::Mobile::RenderNodeMobile::Create();
  ASSERT_NE(root, nullptr);
  tovix2d::Node* model = tovix2d::Node::create();
  tovix2d::Node* part = tovix2d::Node::create();
  model->addChild(part);
  model->setCameraMask(1 | 8);
  root->addChild(model);
  root->SetCamera(*camera(2));
  EXPECT_EQ(root->getCameraMask(), 2) << "bit 0 is the default camera's and is not spread";
  EXPECT_EQ(model->getCameraMask(), 1 | 2 | 8);
  EXPECT_EQ(part->getCameraMask(), 1 | 2 | 8);
  root->SetCamera(*camera(4));
  EXPECT_EQ(root->getCameraMask(), 2 | 4);
  EXPECT_EQ(part->getCameraMask(), 1 | 2 | 4 | 8);

  ASSERT_TRUE(root->GetCamera(4).has_value());
  EXPECT_EQ(root->GetCamera(4 | 2).value()->getCameraFlagBits(), 2) << "the first matching child";
  EXPECT_FALSE(root->GetCamera(16).has_value());
}

}  // namespace
