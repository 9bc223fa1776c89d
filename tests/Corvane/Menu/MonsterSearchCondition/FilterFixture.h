/*
 * Sets up small skill and trait tables plus save records, so that tests of the filter windows run
 * against lists whose contents and order are known in advance. SetUp writes each table file before
 * loading it and marks the found entries last. A test either puts a page straight on the scene or
 * pushes windows onto the manager from hudManager, which run, top and TearDown then share. The
 * static helpers read and drive the rows of a list.
 */
#pragma once

#include <ostream>
#include <vector>

#include "../LibraryListFixture.h"
#include "App/StaticInstance.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/List/Item/Panel.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/MonsterSearchCondition/Result.h"
#include "Corvane/Menu/Panel/Basic.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Tovix2dEx/Utility.h"
#include "Corvane/System/SceneRenderTree.h"
#include "GameData/Skill.h"
#include "GameData/SynGameLibrary.h"
#include "Script/SynMsg.h"
#include "romgen/SkillLibTblWriter.h"
#include "romgen/SkillTblWriter.h"
#include "romgen/TraitLibTblWriter.h"

using Corvane::Menu::MonsterSearchCondition::Result;

namespace Corvane {
namespace Menu {
namespace MonsterSearchCondition {
// Both operators sit in the namespace of Result so that argument-dependent lookup finds them from
// inside gtest and from the comparison of std::array.
inline bool operator==(const Result& a, const Result& b) { return a.kind == b.kind && a.id == b.id; }
inline std::ostream& operator<<(std::ostream& o, const Result& r) { return o << "{" << r.kind << ", " << r.id << "}"; }
}  // namespace MonsterSearchCondition
}  // namespace Menu
}  // namespace Corvane

// The filter windows over skills 1-4 (1 and 3 found; 1 and 4 of category 1, 3 of category 2)
// and traits 40 (found, category 1) and 41 (found, category 3). The second sort key runs
// against the first.
class FilterWindowTest : public LibraryListTest {
protected:
  void SetUp() override {
    LibraryListTest::SetUp();
    writeParam("SkillTbl.bin", romgen::SkillTblWriter(5).bytes());
    ASSERT_TRUE(Skill_ReadSkillTblData());
    std::vector<romgen::SkillLibRow> skills(5);
    const unsigned categories[] = {0, 1, 0, 2, 1};
    // Skill 1 gets second key 40 and skill 4 gets 10, so sorting by that key reverses the order by
    // id.
    for (unsigned id = 1; id <= 4; ++id) skills[id] = {id, 10 * (5 - id), categories[id], 0, 0, 0};
    writeParam("SkillLibTbl.bin", romgen::SkillLibTblWriter::bytes(skills));
    ASSERT_TRUE(libraryTables().LoadSkillParameter());
    // The rows other than 40 and 41 keep their defaults; tests use 42 as a trait that is not
    // found.
    std::vector<romgen::TraitLibRow> traits(50);
    traits[40] = {1, 20, 1, 0, 0, 0};
    traits[41] = {2, 10, 3, 0, 0, 0};
    writeParam("TraitLibTbl.bin", romgen::TraitLibTblWriter::bytes(traits));
    ASSERT_TRUE(libraryTables().LoadFeatureParameter());
    SynGame_SetSkillFoundRecord(1);
    SynGame_SetSkillFoundRecord(3);
    SynGame_SetSkillFoundRecord(4);
    SynGame_SetFeatFoundRecord(40);
    SynGame_SetFeatFoundRecord(41);
  }
  void TearDown() override {
    // Still null in a test that never called hudManager.
    if (manager != nullptr) manager->removeFromParent();
    manager = nullptr;
    LibraryListTest::TearDown();
    Skill_ReleaseSkillTblData();
  }

  // The menu manager where the game keeps it: on the HUD layer, under the message boxes.
  Corvane::Menu::Manager& hudManager() {
    manager = Corvane::Menu::Manager::create();
    StaticInstance::mSceneRenderTree->getHudLayer()->addChild(manager.get());
    return *manager;
  }

  // Frames of the manager and the screen.
  void run(int n) {
    for (int i = 0; i < n; ++i) {
      if (manager != nullptr) manager->update();
      frame();
    }
  }
  // Needs an earlier hudManager call, since manager is not checked for null here as it is in run.
  Corvane::Menu::Base* top() const { return manager->getMenu(manager->getMenuCount() - 1); }
  // The message boxes open now.
  std::vector<Corvane::Menu::Window::NoticeWindow*> notices() {
    std::vector<Corvane::Menu::Window::NoticeWindow*> out;
    Tovix2dEx::foreachChild<Corvane::Menu::Window::NoticeWindow>(*scene, [&](Corvane::Menu::Window::NoticeWindow& w) {
      if (w.isVisible()) out.push_back(&w);
      return false;
    });
    return out;
  }
  template <class T>
  static T* findNode(tovix2d::Node& node) {
    // The node itself is tested before its children, depth first; null means that nothing in the
    // subtree is a T.
    if (auto* t = dynamic_cast<T*>(&node)) return t;
    for (tovix2d::Node* child : node.getChildren()) {
      if (T* t = findNode<T>(*child)) return t;
    }
    return nullptr;
  }

  // A disabled row is drawn grey.
  static bool greyed(const Corvane::Menu::List::Item::Basic& item) {
    // The reference cast throws for an item that is not a Panel. Any colour but pure white counts
    // as grey.
    const auto& panel = dynamic_cast<const Corvane::Menu::List::Item::Panel&>(item);
    return !(panel.getPanel()->getRoot()->getColor() == tovix2d::Color3B(255, 255, 255));
  }
  static std::vector<bool> greyedRows(const Corvane::Menu::List::Basic& list) {
    std::vector<bool> out;
    for (const auto& item : list.getItems()) out.push_back(greyed(*item));
    return out;
  }
  static void decideRow(Corvane::Menu::List::Basic& list, uint32_t index) {
    // decide takes no row, so the selection has to be made first.
    list.select(index, true);
    list.decide();
  }

  tovix2d::RefPtr<Corvane::Menu::Manager> manager;
};
