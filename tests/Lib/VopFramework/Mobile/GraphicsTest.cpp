#include "Mobile/Graphics.h"

#include <gtest/gtest.h>

namespace {

TEST(GraphicsTest, TransferModeScalesAndTheSingleInstance) {
  struct Case {
    int mode, first, second;
  };
  for (const Case& c : {Case{2, 2, 2}, Case{1, 1, 2}, Case{0, 1, 1}, Case{3, 1, 1}}) {
    int a = 0, b = 0;
    Vop::Mobile::Graphics::GetTransModeScale(c.mode, &a, &b);
    EXPECT_EQ(a, c.first) << c.mode;
    EXPECT_EQ(b, c.second) << c.mode;
  }
  int b = 0;
  Vop::Mobile::Graphics::GetTransModeScale(1, nullptr, &b);
  EXPECT_EQ(b, 2);

  EXPECT_EQ(Vop::Mobile::Graphics::Get(), nullptr);
  ASSERT_TRUE(Vop::Mobile::Graphics::Initialize());
  Vop::Mobile::Graphics* first = Vop::Mobile::Graphics::Get();
  ASSERT_TRUE(Vop::Mobile::Graphics::Initialize());
  EXPECT_NE(Vop::Mobile::Graphics::Get(), nullptr);
  EXPECT_EQ(Vop::Mobile::Graphics::Get()->VSyncCount(), 1);
  (void)first;
  Vop::Mobile::Graphics::Finalize();
  EXPECT_EQ(Vop::Mobile::Graphics::Get(), nullptr);
}

}  // namespace
