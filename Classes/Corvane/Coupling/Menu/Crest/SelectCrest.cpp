/*
 * Builds the list on which a crest is picked and carries the decided item id to SelectMonster.
 * setup fills the scene with the title bar and a TabbedList, whose decide callback leads to
 * onDecideCrest. That method disables both the window and the list before it pushes the next
 * screen, and returnSetup enables both again when control comes back, so the two methods have to
 * stay a pair.
 */
#include "Corvane/Coupling/Menu/Crest/SelectCrest.h"

#include <memory>

#include "Base/Exception.h"
#include "Corvane/Coupling/Menu/Crest/SelectMonster.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Title/Main.h"
#include "Corvane/Menu/TwoColumnList/TabbedList.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/Item.h"
#include "OldMenu/ItemMenuAdapter.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace Crest {

namespace {

using Corvane::Menu::TwoColumnList::TabbedList;
using Corvane::Menu::TwoColumnList::Tab;

constexpr int kCrestCategory = 16;
// The item-name heading of the list.
constexpr int kItemNameHeading = 1;

class SelectCrestImpl final : public SelectCrest {
public:
  SelectCrestImpl() {
    // UseDemo starts with 2 as its back target, the value of kMenuId, so the two numbers have to
    // change together.
    m_menuId = kMenuId;
    m_closeTargetId = 1;
    m_backTargetId = 0;
    m_openEffect = 1;
    m_closeEffect = 1;
    m_forceBackButton = true;
  }

  void setup() override {
    Tovix2dEx::child(*this, "prefab_win_description_btn").setVisible(true);
    setupCloseButton(true, false);
    m_title = Corvane::Menu::Title::Main::create();
    m_title->setTitleName(Ui::Utils::message(4, 84, 0));
    Tovix2dEx::child(*this, "node_header").addChild(m_title->getRootNode());
    Tovix2dEx::adjustPosition(*m_title->getRootNode());

    TabbedList::Config config;
    makeConfig(config);
    m_list = TabbedList::create(
        InitializationParameter(Tovix2dEx::child(*this, "prefab_win_2list_pnl"), VOP_REF_OF_THROW(animationManager())),
        config);
    m_list->setCallbackOnDecide([this](const Corvane::Menu::TwoColumnList::DecideCallbackInfo& info) {
      onDecideCrest(static_cast<unsigned>(info.itemId));
    });
    m_list->setCallbackCanUseItem(
        [](const Corvane::Menu::TwoColumnList::CanUseItemCallbackInfo& info) { return canUseCrest(info.itemId); });
    m_list->setMiniPlateSprite(kItemNameHeading);
    m_list->refreshItemState();
    m_list->setNoItemText(Ui::Utils::message(4, 13, 219));
  }

  void returnSetup() override {
    // onDecideCrest turned the list off apart from the window, so enabling the window alone is not
    // enough to undo it.
    m_list->setEnable(true);
    enable(true);
    // The crest just used may be the last of its kind.
    m_list->refreshList();
    m_list->updateDescription(0);
  }

  TabbedList& getList() const override { return *m_list; }

private:
  static void makeConfig(TabbedList::Config& config) {
    config.createAdapter = [] { return std::make_shared<CrestUseAdapter>(); };
    config.sortKinds = {true, true, false, false};
    config.tabs = {Tab::ItemStone};
    config.disabledTabs = {};
    config.initialTab = Tab::None;
    // The screen plays the decide sound itself.
    config.useDecideSe = true;
    config.decideSe = Corvane::Menu::Se::None;
    config.useSwipe = true;
  }

  // Looks at the first category alone: an item whose Item_GetCategory0 is 16 passes, one with 15
  // or 17 does not.
  static bool canUseCrest(int item) { return Item_GetCategory0(item) == kCrestCategory; }

  void onDecideCrest(unsigned crest) {
    playMenuSe(Decide);
    // A second decide that arrives after the first has disabled the window ends here, so one visit
    // pushes a single SelectMonster.
    if (!isEnable()) return;
    enable(false);
    m_list->setEnable(false);
    if (getMenuManager() != nullptr) getMenuManager()->push(SelectMonster::create(crest));
  }

  std::unique_ptr<Corvane::Menu::Title::Main> m_title;
  tovix2d::RefPtr<TabbedList> m_list;
};

}  // namespace

tovix2d::RefPtr<SelectCrest> SelectCrest::create() { return Tovix2dEx::createNode<SelectCrestImpl, SelectCrest>(); }

}  // namespace Crest
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
