/*
 * Shows the key about to be made and, on a yes, stores it and takes its price and one piece of the
 * material. setup() rolls the level and seed once into m_key and copies them to m_preview, so the
 * key on display is the one addCustomKey() stores. refreshStatus() derives the names, the price
 * and the button's reject state from that data. The handlers do not close the window themselves:
 * they set m_closing, and update() answers Back. After a creation that happens only when the
 * notice is closed.
 */
#include "Corvane/KeyShop/Create/Confirm.h"

#include <memory>
#include <string>

#include "App/StaticInstance.h"
#include "Corvane/Field/Menu/Door/Detail/PageControl.h"
#include "Corvane/KeyShop/Create/KeyIcon.h"
#include "Corvane/Menu/Button/Basic.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/System/BackKeyCallback.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/KeyLog.h"
#include "GameData/KeyRule.h"
#include "GameData/KeyTable.h"
#include "GameData/SynGameCounter.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameKey.h"
#include "GameData/SynRnd.h"
#include "Script/MsgMacro.h"
#include "Tarno/Field/FieldCustomKeyCalculator.h"
#include "Tarno/Field/FieldMain.h"
#include "Text/Utf16String.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Scene.h"
#include "tovix2d/2d/Sprite.h"

namespace Corvane {
namespace KeyShop {
namespace Create {

namespace {

using Corvane::Menu::Window::NoticeWindow;
namespace Detail = Corvane::Field::Menu::Door::Detail;

constexpr float kDetailHeight = 450.0f;
constexpr int kBackKeyLevel = 4;
constexpr int kCustomCalculator = 3;
// The highest level printed as a number: 99 shows as 99, while 100 shows a message text instead.
constexpr int kLevelShown = 99;

// A trophy without a table row counts as keyword 0.
int keywordOf(unsigned trophy) {
  const Key::TrophyData* row = Key::GetTrophyData(static_cast<int>(trophy));
  return row == nullptr ? 0 : row->keyword;
}

bool keyPlaceFree() { return SynGame_GetKeyNum() < kKeyNum; }

class ConfirmImpl final : public Confirm {
public:
  ConfirmImpl(unsigned material, unsigned first, unsigned second)
      : m_material(material), m_first(first), m_second(second), m_backKey(Corvane::System::BackKeyCallback::create()) {}
  // The notice callbacks capture this, and a box may live on through other references, so they are
  // emptied before this object goes away.
  ~ConfirmImpl() override {
    for (const tovix2d::RefPtr<NoticeWindow>& box : m_boxes) {
      box->setCallback({});
      box->setCallbackClose({});
    }
    if (m_pages) m_pages->removeFromParent();
  }

  InitializationParameter initializationParameter() override { return "2D/scene/key/kz_menu_create.ccreator"; }

  void initializeCallback() override {
    m_yes = Corvane::Menu::Button::Basic::create();
    m_yes->setup(&Tovix2dEx::child(nodeTree(), "node_win_button", "node_btn_decision"), 0,
                 [this](const Corvane::Menu::Button::CallbackInfo&) {
                   Corvane::Menu::Se::playDecide();
                   onCreateButton();
                 });
    updateCreateButtonRejectSetting();
  }

  void setup() override {
    tovix2d::Node& tree = nodeTree();
    setupCloseButton(false, false);
    // The material sets the lowest level and a random roll is added. Level and seed are drawn here
    // and not in refreshStatus(), which runs again on every return to the screen and would
    // otherwise change the key on display.
    m_key.level = static_cast<uint8_t>(Key::GetLevelMinOf(Key::ItemToMaterial(static_cast<int>(m_material))) + SynRnd_GetRand(10));
    m_key.first_keyword_id = static_cast<uint8_t>(keywordOf(m_first));
    m_key.second_keyword_id = static_cast<uint8_t>(keywordOf(m_second));
    m_key.rand_seed = static_cast<uint32_t>(SynRnd_GetRand(2147483647));
    // Reset first, so the fields not set below are zero; m_key is copied in last, when its level,
    // keywords and seed are complete.
    m_preview = KEY_INFO{};
    m_preview.type = Key::kCustom;
    m_preview.material = static_cast<uint8_t>(Key::ItemToMaterial(static_cast<int>(m_material)));
    m_preview.custom = m_key;

    Tovix2dEx::child<tovix2d::Label>(tree, "spr_win_left", "lab_index").setString(Ui::Utils::message(21, 0, 1));
    Tovix2dEx::child(tree, "spr_win_left").setLocalZOrder(1);
    Tovix2dEx::child(tree, "spr_win_right").setLocalZOrder(1);
    tovix2d::Node& details = Tovix2dEx::child(tree, "node_win_details");
    details.setVisible(true);
    Tovix2dEx::child(tree, "spr_plt_black").setVisible(true);

    tovix2d::Node& buttons = getButtonsNode();
    m_no = Corvane::Menu::Button::Basic::create();
    m_no->setup(&Tovix2dEx::child(buttons, "node_btn_no"), 0, [this](const Corvane::Menu::Button::CallbackInfo&) { onNoButton(); });
    // The back key does the same as the no button: it sets m_closing and switches itself off.
    m_backKey->set([this] { onKeyBack(); }, kBackKeyLevel);
    m_backKey->enable();
    m_yes = Corvane::Menu::Button::Basic::create();
    m_yes->setup(&Tovix2dEx::child(buttons, "node_btn_yes"), 0, [this](const Corvane::Menu::Button::CallbackInfo&) {
      Corvane::Menu::Se::playMoneyClink();
      onCreateButton();
      m_backKey->disable();
    });

    tovix2d::Node& frame = Tovix2dEx::child(details, "node_win_detail");
    frame.setContentSize(tovix2d::Size(frame.getContentSize().width, kDetailHeight));
    // Must exist before refreshStatus() below, because setMaterialData() writes the key's details
    // into it without a null check.
    m_pages = Detail::PageControl::create(frame, Detail::PageControl::Paged, false, false, true);
    frame.addChild(m_pages.get());
    if (dynamic_cast<tovix2d::Scene*>(&frame) == nullptr) Tovix2dEx::adjustPosition(*m_pages);
    m_pages->setVisible(true);

    // The creation screen's own parts.
    for (const char* name : {"node_win_key", "node_win", "node_pnl_key", "node_pnl_name01", "node_pnl_name02",
                             "node_win_button", "node_win_text", "lab_txt_none"}) {
      Tovix2dEx::child(tree, name).setVisible(false);
    }
    // Comes last, as it needs both the page control and the yes button, and gives m_price its
    // first real value.
    refreshStatus();
  }

  void returnSetup() override {
    enable(true);
    refreshStatus();
  }

  int32_t update() override {
    // A window already closing skips the base update; the second test catches a close requested
    // during that update.
    if (m_closing) return Back;
    const int32_t r = WindowBase::update();
    return m_closing ? Back : r;
  }

  // Left empty, so a request for a back button adds none to this window.
  void addBackButton(bool) override {}

  bool isCreate() override { return m_created; }

  void removeAll() override {
    // Clears all children of the frame, not just the page control.
    if (m_pages && m_pages->getParent() != nullptr) m_pages->getParent()->removeAllChildren();
    if (m_no) m_no->removeFromEventListener();
    if (m_yes) m_yes->removeFromEventListener();
  }

  void onNoButton() override {
    Corvane::Menu::Se::playDecide();
    m_closing = true;
    m_backKey->disable();
  }

  // Picks the reason for a refusal. The gold test comes last and wins: with too little gold and no
  // free key place, the player sees message 25, not 30.
  void onRejectButton() override {
    if (m_closing) return;
    std::string text = Ui::Utils::message(21, 0, 25);
    if (!SynGame_GetQuestKeyEmpty() || !keyPlaceFree()) text = Ui::Utils::message(21, 0, 30);
    if (SynGame_GetGold() < m_price) text = Ui::Utils::message(21, 0, 25);
    noticeWindow(text);
  }

  void onCreateButton() override {
    // A second press after a creation is ignored, so one window makes at most one key.
    if (m_closing || m_created) return;
    // A refused press goes to onRejectButton through the button.
    if (!allowed()) return;
    // Nothing has been paid at this point. m_created stays false, so the window remains open once
    // the notice is closed.
    if (!addCustomKey()) {
      noticeWindow(Ui::Utils::message(21, 0, 30));
      return;
    }
    // The long name is handed to the message macros again before message 41 is fetched.
    SetMcrMesBuf16_ExitMsg(m_longName.c_str(), 0);
    // The notice's close callback reads this flag to decide whether the window closes too.
    m_created = true;
    noticeWindow(Ui::Utils::message(21, 0, 41));
    // Without a running field there is no autosave to reserve, and the creation still counts.
    if (FieldMain* field = StaticInstance::mFieldMain.get()) field->setReserveAutoSaveContinue(true);
  }

  int getPrice() const override { return m_price; }
  const KEY_INFO& getPreviewKey() const override { return m_preview; }

private:
  tovix2d::Node& getButtonsNode() {
    return Tovix2dEx::child(nodeTree(), "node_win_details", "node_modal_help", "node_button_set", "win_button_set");
  }

  void onKeyBack() {
    Corvane::Menu::Se::playDecide();
    m_closing = true;
    m_backKey->disable();
  }

  // All three must hold: gold, an empty quest key and a free key place. Gold equal to the price is
  // enough, so 500 gold pays for a key of 500.
  bool allowed() const { return SynGame_GetGold() >= m_price && SynGame_GetQuestKeyEmpty() && keyPlaceFree(); }

  void refreshStatus() {
    // This order matters: setMaterialData() computes m_price, and the reject setting compares the
    // gold with it. Swapped, the button would be judged by the previous price, 0 on the first
    // call.
    setMaterialData();
    updateCreateButtonRejectSetting();
    Tovix2dEx::child<tovix2d::Label>(nodeTree(), "spr_win_right", "lab_index").setString(std::to_string(SynGame_GetGold()));
  }

  void setMaterialData() {
    tovix2d::Node& list = Tovix2dEx::child(nodeTree(), "node_win_details", "node_win_key", "node_win_list");
    // The two keywords come from separate text groups, 6 for the first and 7 for the second, so
    // the same id can give different words.
    const std::string first = Ui::Utils::message(21, 6, m_key.first_keyword_id);
    const std::string second = Ui::Utils::message(21, 7, m_key.second_keyword_id);
    Tovix2dEx::child<tovix2d::Label>(list, "node_list_01", "lab_material")
        .setString(Ui::Utils::message(3, 0, static_cast<unsigned short>(m_material)));
    Tovix2dEx::child<tovix2d::Label>(list, "node_list_02", "lab_material").setString(first);
    Tovix2dEx::child<tovix2d::Label>(list, "node_list_03", "lab_material").setString(second);
    tovix2d::Node& row = Tovix2dEx::child(list, "node_list_04");
    m_name = first + second + Ui::Utils::message(21, 0, 19);
    Tovix2dEx::child<tovix2d::Label>(row, "lab_key_name").setString(m_name);
    Tovix2dEx::child<tovix2d::Label>(row, "lab_number")
        .setString(m_key.level > kLevelShown ? Ui::Utils::message(21, 0, 35) : std::to_string(m_key.level));
    m_price = Key::GetKeyCreatePrice(-1, m_key.first_keyword_id, m_key.second_keyword_id);
    Ui::Utils::changeSprite(Tovix2dEx::child<tovix2d::Sprite>(row, "spr_icon_key"), getKeyIconPath(static_cast<int>(m_material)));
    m_pages->setupKeyInfo(&m_preview, false);
    FieldCustomKeyCalculator calculator(kCustomCalculator);
    // Works on the preview key, so the area named below belongs to the seed and level already
    // rolled.
    calculator.Init(&m_preview, false);
    const int area = calculator.GetUseAreaDataId();
    const std::string longName = first + second + Ui::Utils::message(21, 0, 18) +
                                 Ui::Utils::message(21, 21, static_cast<unsigned short>(area < 0 ? 0 : area)) +
                                 Ui::Utils::message(21, 0, 19) + Ui::Utils::message(21, 0, 21) + std::to_string(m_key.level);
    // Kept as a member, so the pointer from c_str() outlives this call and onCreateButton() can
    // use the same name.
    m_longName = Corvane::Utility::String::toUtf16(longName);
    SetMcrMesBuf16_ExitMsg(m_longName.c_str(), 0);
    Tovix2dEx::child<tovix2d::Label>(nodeTree(), "node_win_details", "node_modal_help", "lab_text")
        .setString(Ui::Utils::message(21, 0, 40));
  }

  void updateCreateButtonRejectSetting() {
    // There may be no button yet. The state is set again on each refresh, since gold and key
    // places can change while another screen is open.
    if (!m_yes) return;
    m_yes->setEnableReject(!allowed());
    m_yes->setCallbackReject([this](const Corvane::Menu::Button::CallbackInfo&) { onRejectButton(); });
  }

  // The key place first, the payment after the key is stored: a full key array takes nothing.
  bool addCustomKey() {
    const unsigned uid = SynGame_AddKey(Key::kCustom, static_cast<int>(m_material));
    // A uid of 0 means that no key was added; leaving here keeps the gold, the material and the
    // counters untouched.
    if (uid == 0) return false;
    SynGame_SetCustomKey(uid, &m_key, true);
    // Written after the custom data, so the stored key ends with the same material value as the
    // preview.
    if (KEY_INFO* key = SynGame_GetKeyInfo(uid)) key->material = static_cast<uint8_t>(Key::ItemToMaterial(static_cast<int>(m_material)));
    SynGame_AddGold(-m_price);
    // The label is updated at once, as refreshStatus() is not called after a creation.
    Tovix2dEx::child<tovix2d::Label>(nodeTree(), "spr_win_right", "lab_index").setString(std::to_string(SynGame_GetGold()));
    // Uses up exactly one piece of the material.
    SynGame_AddItem(static_cast<int>(m_material), -1);
    SynGame_AddKeyCreateCount();
    SynGame_UpdateOwnKeyLog();
    return true;
  }

  void noticeWindow(const std::string& text) {
    tovix2d::RefPtr<NoticeWindow> box =
        Corvane::Menu::Utils::createNoticeWindowHelper(NoticeWindow::Standard, {NoticeWindow::Decision}, text, false);
    // Reads m_created when the box is closed, not when it is opened: a refusal leaves the window
    // open, a creation closes it.
    box->setCallbackClose([this] { m_closing = m_created; });
    // Kept so that the destructor can reach each box and empty its callbacks.
    m_boxes.push_back(box);
  }

  std::shared_ptr<Corvane::Menu::Button::Basic> m_no;
  std::shared_ptr<Corvane::Menu::Button::Basic> m_yes;
  // Set by setMaterialData() and used for the check, the payment and getPrice(), so the three
  // agree.
  int m_price = 0;
  unsigned m_material;
  unsigned m_first;
  unsigned m_second;
  tovix2d::RefPtr<Detail::PageControl> m_pages;
  // The rolled level and seed with both keyword ids; written in setup() and then stored unchanged
  // in the new key.
  CUSTOM_KEY_DATA m_key{};
  bool m_closing = false;
  std::string m_name;
  KEY_INFO m_preview{};
  std::u16string m_longName;
  bool m_created = false;
  std::unique_ptr<Corvane::System::BackKeyCallback> m_backKey;
  std::vector<tovix2d::RefPtr<NoticeWindow>> m_boxes;
};

}  // namespace

tovix2d::RefPtr<Confirm> Confirm::create(unsigned material, unsigned first, unsigned second) {
  return Tovix2dEx::createNode<ConfirmImpl, Confirm>(material, first, second);
}

}  // namespace Create
}  // namespace KeyShop
}  // namespace Corvane
