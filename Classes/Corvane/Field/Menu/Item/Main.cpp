/*
 * Runs the tabbed field item list in two modes that share m_dump, m_item and m_index. In normal
 * mode a decided row is used at once, jumps to the key tab, or opens the monster pick above the
 * disabled menu. In dump mode a count window lies over the list and its decision goes to discard.
 * createDumpWindow enters that mode and closeDumpWindow leaves it, whether after a decision, the
 * window's own close, or a Back or Close seen in update.
 */
#include "Corvane/Field/Menu/Item/Main.h"

#include <memory>
#include <string>
#include <vector>

#include "Base/Exception.h"
#include "Corvane/Field/EndContentsKeyCalculator.h"
#include "Corvane/Field/Menu/Item/Accessor.h"
#include "Corvane/Field/Menu/Item/ItemMessage.h"
#include "Corvane/Field/Menu/Item/MonsterSelect.h"
#include "Corvane/Field/Menu/SubScreenSettings.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Modal/Help.h"
#include "Corvane/Menu/NumericalSelectWindow.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Ui/Utils.h"
#include "Battle/ItemTbl.h"
#include "GameData/Item.h"
#include "GameData/KeyName.h"
#include "GameData/KeyRule.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameKey.h"
#include "OldMenu/ItemMenuAdapter.h"
#include "OldMenu/KeyMenuAdapter.h"
#include "Script/MsgData.h"
#include "Script/MsgMacro.h"
#include "Tovix2dEx/Touch/InvalidateTouchLayer.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Item {

namespace {

namespace TwoColumnList = Corvane::Menu::TwoColumnList;
using Corvane::Menu::NumericalSelectWindow;
using TwoColumnList::Tab;

constexpr int kStoneFlag = 1270;
constexpr int kKeyItem = 484;
constexpr int kNoEffectItem = 44;
constexpr int kKeyKindEndContents = 5;
constexpr uint8_t kBlackOpacity = 150;
constexpr float kHelpRise = 300.0f;

// These items need no monster to be picked, so decideCallback applies them through useItemAll and
// keeps the menu open.
bool usedAtOnce(int item) {
  for (int id : {30, 31, 32, 261, 262, 269, 410}) {
    if (id == item) return true;
  }
  return false;
}

// Bit 0x02 alone decides this; the other bits of discard_flag play no part.
bool cannotDiscard(int item) { return (Item_GetItemInfo(item)->discard_flag & 0x02) != 0; }

bool keyDeletable(unsigned uid) { return Key::IsDeletable(uid) && !KeyMenuAdapter::IsUseKey(static_cast<int>(uid)); }

class MainImpl final : public Main {
public:
  std::string titleName() const override { return Ui::Utils::message(4, 38, 0); }
  int captionKind() const override { return 1; }
  bool isDumpMode() const override { return m_dump; }

  TwoColumnList::TabbedList::Config& listConfig(TwoColumnList::TabbedList::Config& config) override {
    config.createAdapter = [] { return std::make_shared<FieldItemMenuAdapter>(); };
    config.sortKinds = {true, true, false, false};
    config.tabs = {Tab::ItemAll, Tab::ItemRecovery, Tab::ItemField, Tab::ItemBattle, Tab::ItemMeat};
    // The stone tab depends on an event flag read while the tabs are built, and sits between the
    // meat and key tabs.
    if (SynGame_GetEvtBitFlg(kStoneFlag) != 0) config.tabs.push_back(Tab::ItemStone);
    config.tabs.push_back(Tab::ItemKey);
    config.tabs.push_back(Tab::ItemOther);
    return config;
  }

  // Keys have neither a description nor a decision: selecting one opens the key page instead, and
  // losing the selection hides it again.
  void setupCallback() override {
    TwoColumnList::TabbedList& list = *getList();
    list.setCallbackCanShowDescription([this](unsigned int, ItemMenuAdapterEx&) { return !isKeyList(); });
    list.setCallbackCanDecide([this](unsigned int, ItemMenuAdapterEx&) { return !isKeyList(); });
    list.setCallbackOnUnselect([this](ItemMenuAdapterEx&) {
      if (!isKeyList()) return;
      setVisibleKeyPage(false);
      setEnableDumpActive(m_dump);
    });
    setupKeyPageNode();
    setupDumpNode();
  }

  void selectTabCallback(const TwoColumnList::SelectTabCallbackInfo& info) override {
    // listConfig creates the adapter as a FieldItemMenuAdapter, so the cast holds; an adapter of
    // another type throws here.
    auto& adapter = refOfThrow(dynamic_cast<FieldItemMenuAdapter*>(&info.adapter),
                               "dynamic_cast<FieldItemMenuAdapter*>(&info.m_item_menu_adapter)",
                               "Field/Menu/Item/Main", __LINE__, "selectTabCallback");
    // The mode and the selection belong to the old tab, so both are cleared before the adapter
    // changes its type.
    m_dump = false;
    m_item = 0;
    setEnableDumpActive(false);
    // The adapter's type numbers do not follow the tab order: battle is 4 and meat is 3, and 5 is
    // not used.
    switch (info.tab) {
      case Tab::ItemAll: adapter.setType(0); break;
      case Tab::ItemRecovery: adapter.setType(1); break;
      case Tab::ItemField: adapter.setType(2); break;
      case Tab::ItemBattle: adapter.setType(4); break;
      case Tab::ItemMeat: adapter.setType(3); break;
      case Tab::ItemStone: adapter.setType(6); break;
      case Tab::ItemKey: adapter.setType(7); break;
      case Tab::ItemOther: adapter.setType(8); break;
      default: break;
    }
    getList()->updateSortCategory();
    setVisibleKeyPage(false);
  }

  // Keeps the row for the later steps. In dump mode a new selection goes straight to the count
  // window, which an item reaches without a look at its discard flag here, while a key must be
  // deletable; otherwise the key page opens.
  void selectCallback(const TwoColumnList::SelectCallbackInfo& info) override {
    m_item = info.itemId;
    m_index = info.index;
    if (!isKeyList()) {
      setEnableDumpActive(!cannotDiscard(m_item));
      if (m_dump) createDumpWindow(m_item);
      return;
    }
    const auto uid = static_cast<unsigned>(m_item);
    if (m_dump && keyDeletable(uid)) {
      createDumpWindow(m_item);
      return;
    }
    KEY_INFO* key = SynGame_GetKeyInfo(uid);
    // Keys of this kind get their stage and kind worked out on selection, before setupKeyInfo
    // reads the key for the page.
    if (key != nullptr && key->type == kKeyKindEndContents) {
      int stage = 0;
      int kind = 0;
      EndContentsKeyCalculator::KeyStageUpdate(stage, kind);
      EndContentsKeyCalculator::KeyDataUpdate(key, stage, kind);
    }
    setVisibleKeyPage(true);
    if (key != nullptr && getKeyPage() != nullptr) getKeyPage()->setupKeyInfo(key, true);
    setEnableDumpActive(keyDeletable(uid));
  }

  // In dump mode the question changes from whether the row can be used to whether it can be thrown
  // away, so the answer for the same row may change with m_dump.
  bool canUseItemCallback(const TwoColumnList::CanUseItemCallbackInfo& info) const override {
    if (!m_dump) return Accessor::checkUseItemAll(info.itemId);
    if (isKeyList()) return keyDeletable(static_cast<unsigned>(info.itemId));
    return !cannotDiscard(info.itemId);
  }

  void decideCallback(const TwoColumnList::DecideCallbackInfo& info) override {
    const int item = info.itemId;
    if (usedAtOnce(item)) {
      uint16_t message = Accessor::kMessageNone;
      const bool used = Accessor::useItemAll(item, message);
      if (message != Accessor::kMessageNone) {
        // The none-left check waits until the result box is closed, so the two boxes do not
        // overlap. It has no callback, as the list is refreshed below in either case.
        notifyItemUseMsg(message)->setCallbackClose([item] { checkAndNotifyNoItem(item, 0, nullptr); });
      }
      getList()->refreshList();
      if (used) {
        Corvane::Menu::Se::playUseItem();
      } else {
        Corvane::Menu::Se::playDecide();
      }
      return;
    }
    // Only the message matters for this item: the result is ignored, and neither the list nor the
    // count is looked at again.
    if (item == kNoEffectItem) {
      uint16_t message = Accessor::kMessageNone;
      Accessor::useItemAll(item, message);
      if (message != Accessor::kMessageNone) notifyItemUseMsg(message);
      Corvane::Menu::Se::playDecide();
      return;
    }
    if (item == kKeyItem) {
      getList()->selectTab(Tab::ItemKey);
      Corvane::Menu::Se::playDecide();
      return;
    }
    Corvane::Menu::Se::playDecide();
    // The menu stops taking input before the monster pick is pushed on top of it.
    enable(false);
    tovix2d::RefPtr<MonsterSelect> pick = MonsterSelect::Initializer::create(item);
    setSubScreenSettings(*pick);
    if (getMenuManager() != nullptr) getMenuManager()->push(pick);
  }

  int32_t update() override {
    // Lets go of the windows retired since the last update. It comes before Main::update, so
    // whatever is retired during that call lives on until the next one.
    m_retired.clear();
    const int32_t result = Main::update();
    if (!m_dump) return result;
    // Back leaves only the dump mode: the request is reset and 0 returned, so the menu stays open.
    // Close also shuts the count window but is passed on to the caller.
    if (result == Back) {
      resetBackClose();
      setProc(0);
      closeDumpWindow();
      return 0;
    }
    if (result == Close) closeDumpWindow();
    return result;
  }

  void dumpTapCallback(const Corvane::Menu::Button::CallbackInfo& /*info*/) override {
    if (m_dump) return;
    setEnableDumpActive(false);
    createDumpWindow(m_item);
  }

private:
  // Tells how m_item is to be read: as a key uid when true, as an item number when false. It is
  // false while there is no list.
  bool isKeyList() const { return getList() != nullptr && getList()->getAdapter().getListItemKind() == 8; }

  void createDumpWindow(int item) {
    m_dump = true;
    // The nodes are built once per opening. A call while they are still up only gives the same
    // window a new item, name and range.
    if (!m_black) {
      m_count = NumericalSelectWindow::create(NumericalSelectWindow::Owned);
      m_count->setCallbackDecided([this](int32_t n) { discard(n); });
      m_count->setCallbackClosed([this] { closeDumpWindow(); });
      m_count->setAutoDisable(false);
      m_help = Corvane::Menu::Modal::Help::create();
      m_black = Tovix2dEx::InvalidateTouchLayer::createBlackBoard(kBlackOpacity);
      m_black->addChild(m_count.get());
      m_black->addChild(m_help.get());
      m_help->setPositionY(m_help->getPositionY() + kHelpRise);
      // Order -1 draws the board beneath those children of the dump node that have order 0 or
      // more.
      getDumpRootNode().addChild(m_black.get(), -1);
    }
    // A uid stands for a single key, so the count stays at 1. For items the limit is the number
    // held: with 12 held the range is 1 to 12.
    int max = 1;
    if (isKeyList()) {
      const auto uid = static_cast<unsigned>(item);
      m_count->setKey(uid);
      std::vector<char16_t> name(Key::kKeyTextUnits, 0);
      Key::MakeKeyName(uid, name.data(), false);
      // The name has to be in macro buffer 0 before the help text is fetched below; otherwise that
      // text could pick up an earlier name.
      SetMcrMesBuf16_ExitMsg(name.data(), 0);
    } else {
      m_count->setItem(item);
      if (const unsigned char* name = Item_GetItemName(item)) SetMcrMesBuf_ExitMsg(name, 0);
      max = static_cast<short>(SynGame_GetItemNum(item));
    }
    m_help->setText(Ui::Utils::message(4, 39, 28));
    m_count->setData(NumericalSelectWindow::Data(1, max, 1, 0, max));
    getList()->hideDescription();
  }

  // For a key n is ignored and the key is deleted whole. For an item the count goes down by adding
  // a negative number: 3 thrown from 12 adds -3 and leaves 9. The list is then refreshed at once,
  // or after the none-left box when nothing remains.
  void discard(int32_t n) {
    if (isKeyList()) {
      SynGame_DelKey(static_cast<unsigned>(m_item));
      getList()->refreshList();
      setEnableDumpActive(m_dump);
    } else {
      const int item = m_item;
      SynGame_AddItem(item, static_cast<short>(-n));
      getList()->updateItem(m_index);
      checkAndNotifyNoItem(item, 0, [this] { getList()->refreshList(); });
    }
    closeDumpWindow();
    // Must follow closeDumpWindow, which switches the trash button on and may update the
    // description again; in the other order both would stay for a row just thrown away.
    setEnableDumpActive(false);
    getList()->hideDescription();
  }

  void closeDumpWindow() {
    // Makes a second close harmless, as a decision, the window's closed callback and update can
    // each lead here.
    if (!m_dump) return;
    m_dump = false;
    setEnableDumpActive(true);
    if (m_black) {
      // The count window may be calling back from inside itself: it goes at the next frame.
      m_black->removeFromParent();
      m_retired.push_back(tovix2d::RefPtr<tovix2d::Node>(m_black.get()));
      m_retired.push_back(tovix2d::RefPtr<tovix2d::Node>(m_count.get()));
      m_black = nullptr;
      m_count = nullptr;
      m_help = nullptr;
    }
    // Needs m_dump to be false already, because canUseItemCallback answers by the current mode.
    getList()->refreshItemState();
    if (!isKeyList()) getList()->updateDescription(m_item);
  }

  bool m_dump = false;
  // An item number, or a key uid on the key tab; 0 after a change of tab.
  int m_item = 0;
  unsigned int m_index = 0;
  tovix2d::RefPtr<NumericalSelectWindow> m_count;
  tovix2d::RefPtr<Corvane::Menu::Modal::Help> m_help;
  tovix2d::RefPtr<Tovix2dEx::InvalidateTouchLayer> m_black;
  // Keeps removed windows alive until the next update, so that a callback still running inside one
  // does not lose its object.
  std::vector<tovix2d::RefPtr<tovix2d::Node>> m_retired;
};

}  // namespace

tovix2d::RefPtr<Main> Main::create() { return Tovix2dEx::createNode<MainImpl, Main>(); }

}  // namespace Item
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
