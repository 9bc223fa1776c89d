/*
 * Pushes a small header window on the menu manager twice, first with a close button and then
 * without. After thirty frames it compares the title label, the close buttons among the window's
 * children and the number of setup calls with what the window was told to be.
 */
#include "Corvane/Network/Menu/WiFi/Battle/HeaderAndBase.h"

#include <gtest/gtest.h>

#include <string>

#include "App/HudMenuManager.h"
#include "App/StaticInstance.h"
#include "Corvane/Menu/Button/BackKeyBase.h"
#include "Corvane/Menu/Header.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/MenuWidgetFixture.h"
#include "Corvane/Network/Menu/OnlineMenuFixture.h"
#include "Corvane/System/SceneRenderTree.h"
#include "Script/SynMsg.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace {

using Corvane::Network::Menu::WiFi::Battle::HeaderAndBase;

// A header window over the recent-opponents scene, with or without its close button.
class Titled final : public HeaderAndBase {
public:
  explicit Titled(bool close) : m_close(close) {}
  InitializationParameter initializationParameter() override { return "2D/scene/network/kz_win_id.ccreator"; }
  void setupCallback() override { ++setups; }
  std::string getHeaderTitle() const override { return "Recent opponents"; }
  bool hasCloseButton() const override { return m_close; }
  int setups = 0;

private:
  bool m_close;
};

class HeaderAndBaseTest : public OnlineMenuTest {
protected:
  static void SetUpTestSuite() { ASSERT_NO_FATAL_FAILURE(buildData("corvane-header-base-")); }
};

TEST_F(HeaderAndBaseTest, TheHeaderShowsTheTitleAndTheCloseButtonFollowsTheWindow) {
  for (bool close : {true, false}) {
    SCOPED_TRACE(close);
    tovix2d::RefPtr<Titled> w = Tovix2dEx::createNode<Titled>(close);
    manager->push(w.get());
    // Setup may take some frames, and the spare ones show that setupCallback is not run again with
    // each update.
    for (int i = 0; i < 30; ++i) {
      manager->update();
      frame();
    }
    EXPECT_EQ(w->setups, 1);
    ASSERT_NE(w->header(), nullptr);
    EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*w->header(), "lab_index01").getString(), "Recent opponents");
    int closes = 0;
    // Each comparison adds 1 for a direct child that is a close button, so the sum is 1 when close
    // is true and 0 when it is false; deeper nodes are not counted.
    for (tovix2d::Node* n : w->getChildren()) closes += dynamic_cast<Corvane::Menu::Button::Close*>(n) != nullptr;
    EXPECT_EQ(closes, close ? 1 : 0);
    manager->popAll();
    frame();
  }
}

}  // namespace
