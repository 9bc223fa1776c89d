#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Corvane/Field/Menu/Door/Detail/MenuFixedTime.h"
#include "Corvane/Field/Menu/Door/Door.h"
#include "Corvane/Menu/List/Basic.h"
#include "GameData/KeyRecords.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
class WindowBase;
namespace Button {
class Basic;
}
}  // namespace Menu
namespace Field {
namespace Menu {
namespace Door {
class KeyList;
namespace Detail {
class PageControl;
}
}  // namespace Door
}  // namespace Menu
}  // namespace Field
namespace KeyShop {

// What the sell and restore screens share on their one scene: the key list, the selected key's
// pages, the gold, the decision and sort buttons and the note of an empty list. The screen
// owns it and gives it the steps that differ.
class KeyListScreen {
public:
  struct Setup {
    Field::Menu::Door::eCreateType listType = Field::Menu::Door::kCreateAll;
    bool sell = false;
    std::function<void()> onDecideButton;
    // A tap on the selected row.
    std::function<void()> onRowDecide;
    // A row became selected, after its pages are shown.
    std::function<void(const KEY_INFO&)> onSelectKey;
  };

  explicit KeyListScreen(Corvane::Menu::WindowBase& window);
  ~KeyListScreen();
  KeyListScreen(const KeyListScreen&) = delete;
  KeyListScreen& operator=(const KeyListScreen&) = delete;

  // The screen's initializeCallback; freezes the menu clock until the screen goes.
  void build(Setup setup);
  void onSortButton();
  // The decision button's check: false, with the refusal sound, while no row is selected.
  bool checkSelection() const;
  // Pages hidden, decision button greyed.
  void hideDetail();
  void refreshGold();
  void refreshNote();
  // On back or close: the list and the buttons take no more touches.
  void pause(bool withSortButton);

  Corvane::Menu::Window::NoticeWindow& openBox(std::vector<Corvane::Menu::Window::NoticeWindow::eButton> buttons,
                                               const std::string& text);

  Field::Menu::Door::KeyList* list() const { return m_list.get(); }
  Field::Menu::Door::Detail::PageControl* pages() const { return m_pages.get(); }
  Corvane::Menu::Button::Basic* decisionButton() const { return m_decision.get(); }

private:
  void onSelect(const Corvane::Menu::List::SelectCallbackInfo& info);

  Corvane::Menu::WindowBase& m_window;
  Setup m_setup;
  std::shared_ptr<Corvane::Menu::Button::Basic> m_decision;
  std::shared_ptr<Corvane::Menu::Button::Basic> m_sort;
  std::shared_ptr<Field::Menu::Door::KeyList> m_list;
  tovix2d::RefPtr<Field::Menu::Door::Detail::PageControl> m_pages;
  int m_sortFlag = 0;
  std::unique_ptr<MenuFixedTime::Freeze> m_freeze;
  std::vector<tovix2d::RefPtr<Corvane::Menu::Window::NoticeWindow>> m_boxes;
};

// The key's name, with its level text for a custom key, as the boxes show it in macro 0.
std::u16string keyNameWithLevel(const KEY_INFO& key, bool levelOfAnyKey);

}  // namespace KeyShop
}  // namespace Corvane
