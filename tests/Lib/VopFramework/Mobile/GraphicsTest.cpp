/*
 * Covers the static helpers of Graphics and the life of its single instance. Initialize creates
 * the instance, Get returns it or null, and Finalize removes it. Both tests end without an
 * instance, and the first one depends on starting that way.
 */
#include "Mobile/Graphics.h"

#include <gtest/gtest.h>

namespace {

TEST(GraphicsTest, TransferModeScalesAndTheSingleInstance) {
  struct Case {
    int mode, first, second;
  };
  // Mode 2 doubles both scales and mode 1 just the second. Modes 0 and 3 give 1 and 1.
  for (const Case& c : {Case{2, 2, 2}, Case{1, 1, 2}, Case{0, 1, 1}, Case{3, 1, 1}}) {
    int a = 0, b = 0;
    Vop::Mobile::Graphics::GetTransModeScale(c.mode, &a, &b);
    EXPECT_EQ(a, c.first) << c.mode;
    EXPECT_EQ(b, c.second) << c.mode;
  }
  int b = 0;
  // Either output may be left out: a null pointer is skipped and the other value is still written.
  Vop::Mobile::Graphics::GetTransModeScale(1, nullptr, &b);
  EXPECT_EQ(b, 2);

  EXPECT_EQ(Vop::Mobile::Graphics::Get(), nullptr);
  ASSERT_TRUE(Vop::Mobile::Graphics::Initialize());
  Vop::Mobile::Graphics* first = Vop::Mobile::Graphics::Get();
  ASSERT_TRUE(Vop::Mobile::Graphics::Initialize());
  EXPECT_NE(Vop::Mobile::Graphics::Get(), nullptr);
  EXPECT_EQ(Vop::Mobile::Graphics::Get()->VSyncCount(), 1);
  // A second Initialize replaces the instance, so a pointer from an earlier Get must not be kept
  // across it.
  EXPECT_NE(Vop::Mobile::Graphics::Get(), first);
  Vop::Mobile::Graphics::Finalize();
  EXPECT_EQ(Vop::Mobile::Graphics::Get(), nullptr);
  // Finalizing without an instance has no effect.
  Vop::Mobile::Graphics::Finalize();
  EXPECT_EQ(Vop::Mobile::Graphics::Get(), nullptr);
}

TEST(GraphicsTest, AnInstanceKeepsItsShaderVSyncCountAndTimers) {
  ASSERT_TRUE(Vop::Mobile::Graphics::Initialize());
  Vop::Mobile::Graphics& g = *Vop::Mobile::Graphics::Get();
  EXPECT_EQ(g.GetPrimitiveShader(), nullptr);
  auto* shader = reinterpret_cast<Vop::Mobile::Shader*>(&g);
  g.SetPrimitiveShader(shader);
  EXPECT_EQ(g.GetPrimitiveShader(), shader);
  g.SetVSyncCount(2);
  EXPECT_EQ(g.VSyncCount(), 2);
  EXPECT_EQ(&g.Perf(), &Vop::Mobile::Graphics::Get()->Perf());
  // The frame's reset and the layout calls need no instance.
  Vop::Mobile::Graphics::Finalize();
  Vop::Mobile::Graphics::ResetRenderTarget();
  Vop::Mobile::Graphics::WaitVSync();
  Vop::Mobile::Graphics::InitLayout(L"layout");
  Vop::Mobile::Graphics::SetLayoutDrawState(0, 1);
  EXPECT_EQ(Vop::Mobile::Graphics::Get(), nullptr);
}

}  // namespace
