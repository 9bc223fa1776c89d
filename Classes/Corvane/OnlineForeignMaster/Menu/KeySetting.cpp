/*
 * Shows the held keys beside the details of one key, and either hands the selected key's uid to a
 * callback or deletes the key after two confirmations. The mode is fixed at creation and picks the
 * visible button, the kind of list and what a tap does. Selecting a row fills the detail pages and
 * enables the button; sorting hides the pages and disables it again. initializeCallback() builds
 * the parts the other methods dereference, so it has to run before a selection, a sort or a tap
 * can be served.
 */
#include "Corvane/OnlineForeignMaster/Menu/KeySetting.h"

#include <memory>
#include <vector>

#include "Base/Exception.h"
#include "Corvane/Field/Menu/Door/Detail/PageControl.h"
#include "Corvane/Field/Menu/Door/KeyList.h"
#include "Corvane/Menu/Button/Basic.h"
#include "Corvane/Menu/Header.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/KeyName.h"
#include "GameData/KeyRule.h"
#include "GameData/SynGameKey.h"
#include "Script/MsgMacro.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Scene.h"
#include "tovix2d/2d/Sprite.h"

namespace Corvane {
namespace OnlineForeignMaster {
namespace Menu {
namespace {

using Corvane::Menu::Window::NoticeWindow;
using Field::Menu::Door::KeyList;
using Field::Menu::Door::Detail::PageControl;

constexpr float kDetailHeight = 450.0f;

class KeySettingImpl final : public KeySetting {
public:
  KeySettingImpl(Config config, bool throwAway) : m_config(std::move(config)), m_throwAway(throwAway) {}
  ~KeySettingImpl() override {
    // A box still open must not call back into a screen that has gone.
    for (const tovix2d::RefPtr<NoticeWindow>& box : m_boxes) {
      // Both callbacks are cleared, since the ones set in this class capture this.
      box->setCallback({});
      box->setCallbackClose({});
    }
  }

  InitializationParameter initializationParameter() override {
    return "2D/scene/network/kz_menu_key_setting.ccreator";
  }
  bool isThrowAway() const override { return m_throwAway; }
  KeyList& keyList() const override { return *m_list; }
  PageControl& pages() const override { return *m_pages; }
  // False as well before initializeCallback() has made the button.
  bool isActionEnabled() const override { return m_action && m_action->isBehaviorExecute(); }

  void initializeCallback() override {
    addBackButton();
    tovix2d::Node& tree = nodeTree();
    tovix2d::Node& header = Tovix2dEx::child(tree, "node_header");
    header.setVisible(!m_throwAway);
    if (!m_throwAway) {
      m_header = Corvane::Menu::Header::create(InitializationParameter(header, VOP_REF_OF_THROW(animationManager())));
      m_header->setTitleName(Ui::Utils::message(4, 74, 81));
      // The header takes the node's place and renames the adopted tree: keep the screen's name.
      m_header->setName("node_header");
    }

    // The scene holds a button for each mode. The other mode's button is hidden and m_action is
    // bound to the one that stays.
    const char* shown = m_throwAway ? "node_btn_throw_away" : "node_btn_used";
    Tovix2dEx::child(tree, m_throwAway ? "node_btn_used" : "node_btn_throw_away").setVisible(false);
    Tovix2dEx::child(tree, shown).setVisible(true);
    m_action = Corvane::Menu::Button::Basic::create();
    m_action->setup(&Tovix2dEx::child(tree, shown), 0, [this](const Corvane::Menu::Button::CallbackInfo&) {
      if (m_throwAway) {
        deleteCurrentKey();
      } else {
        chooseCurrentKey();
      }
    });
    // Nothing is selected yet, even though the first key's details are shown further down.
    // onSelect() enables the button.
    m_action->setEnable(false);

    m_sort = Corvane::Menu::Button::Basic::create();
    m_sort->setup(&Tovix2dEx::child(tree, "node_btn_sort"), 0,
                  [this](const Corvane::Menu::Button::CallbackInfo&) { onSort(); });
    Ui::Utils::changeSprite(Tovix2dEx::child<tovix2d::Sprite>(tree, "node_mini_plate", "spr_text"),
                            "btn_txt_matome_key_level.png");

    m_list = KeyList::create(&Tovix2dEx::child(tree, "node_list_view"),
                             m_throwAway ? Field::Menu::Door::kCreateDeletable : Field::Menu::Door::kCreateMaster,
                             [] {}, false);
    // The rest of the class uses m_list without a null check, so a failed creation has to end
    // here.
    VOP_THROW_IF(!m_list, "the key setting's key list");
    m_list->setCallbackOnSelect([this](const Corvane::Menu::List::SelectCallbackInfo& info) { onSelect(info); });

    tovix2d::Node& frame = Tovix2dEx::child(tree, "node_win_detail");
    // The frame keeps its width and gets its new height before the page control is built on it.
    frame.setContentSize(tovix2d::Size(frame.getContentSize().width, kDetailHeight));
    m_pages = PageControl::create(frame, PageControl::Paged, false, false, false);
    frame.addChild(m_pages.get());
    if (dynamic_cast<tovix2d::Scene*>(&frame) == nullptr) Tovix2dEx::adjustPosition(*m_pages);
    m_pages->setVisible(false);
    // The first key's details are shown as a preview without selecting it. With an empty list, or
    // a uid that has no key, the pages stay hidden.
    if (m_list->getKeyNum() > 0) {
      if (const KEY_INFO* key = SynGame_GetKeyInfo(m_list->getKeyUid(0))) {
        m_pages->setupKeyInfo(key, false);
        m_pages->setVisible(true);
      }
    }
  }

  void setup() override { setupCloseButton(false, false); }

  void enable(bool on) override {
    WindowBase::enable(on);
    // The list exists only after initializeCallback(), and enable() may be called earlier.
    if (m_list) m_list->setPause(!on);
  }

private:
  void onSelect(const Corvane::Menu::List::SelectCallbackInfo& info) {
    // Deselections and indexes past the end are ignored, leaving details and button as they were.
    // With five keys, index 4 is accepted and 5 is dropped.
    if (!info.isSelect || info.index >= m_list->getKeyNum()) return;
    const KEY_INFO* key = SynGame_GetKeyInfo(m_list->getKeyUid(info.index));
    if (key == nullptr) return;
    m_pages->setupKeyInfo(key, false);
    m_pages->setVisible(true);
    m_action->setEnable(true);
  }

  // m_sortFlag is this screen's own record of the list's order and is not read back from the list,
  // so it must flip exactly once per changeSortMode(). It starts false: the first tap shows
  // message 30, the second 29, the third 30 again.
  void onSort() {
    m_list->changeSortMode();
    m_sortFlag = !m_sortFlag;
    Tovix2dEx::child<tovix2d::Label>(nodeTree(), "node_btn_sort", "lab_sort_category")
        .setString(Ui::Utils::message(4, 38, m_sortFlag ? 30 : 29));
    // The details and the button belong to the selection made before the sort, so both wait for a
    // new one.
    m_pages->setVisible(false);
    m_action->setEnable(false);
    Corvane::Menu::Se::playDecide();
  }

  // Any uid negative as a signed number is no selection.
  bool selected(unsigned& uid) const {
    // The uid is written even when the answer is false, so callers must test the result first.
    // 0xFFFFFFFF becomes -1 and is refused; 7 passes if a key with that uid is found.
    uid = m_list->getSelectKeyUid();
    return static_cast<int32_t>(uid) >= 0 && SynGame_GetKeyInfo(uid) != nullptr;
  }

  // Without a valid selection the screen stays open. With one it always goes back, but the sound
  // plays only if there was a callback to tell.
  void chooseCurrentKey() {
    unsigned uid = 0;
    if (!selected(uid)) return;
    if (m_config.callback) {
      // The result lives on the stack, so the callback must copy the number if it needs it after
      // returning.
      const ResultInfo result{static_cast<int>(uid)};
      m_config.callback(&result);
      Corvane::Menu::Se::playDecide();
    }
    setBackProc();
  }

  // Puts the key's name into message macro 0 for the boxes' texts. The buffer starts zeroed, so a
  // uid without a key gives an empty name.
  void nameToMacro(unsigned uid) {
    const KEY_INFO* key = SynGame_GetKeyInfo(uid);
    std::vector<char16_t> name(Key::kKeyTextUnits, 0);
    if (key != nullptr) {
      if (key->type == Key::kCustom) {
        Key::MakeCustomKeyNameAddLevel(key, false, false, name.data());
      } else {
        Key::MakeKeyName(key, name.data(), false);
      }
    }
    SetMcrMesBuf16_ExitMsg(name.data(), 0);
  }

  NoticeWindow& openBox(std::vector<NoticeWindow::eButton> buttons, int message) {
    tovix2d::RefPtr<NoticeWindow> box = Corvane::Menu::Utils::createNoticeWindowHelper(
        NoticeWindow::Standard, std::move(buttons), Ui::Utils::message(4, 47, message), false);
    // The reference held here keeps the box alive for the returned reference and lets the
    // destructor find it. Boxes stay in the vector after they close, until the screen itself goes.
    m_boxes.push_back(box);
    return *box;
  }

  // Two yes answers before the key goes; the screen leaves with the final OK.
  void deleteCurrentKey() {
    unsigned uid = 0;
    if (!selected(uid)) return;
    nameToMacro(uid);
    // The uid is captured by value, so both questions and the deletion concern the key selected at
    // the tap, whatever the list selects later.
    openBox({NoticeWindow::Yes, NoticeWindow::No}, 3).setCallback([this, uid](NoticeWindow& w, NoticeWindow::eButton b) {
      w.close();
      if (b != NoticeWindow::Yes) return;
      openBox({NoticeWindow::Yes, NoticeWindow::No}, 5).setCallback([this, uid](NoticeWindow& w2, NoticeWindow::eButton b2) {
        w2.close();
        if (b2 != NoticeWindow::Yes) return;
        // The name is looked up by uid, so it has to be set again before the key is deleted for
        // the last box to name it.
        nameToMacro(uid);
        SynGame_DelKey(uid);
        // The list still shows the deleted key until it is rebuilt.
        m_list->updateList();
        openBox({NoticeWindow::Decision}, 6).setCallback([this](NoticeWindow& w3, NoticeWindow::eButton) {
          w3.close();
          setBackProc();
        });
      });
    });
  }

  Config m_config;
  bool m_throwAway;
  bool m_sortFlag = false;
  tovix2d::RefPtr<Corvane::Menu::Header> m_header;
  std::shared_ptr<Corvane::Menu::Button::Basic> m_action;
  std::shared_ptr<Corvane::Menu::Button::Basic> m_sort;
  std::shared_ptr<KeyList> m_list;
  tovix2d::RefPtr<PageControl> m_pages;
  std::vector<tovix2d::RefPtr<NoticeWindow>> m_boxes;
};

}  // namespace

tovix2d::RefPtr<KeySetting> KeySetting::create(const Config& config) {
  return Tovix2dEx::createNode<KeySettingImpl, KeySetting>(config, false);
}

// The empty Config leaves the callback unset. In the choose mode the button then merely goes back.
tovix2d::RefPtr<KeySetting> KeySetting::create(bool throwAway) {
  return Tovix2dEx::createNode<KeySettingImpl, KeySetting>(Config{}, throwAway);
}

}  // namespace Menu
}  // namespace OnlineForeignMaster
}  // namespace Corvane
