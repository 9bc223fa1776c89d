#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Corvane/Menu/Choice/Item/LibraryTwoTap.h"
#include "Corvane/Menu/LibraryListBase.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/WindowBase.h"
#include "GameData/LibraryParameterManager.h"
#include "MenuWidgetFixture.h"
#include "Script/SynMsg.h"
#include "Tovix2dEx/creator/CreatorReader.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/2d/SpriteFrameCache.h"

// The library lists' screen: sample scenes, fonts and messages, tables written per test.
class LibraryListTest : public MenuWidgetTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-library-lists-", {"scenes", "fonts", "messages"}, &s_root));
  }
  // The sample texts, so that a row or a plate showing the wrong message differs from the right one.
  void SetUp() override {
    MenuWidgetTest::SetUp();
    SynMsg_SetResident();
  }
  void TearDown() override {
    SynMsg_ReleaseResident();
    for (const std::string& name : registeredFrames) tovix2d::SpriteFrameCache::getInstance()->removeSpriteFrameByName(name);
    if (window != nullptr) window->removeFromParent();
    window = nullptr;
    DestroyLibParamMgr();
    MenuWidgetTest::TearDown();
  }

  static void writeParam(const std::string& name, const std::vector<unsigned char>& bytes) {
    std::filesystem::create_directories(s_root / "Param");
    std::ofstream out(s_root / "Param" / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
  }
  static LibraryParameterManager& libraryTables() {
    LibraryParameterManager* m = GetLibParamMgr();
    return m != nullptr ? *m : *CreateLibParamMgr();
  }

  static Corvane::Menu::LibraryListBase* findList(tovix2d::Node& node) {
    if (auto* list = dynamic_cast<Corvane::Menu::LibraryListBase*>(&node)) return list;
    for (tovix2d::Node* child : node.getChildren()) {
      if (auto* list = findList(*child)) return list;
    }
    return nullptr;
  }

  // Sets the window up on the scene and returns its list.
  Corvane::Menu::LibraryListBase& show(Corvane::Menu::WindowBase& w) {
    scene->addChild(&w);
    w.setup();
    w.enable(true);
    frame();
    Corvane::Menu::LibraryListBase* list = findList(w);
    if (list == nullptr) throw std::runtime_error("no library list");
    return *list;
  }

  // A frame of its own for an icon name, so that a row's picture can be read back.
  void registerFrame(const std::string& name) {
    const std::string key = creator::CreatorReader::frameFileName(name);
    tovix2d::RefPtr<tovix2d::SpriteFrame> frame(tovix2d::SpriteFrame::create(name, tovix2d::Rect(0, 0, 4, 4)));
    tovix2d::SpriteFrameCache::getInstance()->addSpriteFrame(frame.get(), key);
    registeredFrames.push_back(key);
  }

  // What the row of an id shows.
  struct Shown {
    std::string text;  // the label beside the picture
    std::string icon;  // the picture's frame, "-" without one
    bool iconVisible;
    bool greyed;
  };
  static Shown rowOf(Corvane::Menu::LibraryListBase& list, int id) {
    using Row = Corvane::Menu::Choice::Item::LibraryTwoTap;
    for (int i = 0; i < static_cast<int>(list.ids().size()); ++i) {
      if (list.ids()[static_cast<size_t>(i)] != id) continue;
      auto& row = dynamic_cast<Row&>(*list.getListItem(i));
      auto* icon = dynamic_cast<tovix2d::Sprite*>(row.getNode(Row::Icon01));
      const auto* label = dynamic_cast<tovix2d::Label*>(row.getNode(Row::TitleRightOfIcon));
      return {label != nullptr && label->isVisible() ? label->getString() : "",
              icon != nullptr && icon->getSpriteFrame() != nullptr ? icon->getSpriteFrame()->getTextureFilename() : "-",
              row.isVisible(Row::Icon01),
              !(row.getPanel()->getRoot()->getColor() == tovix2d::Color3B(255, 255, 255))};
    }
    throw std::runtime_error("no row of id " + std::to_string(id));
  }

  tovix2d::RefPtr<Corvane::Menu::WindowBase> window;
  std::vector<std::string> registeredFrames;
};
