/*
 * Opens connection notices through the menu screens and checks what then hangs in the scene: the
 * box, its text, its closing by a press or by its owner, and the online background. The fixture
 * installs the screens before each test and takes them out after it. Boxes are found by walking
 * the scene rather than asking the notice, so an open notice with no box on screen is caught.
 * Opening and closing take some frames, so each check comes after a call to frames().
 */
#include "Corvane/Network/Menu/Screens.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BattleCommon/ScreenPicture.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Network/Menu/Background.h"
#include "Corvane/Network/Menu/OnlineMenuFixture.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace {

using Corvane::Menu::Window::NoticeWindow;
namespace NetMenu = Corvane::Network::Menu;

// The connection's notices as the player sees them: the menus' message boxes on the front
// layer, over the sample messages.
class OnlineScreensTest : public OnlineMenuTest {
protected:
  static void SetUpTestSuite() { ASSERT_NO_FATAL_FAILURE(buildData("corvane-online-screens-")); }
  void SetUp() override {
    OnlineMenuTest::SetUp();
    NetMenu::installScreens();
  }
  void TearDown() override {
    // The error text test leaves its notice open, so whatever is still open is dismissed here and
    // gets two frames to go while the screens are still installed.
    for (const auto& n : NetMenu::openNotices()) n->dismiss();
    frames(2);
    NetMenu::setScreens({});
    OnlineMenuTest::TearDown();
  }
  // Searches depth first and goes on below a box it has found, so a box nested in another one
  // counts too.
  static void boxes(tovix2d::Node& node, std::vector<NoticeWindow*>& out) {
    for (tovix2d::Node* c : node.getChildren()) {
      if (auto* box = dynamic_cast<NoticeWindow*>(c)) out.push_back(box);
      boxes(*c, out);
    }
  }
  // The pointers are borrowed from the scene: call this again after frames(), since a box that has
  // closed is no longer there.
  std::vector<NoticeWindow*> shown() {
    std::vector<NoticeWindow*> out;
    boxes(*scene, out);
    return out;
  }
  static std::string label(tovix2d::Node& box, const char* name) {
    return Tovix2dEx::child<tovix2d::Label>(box, name).getString();
  }
};

TEST_F(OnlineScreensTest, ANoticeIsDrawnAsAMessageBoxWhosePressClosesItAndWhoseOwnerTakesItOff) {
  ScreenPicture picture;
  int closed = 0;
  NetMenu::NoticeRequest modal;
  modal.type = 1;
  modal.buttons = {0};
  modal.flag1 = true;
  modal.flag2 = true;
  modal.title = {4, 77, 22};
  modal.text = {4, 77, 23};
  // A counter rather than a flag, so that a second call for the same press would show.
  modal.onClose = [&closed] { ++closed; };
  std::shared_ptr<NetMenu::Notice> notice = NetMenu::openNotice(modal);
  frames(20);
  picture.write("online-disabled-notice");
  std::vector<NoticeWindow*> boxesShown = shown();
  ASSERT_EQ(boxesShown.size(), 1u);
  EXPECT_EQ(label(*boxesShown[0], "lab_text"), Corvane::Ui::Utils::message(4, 77, 23));
  EXPECT_NE(Corvane::Ui::Utils::message(4, 77, 22), "") << "the title has a text";
  tapNode(Tovix2dEx::child(*boxesShown[0], "node_btn_decision"));
  frames(30);
  EXPECT_EQ(closed, 1) << "the press closes the notice";
  EXPECT_FALSE(notice->isOpen());
  EXPECT_TRUE(shown().empty());

  NetMenu::NoticeRequest waiting;
  waiting.text = {4, 77, 44};
  waiting.waitingMark = true;
  notice = NetMenu::openNotice(waiting);
  frames(20);
  picture.write("online-peer-lost-notice");
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(label(*shown()[0], "lab_text"), Corvane::Ui::Utils::message(4, 77, 44));
  notice->close();
  frames(30);
  EXPECT_TRUE(shown().empty()) << "closed by its owner, the box goes too";
}

TEST_F(OnlineScreensTest, AnErrorTextFollowsTheMessageAndEveryTextOfTheConnectionExists) {
  NetMenu::NoticeRequest modal;
  modal.type = 1;
  modal.buttons = {0};
  modal.title = {4, 77, 15};
  modal.text = {4, 24, 53};
  modal.textTail = "\n\nError 10002";
  // The returned pointer is dropped on purpose: the box must still be up 20 frames later, so a
  // notice does not depend on its caller holding it.
  NetMenu::openNotice(modal);
  frames(20);
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(label(*shown()[0], "lab_text"), Corvane::Ui::Utils::message(4, 24, 53) + "\n\nError 10002");
  const NetMenu::MessageId texts[] = {{4, 77, 10}, {4, 77, 15}, {4, 77, 16}, {4, 77, 19}, {4, 77, 20}, {4, 77, 22},
                                      {4, 77, 23}, {4, 77, 44}, {4, 77, 45}, {4, 30, 19}, {4, 30, 57}, {4, 24, 53},
                                      {4, 24, 56}, {4, 24, 59}, {4, 31, 39}};
  for (const NetMenu::MessageId& t : texts) {
    // The casts narrow the ids to what message() takes. An id that did not fit would wrap and test
    // another message; the largest here is 77.
    EXPECT_NE(Corvane::Ui::Utils::message(static_cast<unsigned char>(t.group), static_cast<unsigned char>(t.file),
                                          static_cast<unsigned short>(t.number)),
              "")
        << t.file << "/" << t.number;
  }
}

TEST_F(OnlineScreensTest, TheOnlineBackgroundIsBuiltFromItsSceneFile) {
  tovix2d::RefPtr<NetMenu::Background> background = NetMenu::Background::create();
  ASSERT_TRUE(background);
  EXPECT_NO_THROW(Tovix2dEx::child(*background, "spr_wallpaper"));
}

}  // namespace
