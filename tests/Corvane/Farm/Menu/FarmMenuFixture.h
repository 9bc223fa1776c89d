/*
 * Gives the farm menu tests a running menu manager, access to the message boxes and a writer for
 * favourite records. The manager hangs in the global scene tree, while the boxes are looked up in
 * the scene itself. Tests push menus, let time pass with run, and read or answer the last open box
 * with lastText and press.
 */
#pragma once

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "App/StaticInstance.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/System/SceneRenderTree.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameParty.h"
#include "MonsterPlateFixture.h"
#include "Script/SynMsg.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

// The farm's menus on a headless menu manager, under the front layer of the message boxes as in
// the game, with the boxes they open.
class FarmMenuTest : public MonsterPlateTest {
protected:
  using NoticeWindow = Corvane::Menu::Window::NoticeWindow;

  // The base comes first because the scene must exist; the resident messages are loaded before the
  // manager and any menu that shows text.
  void SetUp() override {
    MonsterPlateTest::SetUp();
    SynMsg_SetResident();
    manager = Corvane::Menu::Manager::create();
    StaticInstance::mSceneRenderTree->attach(Corvane::System::SceneRenderTree::eLAYER_2D, manager.get());
  }
  // Takes things down in reverse: boxes, menus, manager, messages, and the scene last.
  void TearDown() override {
    for (NoticeWindow* w : notices()) w->removeFromParent();
    manager->popAll();
    manager->removeFromParent();
    manager = nullptr;
    SynMsg_ReleaseResident();
    MonsterPlateTest::TearDown();
  }

  void run(int n) {
    for (int i = 0; i < n; ++i) {
      frame();
      manager->update();
    }
  }
  // Hidden boxes are left out, so a box covered by another menu does not count. Returning false
  // keeps the search going through all children.
  std::vector<NoticeWindow*> notices() {
    std::vector<NoticeWindow*> out;
    Tovix2dEx::foreachChild<NoticeWindow>(*scene, [&](NoticeWindow& w) {
      if (w.isVisible()) out.push_back(&w);
      return false;
    });
    return out;
  }
  // The last box found is taken as the topmost; an empty string means no box is open.
  std::string lastText() {
    std::vector<NoticeWindow*> open = notices();
    return open.empty() ? "" : Tovix2dEx::child<tovix2d::Label>(*open.back(), "lab_text").getString();
  }
  void press(const char* button) {
    std::vector<NoticeWindow*> open = notices();
    ASSERT_FALSE(open.empty()) << button;
    tapNode(Tovix2dEx::child(*open.back(), "node_button_set", button));
    // Gives the box time to close and the menu behind it time to react.
    run(30);
  }

  tovix2d::RefPtr<Corvane::Menu::Manager> manager;
};

// Writes favourite team record index: its name (none when empty) and its members' uids.
inline void setFavoriteRecord(int index, const char16_t* name, std::initializer_list<uint32_t> uids) {
  PARTYSET_RECORD& r = *SynGame_GetPartySetRecord(static_cast<unsigned char>(index));
  // Cleared first, so places without a uid hold 0 and a shorter name leaves nothing of an old one.
  std::memset(&r, 0, sizeof(r));
  if (name[0] != 0) {
    const std::vector<unsigned char> mes = Corvane::Ui::Utils::utf16toMes(name);
    // The copy is cut at the size of the name field, whatever length the text has.
    std::memcpy(r.name, mes.data(), std::min(mes.size(), sizeof(r.name)));
  }
  int k = 0;
  // The uids go in from place 0 without gaps; the caller gives at most the four that a record
  // holds.
  for (uint32_t uid : uids) r.party[k++] = uid;
}
