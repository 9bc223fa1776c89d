/*
 * Checks how a window's back and close buttons are made, pressed, disabled and slid, and which
 * result update() reports for them. The fixture writes tiny scene files to a temporary folder and
 * points FileUtils at it before the base fixture starts, so the layouts hold just the nodes under
 * test. Presses come from direct calls, the back key or taps, and tests clear a result with
 * resetBackClose() before the next press. The last tests cover windows that carry a content node
 * and ask for their own close button.
 */
#include "Corvane/Menu/WindowBase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Corvane/Menu/Blank.h"
#include "Corvane/System/RunningScreenFixture.h"
#include "Tovix2dEx/Touch/EventListenerTouchOneByOne.h"
#include "Tovix2dEx/Utility.h"
#include "romgen/SceneFileWriter.h"
#include "TempFolder.h"

namespace {

using Corvane::Menu::Base;
using Corvane::Menu::WindowBase;

// Loads the blank scene, which the fixture writes with a node_common_close and without a
// node_common_back. The button tests depend on that difference.
class TestWindow : public WindowBase {
public:
  InitializationParameter initializationParameter() override { return "2D/scene/common/kz_blank.ccreator"; }
};

// A scene of one root holding one touch node of that name.
std::string buttonScene(const std::string& name, const std::string& root, const std::string& node) {
  // The inner node sits at (60, 48) with a centred anchor, the middle of its 120 x 96 parent, so
  // the two cover the same area.
  return "{ version: \"1.0\", root: { object_type: \"Node\", object: { name: \"" + name +
         "\" }, children: [ { object_type: \"Node\", object: { name: \"" + root +
         "\", contentSize: { width: 120, height: 96 }, anchorPoint: { x: 0.5, y: 0.5 } }, children: [ "
         "{ object_type: \"Node\", object: { name: \"" + node +
         "\", contentSize: { width: 120, height: 96 }, anchorPoint: { x: 0.5, y: 0.5 }, position: { x: 60, y: 48 } }, "
         "children: [] } ] } ] } }";
}

class WindowBaseTest : public RunningScreenTest {
protected:
  void SetUp() override {
    m_root = corvane_test::makeTempFolder("window");
    write("2D/scene/common/kz_button_back.ccreator", buttonScene("kz_button_back", "node_root_ul", "node_return"));
    write("2D/scene/common/kz_button_close.ccreator", buttonScene("kz_button_close", "node_root_ur", "node_close"));
    write("2D/scene/common/kz_blank.ccreator", buttonScene("kz_blank", "node_root", "node_common_close"));
    // Set before the base SetUp and before the window is created, since the window and its buttons
    // load their scenes from this folder.
    tovix2d::FileUtils::getInstance()->setRootFolder(m_root.string());
    RunningScreenTest::SetUp();
    window = Tovix2dEx::createNode<TestWindow>();
    StaticInstance::mSceneRenderTree->getHudLayer()->addChild(window.get());
  }
  void TearDown() override {
    // The window goes while the screen is still up. FileUtils is destroyed afterwards so that its
    // root does not carry over to the next test, and the folder is deleted last.
    window->removeFromParent();
    window = nullptr;
    RunningScreenTest::TearDown();
    tovix2d::FileUtils::destroyInstance();
    std::filesystem::remove_all(m_root);
  }
  void write(const std::string& name, const std::string& json) const {
    const auto p = m_root / name;
    std::filesystem::create_directories(p.parent_path());
    const std::vector<unsigned char> bytes = romgen::SceneFileWriter::fromJson(json, name);
    // The stream is a temporary, so the file is flushed and closed when this statement ends and
    // can be loaded as soon as write() returns. Writing the same name again replaces the scene.
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                             static_cast<std::streamsize>(bytes.size()));
  }
  // Forces both buttons into being whatever the scene names, then enables the window so that they
  // take input.
  void bothButtons() {
    window->setupCloseButton(false, true);
    window->addBackButton(true);
    window->enable(true);
  }

  tovix2d::RefPtr<TestWindow> window;

private:
  std::filesystem::path m_root;
};

TEST_F(WindowBaseTest, CloseButtonOnlyWhenAskedOrNamedInTheScene) {
  // The scene does name node_common_close, yet no button is made: the first argument must be true
  // for the name to count, or the second to force one.
  window->setupCloseButton(false, false);
  EXPECT_EQ(window->getCloseButton(), nullptr);
  window->setupCloseButton(true, false);
  EXPECT_NE(window->getCloseButton(), nullptr) << "the scene holds node_common_close";
  window->addBackButton(false);
  EXPECT_EQ(window->getBackButton(), nullptr) << "no node_common_back";
}

TEST_F(WindowBaseTest, CloseBeatsBackInTheSameFrame) {
  bothButtons();
  // The back button is pressed first and the close second, in one frame; the next test lines swap
  // nothing but clear both, so Back can then be seen alone.
  window->getBackButton()->callCancel();
  window->getCloseButton()->onKeyBack();
  EXPECT_EQ(window->update(), Base::Close);
  window->resetBackClose();
  EXPECT_EQ(window->update(), 0);
  window->getBackButton()->callCancel();
  EXPECT_EQ(window->update(), Base::Back);
  window->resetBackClose();
  pressBackKey();
  frame();
  EXPECT_EQ(window->update(), Base::Back) << "live again after its press";
  window->resetBackClose();
  window->setCloseProc();
  EXPECT_EQ(window->update(), Base::Close) << "the window's own proc when no button was pressed";
  // The Close set by setCloseProc() is the window's own, so it is cleared here before the buttons
  // are asked again.
  window->setProc(0);
  window->getBackButton()->callCancel();
  window->getCloseButton()->onKeyBack();
  EXPECT_EQ(window->checkBackClose(), Base::Close) << "asks both, the close first";
  window->resetBackClose();
  window->getBackButton()->callCancel();
  EXPECT_EQ(window->checkBackClose(), Base::Back);
}

TEST_F(WindowBaseTest, BackKeyGoesToTheBackButtonNotTheClose) {
  bothButtons();
  pressBackKey();
  frame();
  EXPECT_EQ(window->getBackButton()->getProc(), Base::Back);
  EXPECT_NE(window->getCloseButton()->getProc(), Base::Close);
  EXPECT_EQ(window->update(), Base::Back);
}

// A pressed back button lets the key go: the close button below it in rank takes the next one.
TEST_F(WindowBaseTest, APressedBackButtonHandsTheKeyToTheClose) {
  bothButtons();
  pressBackKey();
  frame();
  ASSERT_EQ(window->getBackButton()->getProc(), Base::Back);
  // Clears the result only. The button stays disabled by its press, unlike after resetBackClose(),
  // so the second key press passes it by.
  window->getBackButton()->setProc(0);
  pressBackKey();
  frame();
  EXPECT_EQ(window->getBackButton()->getProc(), 0) << "disabled by its press";
  EXPECT_EQ(window->getCloseButton()->getProc(), Base::Close);
}

// An ignored button is greyed and takes no tap; once let go it answers again.
TEST_F(WindowBaseTest, AnIgnoredButtonIsGreyAndTakesNoTap) {
  bothButtons();
  window->setButtonIgnore(true);
  tovix2d::Node& node = Tovix2dEx::child(*window->getBackButton(), "node_return");
  EXPECT_EQ(node.getColor(), tovix2d::Color3B(130, 130, 130));
  // (60, 48) is the middle of the 120 x 96 node. World y runs up while the tap's y runs down from
  // the top of the 1334-high screen, so a point at world y 48 is tapped at 1286.
  const tovix2d::Vec2 at = node.convertToWorldSpace(tovix2d::Vec2(60, 48));
  tap(1, at.x, 1334 - at.y);
  frame();
  EXPECT_EQ(window->update(), 0);
  window->setButtonIgnore(false);
  EXPECT_EQ(node.getColor(), tovix2d::Color3B(255, 255, 255));
  tap(2, at.x, 1334 - at.y);
  frame();
  EXPECT_EQ(window->update(), Base::Back);
}

TEST_F(WindowBaseTest, BackKeyIsDroppedWhileAFingerIsDown) {
  bothButtons();
  tovix2d::Node* hold = tovix2d::Node::create();
  // Covers the whole 750 x 1334 screen, so the finger at (375, 667) is sure to land on a node that
  // listens.
  hold->setContentSize({750, 1334});
  scene->addChild(hold);
  Tovix2dEx::EventListenerTouchOneByOne::create(*hold, 0);
  std::intptr_t id = 1;
  float x = 375, y = 667;
  view->handleTouchesBegin(1, &id, &x, &y);
  frame();
  pressBackKey();
  frame();
  EXPECT_EQ(window->update(), 0);
  // Lifts the finger so that the touch does not stay down when the test ends.
  view->handleTouchesEnd(1, &id, &x, &y);
  frame();
}

TEST_F(WindowBaseTest, DisabledOrIgnoredButtonsLeaveTheKeyAlone) {
  window->setButtonIgnore(true);
  bothButtons();
  pressBackKey();
  frame();
  EXPECT_EQ(window->update(), 0) << "ignore set before the buttons were made";
  // Lifting the ignore before disabling the window keeps the two causes apart: the first key is
  // refused by the ignore alone, the second by enable(false) alone.
  window->setButtonIgnore(false);
  window->enable(false);
  pressBackKey();
  frame();
  EXPECT_EQ(window->update(), 0);
}

TEST_F(WindowBaseTest, BackButtonSitsRightOfTheClose) {
  window->setupCloseButton(false, true);
  window->addBackButton(true);
  const auto* close = window->getCloseButton();
  const auto* back = window->getBackButton();
  // Alone, each sits half its 120 x 96 root in: the close by its slide offset, the back by
  // its position.
  EXPECT_EQ(close->getOffset(), tovix2d::Vec2(60, 48));
  EXPECT_EQ(back->getPosition(), tovix2d::Vec2(60, 48));
  window->addBackButton(true);
  EXPECT_EQ(window->getBackButton(), back) << "made once";
  window->addBackButton();
  // Half of each width puts the two roots edge to edge. With both 120 wide the gap between centres
  // is 120, so the back button stands at x 180 beside a close at 60, and at y 96 / 2 = 48.
  EXPECT_FLOAT_EQ(back->getOffset().x - close->getOffset().x,
                  (close->getRootSize().width + back->getRootSize().width) / 2);
  EXPECT_FLOAT_EQ(back->getOffset().y, back->getRootSize().height / 2);
  EXPECT_EQ(back->getPosition(), tovix2d::Vec2(0, 0));
  window->setVisible(false);
  EXPECT_FALSE(close->isVisible());
  EXPECT_FALSE(back->isVisible());
  window->setVisible(true);
  EXPECT_TRUE(close->isVisible());
  EXPECT_TRUE(back->isVisible());
}

// A preset window comes back with live buttons: its close button is back at Start too.
TEST_F(WindowBaseTest, PresetResetsTheCloseButtonsPress) {
  window->setupCloseButton(false, true);
  // Stands in for a press on the button itself; preset() must clear it without a call to
  // resetBackClose().
  window->getCloseButton()->setCloseProc();
  EXPECT_EQ(window->update(), Base::Close);
  window->preset(false);
  EXPECT_EQ(window->update(), 0);
}

// The buttons slide with the window, and its slide is done only when theirs are.
TEST_F(WindowBaseTest, ButtonsSlideWithTheWindow) {
  // Replaces the fixture's scene with one whose root is plain node_root. It must be written before
  // addBackButton() loads it.
  write("2D/scene/common/kz_button_back.ccreator", buttonScene("kz_button_back", "node_root", "node_return"));
  window->addBackButton(true);
  window->getBackButton()->setOffset({7, 0});
  window->actionRoot(true);
  EXPECT_FALSE(window->getBackButton()->actionRootIsDone());
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_TRUE(window->actionRootIsDone());
  // The window's own slide has ended by now, so the false below can only come from the button.
  window->getBackButton()->actionRoot(true);
  EXPECT_FALSE(window->actionRootIsDone()) << "the back button still slides";
}

class ContentWindow : public Corvane::Menu::Window::WithCreatorHelper {
public:
  class Content : public Tovix2dEx::CreatorHelper {
  public:
    InitializationParameter initializationParameter() override { return "2D/scene/common/kz_button_back.ccreator"; }
  };
  // The content is in place before setup() runs. The new reference is taken before the temporary
  // one from createNode() is dropped at the end of the statement, so the node survives.
  ContentWindow() { m_content = tovix2d::RefPtr<Tovix2dEx::CreatorHelper>(Tovix2dEx::createNode<Content>().get()); }
  bool hasCloseButton() const override { return true; }
  void setupCallback() override { ++setups; }
  void enableCallback(bool enable) override { enables.push_back(enable); }
  int setups = 0;
  std::vector<bool> enables;
};

TEST_F(WindowBaseTest, ContentGoesUnderTheBlankRootWithAForcedClose) {
  tovix2d::RefPtr<ContentWindow> w = Tovix2dEx::createNode<ContentWindow>();
  w->setup();
  ASSERT_NE(w->getRootNode(), nullptr);
  EXPECT_EQ(w->getRootNode()->getChildrenCount(), 2u) << "the scene's own node and the content";
  EXPECT_NE(w->getCloseButton(), nullptr);
  EXPECT_EQ(w->setups, 1);
  w->enable(false);
  // A single false also shows that setup() made no enableCallback() call of its own.
  EXPECT_EQ(w->enables, std::vector<bool>{false});
  EXPECT_NE(Corvane::Menu::Blank::create()->getRootNode(), nullptr);
}

// A window that asks for its close button gets one though its scene names no place for it.
class PlainContentWindow : public ContentWindow {
public:
  InitializationParameter initializationParameter() override { return "2D/scene/common/kz_plain.ccreator"; }
};

TEST_F(WindowBaseTest, AWindowAskingForItsCloseGetsOneWithoutTheNamedNode) {
  // The only inner node is node_plain, so the close button can come only from hasCloseButton().
  // The file must exist before the window is created.
  write("2D/scene/common/kz_plain.ccreator", buttonScene("kz_plain", "node_root", "node_plain"));
  tovix2d::RefPtr<PlainContentWindow> w = Tovix2dEx::createNode<PlainContentWindow>();
  w->setup();
  EXPECT_NE(w->getCloseButton(), nullptr);
}

}  // namespace
