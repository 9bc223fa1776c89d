/*
 * Builds the search screen from its scene and drives two round trips: editing a condition and
 * running a search. The conditions and the rank option are static state of Search::Base, so the
 * edit screens are created without arguments, and returnSetup rereads that state when control
 * comes back. The decision button shows the wait window and hands makeListChild to the background
 * object, whose second callback opens the result screen with the children found. Opening another
 * screen disables this one first, and returnSetup enables it again.
 */
#include "Corvane/Coupling/Menu/Coupling/Search/Top.h"

#include <array>
#include <memory>
#include <string>

#include "Corvane/Coupling/Menu/Coupling/CouplingData.h"
#include "Corvane/Coupling/Menu/Coupling/Search/BackgroundSearch.h"
#include "Corvane/Coupling/Menu/Coupling/Search/Base.h"
#include "Corvane/Coupling/Menu/Coupling/Search/Child.h"
#include "Corvane/Coupling/Menu/Coupling/Search/Kind.h"
#include "Corvane/Coupling/Menu/Coupling/Search/List/CouplingChild.h"
#include "Corvane/Coupling/Menu/Coupling/Search/Parent.h"
#include "Corvane/Coupling/Menu/Coupling/Search/Rank.h"
#include "Corvane/Coupling/Menu/Coupling/Search/Result.h"
#include "Corvane/Coupling/Menu/Coupling/Search/WaitWindow.h"
#include "Corvane/Menu/Button/Basic.h"
#include "Corvane/Menu/Choice/Item/Basic.h"
#include "Corvane/Menu/Choice/Main.h"
#include "Corvane/Menu/Header.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace Coupling {
namespace Search {

namespace {

using Corvane::Menu::Choice::Item::Basic;

constexpr unsigned short kConditionLabel[eSearch_Num] = {222, 186, 187, 188};
constexpr int kTabNum = 3;

// The text is made from the current requirement on each call, so a row set up again after an edit
// shows the new condition. For the parent condition a value of 2 means a single parent, identified
// by mParentUid.
std::string conditionText(int i) {
  const int v = Search::Base::mRequire[i];
  switch (i) {
    case eSearch_Parent:
      return v == 2 ? Search::Base::getTextRequireParentSingle(Search::Base::mParentUid) : Search::Base::getTextRequireParentButton(v);
    case eSearch_Child: return Search::Base::getTextRequireChild(v);
    case eSearch_Kind: return Search::Base::getTextRequireKind(v);
    default: return Search::Base::getTextRequireRank(v);
  }
}

// Opening options of the screens this one opens: slide in and out, no dark fade.
void slideOptions(Corvane::Menu::Base& next, bool managerBackButton) {
  next.m_openEffect = 1;
  next.m_closeEffect = 1;
  next.m_ownTouchBlock = true;
  next.m_forceBackButton = managerBackButton;
}

// One rank tab in its three looks. Each look is a label and a base plate, switched as a pair; the
// pointers refer to nodes of the loaded scene and own nothing.
struct RankTab {
  std::shared_ptr<Corvane::Menu::Button::Basic> button;
  std::array<tovix2d::Node*, 2> normal{};
  std::array<tovix2d::Node*, 2> selected{};
  std::array<tovix2d::Node*, 2> grey{};
};

void showPair(const std::array<tovix2d::Node*, 2>& pair, bool on) {
  for (tovix2d::Node* n : pair) n->setVisible(on);
}

class TopImpl final : public Top {
public:
  explicit TopImpl(CouplingData& data) : m_data(data), m_background(m_search.cancelFlag()) {}

  InitializationParameter initializationParameter() override { return "2D/scene/mix/kz_menu_mix_easy.ccreator"; }

  tovix2d::Node& getNodeWinModals() override { return VOP_REF_OF_THROW(Tovix2dEx::findChild(*this, "win_modals")); }
  tovix2d::Node& getNodePlateBlack() override {
    return VOP_REF_OF_THROW(Tovix2dEx::findChild(*this, "spr_plt_black"));
  }
  tovix2d::Node& getNodeCondition(int kind) override {
    static const char* const names[eSearch_Num] = {"node_index_condition_01", "node_index_condition_02",
                                                   "node_index_condition_03", "node_index_condition_04"};
    // The mask keeps the index within the four names: kind 4 would give 0 and so
    // "node_index_condition_01".
    return VOP_REF_OF_THROW(Tovix2dEx::findChild(*this, names[kind & 3]));
  }

  // Order matters at the end: updateRankTabs touches the nodes and the button of every tab, so all
  // tabs are set up before it runs.
  void setup() override {
    setupCloseButton(true, false);
    addBackButton();
    m_header = Corvane::Menu::Header::create();
    Tovix2dEx::child(*this, "prefab_header").addChild(m_header.get());
    m_header->setTitleName(Search::Base::getTextTitleName());

    for (int i = 0; i < eSearch_Num; ++i) setupCondition(i);

    m_decide = Corvane::Menu::Button::Basic::create();
    m_decide->setup(&Tovix2dEx::child(*this, "node_btn_decision"), 0,
                    [this](const Corvane::Menu::Button::CallbackInfo&) { onDecideButton(); });

    m_wait = std::make_unique<WaitWindow>(getNodeWinModals(), getNodePlateBlack(), [this] { onCancelButton(); });

    for (int t = 0; t < kTabNum; ++t) setupTab(t);
    updateRankTabs();
  }

  // Undoes what openCondition and openResult did before their push: input comes back, the wait
  // window left up behind the result goes down, and the black layer of a condition screen is
  // removed. The tabs are refreshed because the rank condition may have been switched on or off
  // meanwhile.
  void returnSetup() override {
    enable(true);
    for (auto& list : m_lists) list->filtering(1);
    updateRankTabs();
    m_wait->show(false);
    if (m_conditionLayer) {
      m_conditionLayer->removeFromParent();
      m_conditionLayer = nullptr;
    }
  }

  int32_t update() override {
    bool lost = false;
    const int32_t r = m_background.update(WindowBase::update(), &lost);
    if (lost) m_wait->show(false);
    return r;
  }

  // The rank tabs are left out: their buttons follow only the rank condition, in updateRankTabs.
  void enable(bool on) override {
    WindowBase::enable(on);
    for (auto& list : m_lists) list->setEnableItemAll(on, true);
    if (m_decide) m_decide->setEnableInput(on);
  }

  void onDecideButton() override {
    playMenuSe(Decide);
    startSearch();
  }

  void onCancelButton() override {
    m_background.cancel();
    m_wait->show(false);
  }

  // The enabled check and the immediate enable(false) let one decided row open one screen; a
  // second decision finds the screen disabled. A missing manager is caught before disabling, since
  // without a push no return would enable the screen again.
  void openCondition(int kind) override {
    if (!isEnable() || getMenuManager() == nullptr) return;
    enable(false);
    tovix2d::RefPtr<Corvane::Menu::Base> next;
    switch (kind) {
      case eSearch_Parent: next = tovix2d::RefPtr<Corvane::Menu::Base>(Parent::create().get()); break;
      case eSearch_Child: next = tovix2d::RefPtr<Corvane::Menu::Base>(Child::create().get()); break;
      case eSearch_Kind: next = tovix2d::RefPtr<Corvane::Menu::Base>(Kind::create().get()); break;
      default: next = tovix2d::RefPtr<Corvane::Menu::Base>(Rank::create().get()); break;
    }
    if (m_conditionLayer) m_conditionLayer->removeFromParent();
    m_conditionLayer = Corvane::Menu::Utils::createInvalidateTouchLayerBlack();
    addChild(m_conditionLayer.get());
    slideOptions(*next, false);
    getMenuManager()->push(next);
  }

  // Option 1, for example, shows the selected look on the middle tab and the normal look on the
  // other two. Grey nodes are not touched, so the caller must have hidden them. The value is
  // stored in static state and outlives this screen.
  void selectRankOption(int option) override {
    if (option < 0 || option >= kTabNum) return;
    Search::Base::m_rank_option = option;
    for (int u = 0; u < kTabNum; ++u) {
      showPair(m_tabs[static_cast<std::size_t>(u)].selected, u == option);
      showPair(m_tabs[static_cast<std::size_t>(u)].normal, u != option);
    }
  }

  Corvane::Menu::Choice::Main* getConditionList(int kind) const override {
    return m_lists.at(static_cast<std::size_t>(kind)).get();
  }
  bool isSearching() const override { return m_background.isRunning(); }
  bool isWaitWindowShown() const override { return m_wait && m_wait->isShown(); }
  const std::vector<const MONSTER_INFO*>& children() const override { return m_children; }

private:
  // Each condition is a choice list of exactly one row, so its text, decision and input lock use
  // the ordinary list handling. The callbacks capture i by value because they can run after the
  // loop in setup has ended.
  void setupCondition(int i) {
    tovix2d::Node& node = getNodeCondition(i);
    Tovix2dEx::child<tovix2d::Label>(node, "lab_index_condition").setString(Ui::Utils::message(4, 13, kConditionLabel[i]));
    Corvane::Menu::List::Basic::Config config;
    config.itemNum = 1;
    config.columnNum = 1;
    config.rowNum = 1;
    config.createItem = [] { return std::shared_ptr<Corvane::Menu::List::Item::Basic>(Basic::create()); };
    std::shared_ptr<Corvane::Menu::Choice::Main> list = Corvane::Menu::Choice::Main::create(config);
    list->setFrameVisible(false);
    Tovix2dEx::child(node, "node_list_view").addChild(&VOP_REF_OF_THROW(list->getRootNode()));
    list->setup(
        [i](const Corvane::Menu::List::ItemCallbackInfo& info) {
          if (auto* item = dynamic_cast<Basic*>(info.item.get())) item->setTitle(conditionText(i));
        },
        nullptr);
    list->setCallbackOnDecideSingle([this, i](const Corvane::Menu::List::DecideSingleCallbackInfo&) { openCondition(i); });
    list->setEnableItemAll(true, true);
    m_lists[static_cast<std::size_t>(i)] = std::move(list);
  }

  void setupTab(int t) {
    static const char* const names[kTabNum] = {"node_tab_search_01", "node_tab_search_02", "node_tab_search_03"};
    tovix2d::Node& node = Tovix2dEx::child(*this, names[t]);
    RankTab& tab = m_tabs[static_cast<std::size_t>(t)];
    tovix2d::Node& select = Tovix2dEx::child(node, "node_tab_select");
    tovix2d::Node& grey = Tovix2dEx::child(node, "node_tab_gray");
    tab.normal = {&Tovix2dEx::child(node, "lab_index"), &Tovix2dEx::child(node, "scr_btn_tab_base")};
    tab.selected = {&Tovix2dEx::child(select, "lab_index"), &Tovix2dEx::child(select, "scr_select_color")};
    tab.grey = {&Tovix2dEx::child(grey, "lab_index"), &Tovix2dEx::child(grey, "scr_gray_color")};
    tab.button = Corvane::Menu::Button::Basic::create();
    tab.button->setup(&node, t, [this, t](const Corvane::Menu::Button::CallbackInfo&) {
      playMenuSe(Select);
      selectRankOption(t);
    });
  }

  // Without a rank condition the tabs are grey and disabled and the option is -1. Once a condition
  // exists, -1 becomes 1, while an earlier choice such as 2 is kept.
  void updateRankTabs() {
    const bool rank = Search::Base::mRequire[eSearch_Rank] != 0;
    for (RankTab& tab : m_tabs) {
      showPair(tab.grey, !rank);
      // With a rank condition both looks are switched on only for the moment; selectRankOption
      // below hides one of them on each tab.
      showPair(tab.normal, rank);
      showPair(tab.selected, rank);
      tab.button->setEnable(rank);
    }
    if (!rank) {
      Search::Base::m_rank_option = -1;
      return;
    }
    // This must precede selectRankOption, which ignores -1 and would leave both looks visible.
    if (Search::Base::m_rank_option == -1) Search::Base::m_rank_option = 1;
    selectRankOption(Search::Base::m_rank_option);
  }

  // While a search runs, m_children belongs to its task, so a second start is refused and
  // children() should be read only after the search has ended.
  void startSearch() {
    if (m_background.isRunning()) return;
    m_wait->show(true);
    const bool queued = m_background.start([this] { m_children = m_search.makeListChild(); },
                                           [this] { openResult(); });
    // A pool that refuses the task leaves nothing to wait for.
    if (!queued) m_wait->show(false);
  }

  // The result screen is given m_children itself by reference, not a copy made here. The wait
  // window is not hidden at this point; returnSetup does that.
  void openResult() {
    enable(false);
    tovix2d::RefPtr<Result> next = Result::create(m_children, m_data);
    slideOptions(*next, true);
    if (getMenuManager() != nullptr) getMenuManager()->push(next);
  }

  // Held by reference and passed on to the result screen, so the record must outlive this screen.
  CouplingData& m_data;
  List::CouplingChild m_search;
  std::vector<const MONSTER_INFO*> m_children;
  std::array<std::shared_ptr<Corvane::Menu::Choice::Main>, eSearch_Num> m_lists;
  std::shared_ptr<Corvane::Menu::Button::Basic> m_decide;
  std::array<RankTab, kTabNum> m_tabs;
  std::unique_ptr<WaitWindow> m_wait;
  tovix2d::RefPtr<tovix2d::Node> m_conditionLayer;
  tovix2d::RefPtr<Corvane::Menu::Header> m_header;
  // Last: its task writes m_children and reads m_search.
  BackgroundSearch m_background;
};

}  // namespace

tovix2d::RefPtr<Top> Top::create(CouplingData& data) {
  tovix2d::RefPtr<Top> top = Tovix2dEx::createNode<TopImpl, Top>(data);
  // It opens as the screens it opens do, so nothing below takes a tap through it.
  slideOptions(*top, true);
  return top;
}

}  // namespace Search
}  // namespace Coupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
