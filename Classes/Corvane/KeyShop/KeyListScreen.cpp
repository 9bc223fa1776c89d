/*
 * Drives the key list scene for two uses, selling and not selling, which differ in texts, page
 * options and the callbacks handed to build. Selecting a row looks the key up by its uid, fills
 * and shows the detail pages, lights the decision button and then tells the owner. Cancelling or
 * changing the order hides the pages and greys the button again. Notice boxes opened here are
 * remembered, so that the destructor can detach their callbacks.
 */
#include "Corvane/KeyShop/KeyListScreen.h"

#include "Base/Exception.h"
#include "Corvane/Field/Menu/Door/Detail/PageControl.h"
#include "Corvane/Field/Menu/Door/KeyList.h"
#include "Corvane/Menu/Button/Basic.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/WindowBase.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/KeyName.h"
#include "GameData/KeyRule.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameKey.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Scene.h"
#include "tovix2d/2d/Sprite.h"

namespace Corvane {
namespace KeyShop {

namespace {

using Corvane::Menu::Window::NoticeWindow;
using Field::Menu::Door::KeyList;
using Field::Menu::Door::Detail::PageControl;

constexpr float kDetailHeight = 450.0f;
const char* const kSortNames[2] = {"ランク順", "入手順"};

}  // namespace

// Custom keys get their level added in either case; levelOfAnyKey adds it for the other types too.
// Both buffers start zeroed and are read up to the first zero.
std::u16string keyNameWithLevel(const KEY_INFO& key, bool levelOfAnyKey) {
  std::vector<char16_t> name(Key::kKeyTextUnits, 0);
  Key::MakeKeyName(&key, name.data(), false);
  std::u16string text(name.data());
  if (levelOfAnyKey || key.type == Key::kCustom) {
    std::vector<char16_t> level(Key::kKeyTextUnits, 0);
    Key::MakeKeyLevelString(level.data(), &key, 0);
    text += level.data();
  }
  return text;
}

KeyListScreen::KeyListScreen(Corvane::Menu::WindowBase& window) : m_window(window) {}

KeyListScreen::~KeyListScreen() {
  // A box still open must not call back into a screen that has gone.
  for (const tovix2d::RefPtr<NoticeWindow>& box : m_boxes) {
    box->setCallback({});
    box->setCallbackClose({});
  }
  // The pages were added to the window's own frame node, so they are taken out of it here and not
  // merely released along with m_pages.
  if (m_pages) m_pages->removeFromParent();
}

void KeyListScreen::build(Setup setup) {
  // Stored first, because the steps below and the callbacks they register read m_setup.
  m_setup = std::move(setup);
  tovix2d::Node& tree = m_window.nodeTree();
  if (m_setup.sell) {
    Tovix2dEx::child<tovix2d::Label>(tree, "spr_win_left", "lab_index").setString("カギを売る");
  }
  refreshGold();

  m_decision = Corvane::Menu::Button::Basic::create();
  m_decision->setup(&Tovix2dEx::child(tree, "node_btn_decision"), 0, [this](const Corvane::Menu::Button::CallbackInfo&) {
    // The owner's steps are optional; one left empty makes the press do nothing.
    if (m_setup.onDecideButton) m_setup.onDecideButton();
  });
  if (m_setup.sell) {
    Ui::Utils::changeSprite(Tovix2dEx::child<tovix2d::Sprite>(tree, "node_btn_decision", "spr_txt"), "btn_txt_sald.png");
  }
  // Only the look: the tap function checks the selection and the gold itself.
  m_decision->expressEnable(false);

  m_sort = Corvane::Menu::Button::Basic::create();
  m_sort->setup(&Tovix2dEx::child(tree, "node_btn_sort"), 0,
                [this](const Corvane::Menu::Button::CallbackInfo&) { onSortButton(); });
  m_sortFlag = 0;
  Ui::Utils::changeSprite(Tovix2dEx::child<tovix2d::Sprite>(tree, "node_mini_plate", "spr_text"),
                          "btn_txt_matome_key_level.png");

  m_list = KeyList::create(&Tovix2dEx::child(tree, "node_list_view"), m_setup.listType, [this] {
    if (m_setup.onRowDecide) m_setup.onRowDecide();
  }, true);
  VOP_THROW_IF(!m_list, "the key shop's key list");
  // onSelect uses m_pages, which is created further down, so no row may be selected before build
  // has got that far.
  m_list->setCallbackOnSelect([this](const Corvane::Menu::List::SelectCallbackInfo& info) { onSelect(info); });
  m_list->setCallbackOnCancel([this] { hideDetail(); });

  if (m_setup.sell) {
    Tovix2dEx::child<tovix2d::Label>(tree, "node_win_keylist", "lab_txt_none").setString("売れるカギが　ありません。");
  }
  // Needs the list, whose key count decides whether the note shows.
  refreshNote();

  tovix2d::Node& frame = Tovix2dEx::child(tree, "node_win_detail");
  frame.setContentSize(tovix2d::Size(frame.getContentSize().width, kDetailHeight));
  m_pages = PageControl::create(frame, PageControl::Paged, !m_setup.sell, m_setup.sell, false);
  frame.addChild(m_pages.get());
  if (dynamic_cast<tovix2d::Scene*>(&frame) == nullptr) Tovix2dEx::adjustPosition(*m_pages);
  m_pages->setVisible(false);

  m_freeze = std::make_unique<MenuFixedTime::Freeze>();
}

void KeyListScreen::onSelect(const Corvane::Menu::List::SelectCallbackInfo& info) {
  // A deselection, a row past the last key or a uid without a key record leaves the pages and the
  // button as they were.
  if (!info.isSelect || info.index >= m_list->getKeyNum()) return;
  const KEY_INFO* key = SynGame_GetKeyInfo(m_list->getKeyUid(info.index));
  if (key == nullptr) return;
  m_pages->setupKeyInfo(key, false);
  m_pages->setVisible(true);
  m_decision->expressEnable(true);
  if (m_setup.onSelectKey) m_setup.onSelectKey(*key);
}

void KeyListScreen::onSortButton() {
  Corvane::Menu::Se::playDecide();
  m_list->changeSortMode();
  // Has to flip together with the list's own mode, since the label is chosen from this flag alone.
  // The first press takes it from 0 to 1 and shows the second name.
  m_sortFlag ^= 1;
  Tovix2dEx::child<tovix2d::Label>(m_window.nodeTree(), "node_btn_sort", "lab_sort_category")
      .setString(kSortNames[m_sortFlag]);
  hideDetail();
}

bool KeyListScreen::checkSelection() const {
  // Any uid negative as a signed number is no selection.
  if (static_cast<int32_t>(m_list->getSelectKeyUid()) >= 0) return true;
  Corvane::Menu::Se::playNG();
  return false;
}

void KeyListScreen::hideDetail() {
  m_pages->setVisible(false);
  m_decision->expressEnable(false);
}

void KeyListScreen::refreshGold() {
  Ui::Utils::setLabelNum(Tovix2dEx::child(m_window.nodeTree(), "spr_win_right", "lab_index"), SynGame_GetGold());
}

// The count is taken at the moment of the call, so whoever changes the list's keys has to call
// this again.
void KeyListScreen::refreshNote() {
  Tovix2dEx::child(m_window.nodeTree(), "node_win_keylist", "lab_txt_none").setVisible(m_list->getKeyNum() == 0);
}

// The null checks let this run even if build hasn't created the parts yet.
void KeyListScreen::pause(bool withSortButton) {
  if (m_list) m_list->setPause(true);
  if (m_decision) m_decision->pause(true);
  if (withSortButton && m_sort) m_sort->pause(true);
}

NoticeWindow& KeyListScreen::openBox(std::vector<NoticeWindow::eButton> buttons, const std::string& text) {
  tovix2d::RefPtr<NoticeWindow> box =
      Corvane::Menu::Utils::createNoticeWindowHelper(NoticeWindow::Standard, std::move(buttons), text, false);
  // Kept for the destructor, which empties the callbacks of each box. Entries are not removed
  // before then, so the returned reference stays valid for this object's life; it points to the
  // box itself and isn't disturbed when the vector grows.
  m_boxes.push_back(box);
  return *box;
}

}  // namespace KeyShop
}  // namespace Corvane
