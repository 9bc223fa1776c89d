#include "OldMenu/BattleLowerSpectator.h"

#include <gtest/gtest.h>

#include <memory>

#include "OldMenu/OldMenuFixture.h"

namespace {

class BattleLowerSpectatorTest : public OldMenuTest {};

// Lower menu 292 is the watched battle's; a close request before it is allowed is ignored.
TEST_F(BattleLowerSpectatorTest, LowerMenu292IsTheSpectatorScreen) {
  std::unique_ptr<MenuLower> made(menus->CreateLower(292));
  auto* spectator = dynamic_cast<BattleLowerSpectator*>(made.get());
  ASSERT_NE(spectator, nullptr);
  EXPECT_EQ(spectator->GetId(), 292);
  spectator->OnCloseFloatingWindow();
  EXPECT_FALSE(spectator->IsOpenWindow());
  spectator->SetFwCloseFlag(true);
  spectator->OnCloseFloatingWindow();
  EXPECT_FALSE(spectator->IsOpenWindow());
}

}  // namespace
