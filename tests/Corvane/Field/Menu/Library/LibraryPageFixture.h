/*
 * Shared base for the encyclopedia page tests: it writes small binary tables, has the game's own
 * readers load them, and drives pages through a menu manager. A test loads its tables first, then
 * pushes a page, advances it with run and reads labels, visibility and sprites from the node tree.
 * The loaded tables are global, so TearDown releases them after the manager has left the scene.
 */
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "../../../Menu/LibraryListFixture.h"
#include "App/StaticInstance.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/System/SceneRenderTree.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/EnmyKind.h"
#include "GameData/LibParam.h"
#include "GameData/Skill.h"
#include "Script/SynMsg.h"
#include "Tovix2dEx/Utility.h"
#include "romgen/EnmyKindTblWriter.h"
#include "romgen/MonsLibFlagsWriter.h"
#include "romgen/SkillTblWriter.h"
#include "sound/KitLog.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Sprite.h"

// The encyclopedia's detail pages over the sample scenes and messages; each test writes the
// tables it needs. Pages run in a menu manager on the HUD layer, under the message boxes.
class LibraryPageTest : public LibraryListTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(
        buildSampleData("corvane-library-pages-", {"scenes", "fonts", "messages", "textures", "sheets"}, &s_root));
  }
  void SetUp() override {
    LibraryListTest::SetUp();
    SynMsg_SetResident();
  }
  // The order matters: the message boxes are closed first and get 30 frames to finish while the
  // scene still runs, then the manager leaves the tree, and the tables go last.
  void TearDown() override {
    for (auto* box : notices()) box->close();
    frames(30);
    if (manager != nullptr) manager->removeFromParent();
    manager = nullptr;
    LibraryListTest::TearDown();
    Skill_ReleaseSkillTblData();
    EnmyKind_ReleaseEnmyKindTbl();
    LibParam::ReleaseLibFlags();
    SynMsg_ReleaseResident();
  }

  Corvane::Menu::Manager& hudManager() {
    manager = Corvane::Menu::Manager::create();
    StaticInstance::mSceneRenderTree->getHudLayer()->addChild(manager.get());
    return *manager;
  }
  // Pushes the page, lets its opening run and returns it.
  template <class T>
  T& push(const tovix2d::RefPtr<T>& page) {
    // The first push creates the manager, so a test need not call hudManager itself.
    if (manager == nullptr) hudManager();
    // Both effects are set to 0 before the push, so the five updates below are enough for a page
    // that keeps them. A page that puts its own effects in place needs more frames from the test.
    page->m_openEffect = 0;
    page->m_closeEffect = 0;
    manager->push(tovix2d::RefPtr<Corvane::Menu::Base>(page.get()));
    run(5);
    return *page;
  }
  void run(int n) {
    for (int i = 0; i < n; ++i) {
      // The manager is updated before the frame runs. Without a manager the loop still advances
      // the scene.
      if (manager != nullptr) manager->update();
      frame();
    }
  }

  std::vector<Corvane::Menu::Window::NoticeWindow*> notices() {
    std::vector<Corvane::Menu::Window::NoticeWindow*> out;
    Tovix2dEx::foreachChild<Corvane::Menu::Window::NoticeWindow>(*scene, [&](Corvane::Menu::Window::NoticeWindow& w) {
      if (w.isVisible()) out.push_back(&w);
      // False keeps the walk going, so several open boxes can be collected.
      return false;
    });
    return out;
  }
  static std::string boxTitle(Corvane::Menu::Window::NoticeWindow& box) {
    return Tovix2dEx::child<tovix2d::Label>(box, "lab_index").getString();
  }
  static std::string boxText(Corvane::Menu::Window::NoticeWindow& box) {
    return Tovix2dEx::child<tovix2d::Label>(box, "lab_text").getString();
  }

  static std::string text(tovix2d::Node& from, const std::string& name) {
    return Tovix2dEx::child<tovix2d::Label>(from, name).getString();
  }
  static bool shown(tovix2d::Node& from, const std::string& name) { return Tovix2dEx::child(from, name).isVisible(); }
  static std::string msg(unsigned char g, unsigned char f, unsigned short n) { return Corvane::Ui::Utils::message(g, f, n); }

  // Counts the page-feed starts in the whole sound log, so a single page turn shows as the
  // difference between two calls.
  static int pageFeeds() {
    const std::vector<uint32_t> ids = soundkit::startedIds();
    return static_cast<int>(std::count(ids.begin(), ids.end(), Corvane::Menu::Se::getSeId(Corvane::Menu::Se::PageFeed)));
  }

  // Kinds of rank 1 with the given family and library number.
  static romgen::EnmyKindRow kind(unsigned family, unsigned libraryNo = 1) {
    // A library number of 0 keeps a kind out of the encyclopedia; the default of 1 lists it.
    romgen::EnmyKindRow r;
    r.rank = 1;
    r.family = family;
    r.libraryNo = libraryNo;
    return r;
  }
  // The old table is released and the new file written before the read. A failed ASSERT returns
  // from this function alone, so callers add ASSERT_NO_FATAL_FAILURE to stop the test too.
  static void loadKinds(const std::map<int, romgen::EnmyKindRow>& rows) {
    EnmyKind_ReleaseEnmyKindTbl();
    romgen::EnmyKindTblWriter w;
    for (const auto& [k, row] : rows) w.set(k, row);
    writeParam("EnmyKindTbl.bin", w.bytes());
    ASSERT_EQ(EnmyKind_ReadEnmyKindTbl(), 1);
  }
  // Writes an empty spoiler list, so no kind counts as a spoiler after this. Flags that are
  // already loaded must be released by the caller first.
  static void loadDelivery(const std::vector<unsigned>& kinds) {
    writeParam("MonsLibFlags.bin", romgen::MonsLibFlagsWriter::bytes({}, kinds));
    ASSERT_TRUE(LibParam::ReadLibFlags());
  }
  static void loadSkills(const std::map<int, romgen::SkillRow>& rows, int count) {
    Skill_ReleaseSkillTblData();
    romgen::SkillTblWriter w(count);
    for (const auto& [s, row] : rows) w.set(s, row);
    writeParam("SkillTbl.bin", w.bytes());
    ASSERT_TRUE(Skill_ReadSkillTblData());
  }

  // The family icon a sprite shows, "" without a picture.
  static std::string picture(tovix2d::Node& from, const std::string& name) {
    auto& s = Tovix2dEx::child<tovix2d::Sprite>(from, name);
    return s.getTexture() != nullptr ? s.getTexture()->getPath() : "";
  }

  // Searches depth first, starting with the node itself, and returns the first match or null when
  // the subtree holds none.
  template <class T>
  static T* findNode(tovix2d::Node& node) {
    if (auto* t = dynamic_cast<T*>(&node)) return t;
    for (tovix2d::Node* child : node.getChildren()) {
      if (T* t = findNode<T>(*child)) return t;
    }
    return nullptr;
  }
  // The window a page shows now.
  static tovix2d::Node* pageWindow(tovix2d::Node& page) {
    // The first child counts as the current window; an empty node_win gives null.
    const auto& children = Tovix2dEx::child(page, "node_win").getChildren();
    return children.empty() ? nullptr : children.front();
  }

  // Null until the first push or hudManager call, which run and TearDown both check for.
  tovix2d::RefPtr<Corvane::Menu::Manager> manager;
};
