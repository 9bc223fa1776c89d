#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Corvane/Menu/LibraryListBase.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/WindowBase.h"
#include "GameData/LibraryParameterManager.h"
#include "MenuWidgetFixture.h"

// The library lists' screen: sample scenes, fonts and messages, tables written per test.
class LibraryListTest : public MenuWidgetTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-library-lists-", {"scenes", "fonts", "messages"}, &s_root));
  }
  void TearDown() override {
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

  tovix2d::RefPtr<Corvane::Menu::WindowBase> window;
};
