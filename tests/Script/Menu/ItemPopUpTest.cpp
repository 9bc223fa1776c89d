// The event item pop-up over a running scene: fade in, clips, hold, fade out, pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "../../SampleData.h"
#include "../../SoundKit.h"
#include "Corvane/Sound/System.h"
#include "Script/Menu/ItemPopUp.h"
#include "Tovix2dEx/Utility.h"
#include "romgen/PngWriter.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/2d/SpriteFrameCache.h"
#include "tovix2d/tovix2d.h"

namespace {

using Corvane::Script::Menu::ItemPopUp;

// The node at the end of a path of names below node; none when a step finds nothing.
template <class T = tovix2d::Node>
T* find(tovix2d::Node* node, std::initializer_list<const char*> path) {
  // A step that finds nothing turns node into null, and the remaining steps keep it null instead
  // of searching further. The cast after the loop also gives null when the last node is not of
  // type T.
  for (const char* name : path) node = node != nullptr ? Tovix2dEx::findChild<tovix2d::Node>(*node, name) : nullptr;
  return dynamic_cast<T*>(node);
}

// A complete director with a view and a running scene is built for each test and destroyed after
// it, so no node, texture or cached frame passes from one test to the next.
class ItemPopUpTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-popup-", {"scenes"}, &root));
    // Small 8 by 8 pictures are written under the names the pop-up asks for. The tests compare
    // only the path of the loaded texture, so the content does not matter.
    for (const char* picture : {"itm_13.png", "itm_14.png", "itm_02.png", "itm_08.png", "itm_20.png",
                                "icon_item_stone_bule.png", "itm_41.png"}) {
      std::ofstream out(root / picture, std::ios::binary);
      const std::vector<unsigned char> png = romgen::writePng(8, 8);
      out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    tovix2d::FileUtils::getInstance()->setRootFolder(root.string());
    director = tovix2d::Director::getInstance();
    // With a fixed step, one pass of the main loop counts as 1/30 s whatever the real time. That
    // lets the tests count in frames: 30 frames are one second and 0.4 s are 12 frames.
    director->setAnimationInterval(1.0f / 30.0f);
    director->setFixedStep(true);
    view = tovix2d::GLView::createWithRect("test", tovix2d::Rect(0, 0, 750, 1334));
    director->setOpenGLView(view);
    scene = tovix2d::Scene::create();
    director->runWithScene(scene);
    // One pass is run so that the scene is in place before a test opens a pop-up in it.
    director->mainLoop();
  }
  void TearDown() override {
    // The director goes first, as its scene uses the other singletons. The data folder is removed
    // last, when nothing reads from it any more.
    tovix2d::Director::destroyInstance();
    tovix2d::SpriteFrameCache::destroyInstance();
    tovix2d::FileUtils::getInstance()->setRootFolder(".");
    tovix2d::FileUtils::destroyInstance();
    std::filesystem::remove_all(root);
  }
  std::filesystem::path root;
  tovix2d::Director* director = nullptr;
  tovix2d::GLView* view = nullptr;
  tovix2d::Scene* scene = nullptr;
};

TEST_F(ItemPopUpTest, FadesInForASecondHoldsAndFadesOutInTwoThirds) {
  std::unique_ptr<ItemPopUp> popup = ItemPopUp::create();
  const int ids[] = {4, 0};
  popup->open(ids, 2, scene);
  ASSERT_TRUE(popup->isOpen());
  ASSERT_NO_FATAL_FAILURE(soundkit::SampleSound::use());
  Corvane::Sound::System::getInstance().init(Corvane::Sound::System::kUserSoundSet);
  soundkit::freshSoundPlayer();
  // The arguments are frames of fade-in, fade-out and hold, in that order, so the hold of 90 comes
  // last in the call although it runs before the fade-out of 20.
  popup->start(30, 20, 90);
  int frames = 0;
  // These markers keep the first frame at which something was seen. A value still at -1 means it
  // never happened and fails the lower bounds below.
  int faded = -1;
  int jingle = -1;
  // The reference keeps the window alive after the pop-up has taken it out of the scene, so its
  // parent and opacity can still be read.
  tovix2d::RefPtr<tovix2d::Node> window = scene->getChildren().back();
  // Behind what the scene holds already, and clear until it fades in.
  EXPECT_EQ(window->getLocalZOrder(), -1);
  tovix2d::Node* tree = find(window.get(), {"CreatorHelper NodeTree"});
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->getOpacity(), 0);
  int opaque = -1;
  int lastOpacity = -1;
  // update() returns 1 while the pop-up runs. The limit of 1000 frames ends the loop if it never
  // finishes.
  while (popup->update() == 1 && frames < 1000) {
    director->mainLoop();
    ++frames;
    if (opaque < 0 && tree->getOpacity() == 255) opaque = frames;
    lastOpacity = tree->getOpacity();
    tovix2d::Node* place = find(window.get(), {"node_win2", "node_icon1"});
    // The icon place becomes visible only after the fade-in, so this marks the start of the clips.
    if (faded < 0 && place != nullptr && place->isVisible()) {
      faded = frames;
    }
    Main::SoundPlayer()->update();
    const std::vector<uint32_t> ids = soundkit::startedIds();
    if (jingle < 0 && std::find(ids.begin(), ids.end(), 0x100002Cu) != ids.end()) jingle = frames;
  }
  // TearDown does not touch the sound player or the sound set, so both are put away here.
  Main::SetSoundPlayer(nullptr);
  Corvane::Sound::System::getInstance().removeData(Corvane::Sound::System::kUserSoundSet);
  // The jingle plays once the clips of the pictures (0.4 s) have ended, before the hold.
  EXPECT_GE(jingle, faded + 12);
  EXPECT_LE(jingle, faded + 16);
  EXPECT_FALSE(popup->isOpen());
  EXPECT_EQ(window->getParent(), nullptr) << "the closed window leaves the scene";
  EXPECT_EQ(lastOpacity, 0) << "faded out whole before it goes";
  EXPECT_GE(opaque, 29);
  EXPECT_LE(opaque, 31);
  // The pictures show once the fade-in of 30 frames has run.
  EXPECT_GE(faded, 30);
  EXPECT_LE(faded, 33);
  // Fade in, clips of 0.4 s, 90 frames of hold, 20 frames of fade out.
  EXPECT_GE(frames, 30 + 12 + 90 + 20);
  EXPECT_LE(frames, 30 + 12 + 90 + 20 + 10);
}

// One item shows in the middle place of the three-place window; three fill its places in order.
TEST_F(ItemPopUpTest, OneAndThreeItemsShowTheirListsPicturesInTheThreePlaceWindow) {
  // The number of items chooses the list an id is looked up in, so the same id can mean different
  // pictures: id 0 gives itm_02.png when alone and itm_08.png among three, while the test with two
  // items expects itm_14.png for it.
  struct Case {
    std::vector<int> ids;
    std::vector<std::pair<const char*, const char*>> shown;  // icon place, picture
  } cases[] = {
      {{0}, {{"node_icon2", "itm_02.png"}}},
      {{38}, {{"node_icon2", "icon_item_stone_bule.png"}}},
      {{39}, {{"node_icon2", "itm_41.png"}}},
      {{2, 0, 1}, {{"node_icon1", "itm_20.png"}, {"node_icon2", "itm_08.png"}, {"node_icon3", "itm_13.png"}}},
  };
  for (const Case& c : cases) {
    std::unique_ptr<ItemPopUp> popup = ItemPopUp::create();
    // open() alone sets the pictures. start() is not called, so nothing has to be animated before
    // the sprites are checked.
    popup->open(c.ids.data(), static_cast<int>(c.ids.size()), scene);
    // The window is the child added last, and it is fetched before a pass of the main loop could
    // reorder the children.
    tovix2d::Node* window = scene->getChildren().back();
    ASSERT_NE(find(window, {"node_win2"}), nullptr);
    // Both windows are part of the same scene tree, so the one for two items must be hidden when
    // one or three are shown.
    EXPECT_FALSE(find(window, {"node_win2"})->isVisible()) << c.ids.size();
    for (const auto& [place, picture] : c.shown) {
      auto* sprite = find<tovix2d::Sprite>(window, {"node_win3", place, "spr_itm"});
      ASSERT_NE(sprite, nullptr) << place;
      ASSERT_NE(sprite->getTexture(), nullptr) << place;
      // The texture path is longer than the bare file name, so the picture is searched for within
      // it.
      EXPECT_NE(sprite->getTexture()->getPath().find(picture), std::string::npos)
          << place << " shows " << sprite->getTexture()->getPath();
    }
  }
}

TEST_F(ItemPopUpTest, TwoItemsShowTheirPicturesInTheTwoPlaceWindow) {
  std::unique_ptr<ItemPopUp> popup = ItemPopUp::create();
  const int ids[] = {4, 0};
  popup->open(ids, 2, scene);
  tovix2d::Node* window = scene->getChildren().back();
  auto* first = find<tovix2d::Sprite>(window, {"node_win2", "node_icon1", "spr_itm"});
  auto* second = find<tovix2d::Sprite>(window, {"node_win2", "node_icon2", "spr_itm"});
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(first->getTexture(), nullptr);
  ASSERT_NE(second->getTexture(), nullptr);
  // With two items, id 4 gives itm_13.png and id 0 gives itm_14.png, in the order of the ids
  // passed.
  EXPECT_NE(first->getTexture()->getPath().find("itm_13.png"), std::string::npos);
  EXPECT_NE(second->getTexture()->getPath().find("itm_14.png"), std::string::npos);
  ASSERT_NE(find(window, {"node_win3"}), nullptr);
  EXPECT_FALSE(find(window, {"node_win3"})->isVisible());
  // Ids beyond their list show nothing and break nothing.
  const int far[] = {99, 99, 99};
  // The pop-up is still open from the call above, so this also covers opening it a second time
  // without a close.
  popup->open(far, 3, scene);
  EXPECT_TRUE(popup->isOpen());
}

}  // namespace
