/*
 * Runs the encyclopedia's main window: a header, scrolling top pages with tabs and pagers, and a
 * choice list whose entries open further windows. setup() builds the parts in order, because the
 * callbacks it wires use parts made earlier. Page changes flow from the top page's indicator
 * through onPageChanged to the tab marks, while tab and pager touches flow to the top page. A
 * decision pushes a window through the menu manager and disables this one; a list window's return
 * callback enables it again. m_decided, m_kept and m_tabIndex carry state between the callbacks,
 * enable() and update().
 */
#include "Corvane/Field/Menu/Library/Main.h"

#include <array>
#include <functional>
#include <memory>

#include "Base/Exception.h"
#include "Corvane/Field/Menu/Library/Action/Main.h"
#include "Corvane/Field/Menu/Library/Feature/Main.h"
#include "Corvane/Field/Menu/Library/Item/Main.h"
#include "Corvane/Field/Menu/Library/Monster/Main.h"
#include "Corvane/Field/Menu/Library/Skill/Main.h"
#include "Corvane/Field/Menu/Library/Top/Main.h"
#include "Corvane/Field/Menu/Library/Trophy/Main.h"
#include "Corvane/Menu/ActionList.h"
#include "Corvane/Menu/Button/Basic.h"
#include "Corvane/Menu/Button/Utility.h"
#include "Corvane/Menu/Choice/Main.h"
#include "Corvane/Menu/FeatList.h"
#include "Corvane/Menu/Header.h"
#include "Corvane/Menu/ItemList.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/SkillList.h"
#include "Corvane/Menu/TrophyList.h"
#include "Corvane/Menu/TwoColumnList/Item/Basic.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Scene.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Library {

namespace {

using Corvane::Menu::Base;
using Row = Corvane::Menu::TwoColumnList::Item::Basic;

// One entry per top page; pages 1-3 share the library tab and pages 5-6 the online tab.
constexpr std::array<const char*, 7> kTabs = {"node_tab_player",        "node_tab_library",      "node_tab_library",
                                              "node_tab_library",       "node_tab_record",       "node_tab_communication",
                                              "node_tab_communication"};
// Sprites hidden under the choice list's root; a name that is not found there is skipped.
constexpr const char* kFrameSprites[] = {"spr_win_wood", "spr_win_flame", "spr_dent_l", "spr_dent_r", "spr_win_dent"};

// A tab button with its selected mark.
struct Tab {
  std::shared_ptr<Corvane::Menu::Button::Basic> button;
  tovix2d::Node* mark = nullptr;
  void select(bool on) const { mark->setVisible(on); }
};

// Blacks out the window below, then pushes a detail page for one id, handing it the ids of the
// list it was opened from. The cover is the caller's own member, so that the list's return
// callback can remove it later.
template <class Page>
void openDetail(Base& over, tovix2d::RefPtr<tovix2d::Node>& cover, int id, const std::vector<int>& ids) {
  Corvane::Menu::Se::playDecide();
  cover = Corvane::Menu::Utils::createInvalidateTouchLayerBlack();
  over.addChild(cover.get());
  tovix2d::RefPtr<Page> page = Page::create(id, ids);
  page->m_menuId = 1;
  page->m_closeTargetId = 1;
  page->m_openEffect = 1;
  page->m_closeEffect = 1;
  page->m_keepLowerVisible = true;
  page->m_isPreset = false;
  page->m_forceBackButton = false;
  page->m_ownTouchBlock = true;
  if (over.getMenuManager() != nullptr) over.getMenuManager()->push(tovix2d::RefPtr<Base>(page.get()));
}

class MainImpl final : public Main {
public:
  InitializationParameter initializationParameter() override {
    return "2D/scene/library/kz_library_win_common.ccreator";
  }

  void setup() override {
    m_menuId = 3;
    m_closeTargetId = 1;
    m_openEffect = 1;
    m_closeEffect = 1;
    m_keepLowerVisible = false;
    m_isPreset = false;
    m_forceBackButton = true;
    m_ownTouchBlock = true;

    m_header = Corvane::Menu::Header::create();
    Tovix2dEx::child(*this, "prefab_header").addChild(m_header.get());
    m_header->setTitleName(getHeaderText());

    // The pagers may be wired before the top page exists: they look at m_next and m_prev only when
    // touched.
    loadTab();
    setupTab();

    tovix2d::Node& window = VOP_REF_OF_THROW(Tovix2dEx::findChild(*getRoot(), "node_window"));
    // m_top holds no reference of its own, so the page must be kept alive elsewhere.
    m_top = Top::Main::create(window).get();
    m_next = [this] { m_top->scrollNextPage(); };
    m_prev = [this] { m_top->scrollPrevPage(); };
    m_top->setIndicatorCallback([this](const Ui::TouchCallBackInfo* info) { onPageChanged(info); });
    // Attached only now that m_top is set, because onTabTapped uses it without a null check.
    for (const Tab& tab : m_tabs) {
      tab.button->setCallbackTap([this](const Corvane::Menu::Button::CallbackInfo& info) { onTabTapped(info); });
    }

    // Filled before the choice is set up, since the item callback reads its text from here by
    // index.
    m_texts = makeItemTexts();
    Corvane::Menu::List::Basic::Config config = makeListConfig();
    m_choice = Corvane::Menu::Choice::Main::create(config);
    m_choice->setup(
        [this](const Corvane::Menu::List::ItemCallbackInfo& info) {
          // createItem in makeListConfig makes each item a Row, so the cast fits the items of this
          // list.
          auto* row = dynamic_cast<Row*>(info.item.get());
          if (row != nullptr && info.index < m_texts.size()) row->setTextCenter(m_texts[info.index]);
        },
        nullptr);
    m_choice->setCallbackOnDecideSingle([this](const Corvane::Menu::List::DecideSingleCallbackInfo& info) {
      if (!isEnable()) return;
      // onDecided() ends in enable(false). The flag is set after it, so that this first disabling
      // does not count in enable() as one that follows the decision.
      onDecided(info);
      m_decided = true;
    });
    tovix2d::Node& listView = Tovix2dEx::child(*this, "node_list_view");
    tovix2d::Node& listRoot = VOP_REF_OF_THROW(m_choice->getRootNode());
    // The list's root grows from its lower-left corner, as the node's own place does.
    listView.addChild(&listRoot);
    for (const char* name : kFrameSprites) {
      if (tovix2d::Node* sprite = Tovix2dEx::findChild(listRoot, name)) sprite->setVisible(false);
    }
    m_choice->setEnableItemAll(true, true);

    setupCloseButton(true, true);
  }

  int32_t update() override {
    const int32_t state = WindowBase::update();
    // After a tap on tab 4, entries 0 to 3 are switched off at each update, whatever onPageChanged
    // switched on for them. With m_tabIndex at 0 the loop does nothing.
    for (int i = 0; i < m_tabIndex && i < static_cast<int>(m_tabs.size()); ++i) {
      if (m_tabs[i].mark->isVisible()) m_tabs[i].mark->setVisible(false);
    }
    if ((state == Close || state == Back) && m_top != nullptr) m_top->disablePlayerButton();
    return state;
  }

  // Also decides when the chosen entry loses its selection. After a decision, the first call, on
  // or off, only sets m_kept; the next call with false clears the selection and both flags. For a
  // list window, the return calls enable(true), which sets m_kept, and the following enable(false)
  // lets the entry go.
  void enable(bool on) override {
    WindowBase::enable(on);
    if (m_choice) m_choice->setEnableItemAll(on, true);
    if (!m_decided) return;
    if (on || !m_kept) {
      m_kept = true;
    } else {
      // A second disabling after a decision: the entry is let go.
      m_choice->selectAll(false);
      m_decided = false;
      m_kept = false;
    }
  }

  std::string getHeaderText() const override { return Ui::Utils::message(18, 0, 0); }
  std::vector<std::string> makeItemTexts() const override {
    std::vector<std::string> texts;
    // Entry 0 takes message 6 and entry 5 message 11, so the messages must stand in the order of
    // the cases in onDecided().
    for (int i = 0; i < getItemNum(); ++i) texts.push_back(Ui::Utils::message(18, 0, static_cast<unsigned short>(6 + i)));
    return texts;
  }
  // Sets the number of texts and list items; a change here needs a matching case in onDecided().
  int getItemNum() const override { return 6; }
  Corvane::Menu::List::Basic::Config makeListConfig() const override {
    Corvane::Menu::List::Basic::Config config;
    config.itemNum = static_cast<uint32_t>(getItemNum());
    config.columnNum = 2;
    // Whole division: 6 items in 2 columns give 3 rows, so the item count has to stay even.
    config.rowNum = config.itemNum / 2;
    config.createItem = [] { return std::shared_ptr<Corvane::Menu::List::Item::Basic>(Row::create()); };
    config.isScroll = false;
    return config;
  }

  // Maps the entry's index to its window. The monster page is pushed directly, while the other
  // entries go through a list window that opens the detail page. An index outside 0 to 5 pushes
  // nothing and leaves this window enabled.
  void onDecided(const Corvane::Menu::List::DecideSingleCallbackInfo& info) override {
    tovix2d::RefPtr<Base> next;
    switch (info.index) {
      case 0:
        next = tovix2d::RefPtr<Base>(Monster::Main::create().get());
        break;
      case 1:
        next = list<Corvane::Menu::SkillList, Skill::Main>(Corvane::Menu::SkillList::makeLibrarySkillsBySaveData());
        break;
      case 2:
        next = list<Corvane::Menu::ActionList, Action::Main>(Corvane::Menu::ActionList::makeLibraryActionsBySaveData());
        break;
      case 3:
        next = list<Corvane::Menu::FeatList, Feature::Main>(Corvane::Menu::FeatList::makeLibraryFeatsBySaveData());
        break;
      case 4:
        next = list<Corvane::Menu::ItemList, Item::Main>(Corvane::Menu::ItemList::makeLibraryItemsBySaveData());
        break;
      case 5:
        next = list<Corvane::Menu::TrophyList, Trophy::Main>(Corvane::Menu::TrophyList::makeLibraryTrophysBySaveData());
        break;
      default:
        return;
    }
    if (getMenuManager() != nullptr) getMenuManager()->push(next);
    enable(false);
  }

  Top::Main* topPage() const override { return m_top; }
  int currentTabIndex() const override { return m_tabIndex; }
  // Entries 1 to 3 name the same tab node and so give the same answer, as do 5 and 6.
  bool tabSelected(int entry) const override {
    return entry >= 0 && entry < static_cast<int>(m_tabs.size()) && m_tabs[entry].mark->isVisible();
  }
  tovix2d::Node* cover() const override { return m_cover.get(); }
  Corvane::Menu::List::Basic* choice() const override { return m_choice.get(); }

private:
  // Builds a list window for the ids and ties it to the detail type Page. A decided id opens the
  // page over a cover; on return this window is enabled again and the cover, if there is one, is
  // taken off. Both callbacks capture this, so the window must outlive them.
  template <class List, class Page>
  tovix2d::RefPtr<Base> list(std::vector<int> ids) {
    tovix2d::RefPtr<List> window = List::create(std::move(ids), Ui::Utils::message(18, 0, 0), true);
    window->enableFoundOrder(false);
    window->setDecidedCallback([this](int id, const std::vector<int>& shown) { openDetail<Page>(*this, m_cover, id, shown); });
    window->setReturnCallback([this] {
      enable(true);
      if (m_cover) {
        m_cover->removeFromParent();
        m_cover = nullptr;
      }
    });
    return tovix2d::RefPtr<Base>(window.get());
  }

  void loadTab() {
    // The lambda keeps a reference to step, which is sound because only the members m_prev and
    // m_next are passed in.
    auto pager = [this](const char* name, std::function<void()>& step) {
      return Corvane::Menu::Button::Utility::createAndAddEventListener(Tovix2dEx::child(*this, name),
                                                                         [this, &step](tovix2d::Node&) {
                                                                           if (!step) return;
                                                                           step();
                                                                           // Paging ends the hiding of lower tabs that update()
                                                                           // does after a tap.
                                                                           m_tabIndex = 0;
                                                                         });
    };
    m_pagerLeft = pager("node_btn_pager_l", m_prev);
    m_pagerRight = pager("node_btn_pager_r", m_next);
  }

  void setupTab() {
    tovix2d::Node& tabs = Tovix2dEx::child(*this, "node_tab");
    for (std::size_t i = 0; i < kTabs.size(); ++i) {
      tovix2d::Node* node = Tovix2dEx::findChild(tabs, kTabs[i]);
      if (node == nullptr) continue;
      Tab tab;
      tab.mark = &Tovix2dEx::child(*node, "node_tab_select");
      tab.button = Corvane::Menu::Button::Basic::create();
      // The table position becomes the button's tag, which onTabTapped uses as the page number.
      tab.button->setup(node, static_cast<int32_t>(i), nullptr);
      m_tabs.push_back(std::move(tab));
    }
    for (std::size_t i = 0; i < m_tabs.size(); ++i) m_tabs[i].select(i == 0);
  }

  void onTabTapped(const Corvane::Menu::Button::CallbackInfo& info) {
    m_top->scrollToPage(info.tag);
    m_tabIndex = info.tag;
  }

  // Moves the selected mark to the tab of the new page. A negative page, or a window without tabs,
  // changes nothing.
  void onPageChanged(const Ui::TouchCallBackInfo* info) {
    if (info == nullptr) return;
    const int n = static_cast<int>(m_tabs.size());
    int p = info->index;
    if (p < 0 || n == 0) return;
    // A page past the last tab marks the last one.
    if (p >= n) p = n - 1;
    const bool library = p >= 1 && p <= 3;
    const bool online = p == 5 || p == 6;
    // Entries that share a tab share its mark too, so a plain t == p would fail: on page 1, entry
    // 2 would hide the mark that entry 1 had just shown. Page 2 therefore selects entry 1's mark
    // for each of entries 1 to 3.
    for (int t = 0; t < n; ++t) {
      if (library && t >= 1 && t <= 3) {
        m_tabs[1].select(true);
      } else if (online && (t == 5 || t == 6)) {
        m_tabs[5].select(true);
      } else {
        m_tabs[t].select(t == p);
      }
    }
  }

  Top::Main* m_top = nullptr;
  std::shared_ptr<Corvane::Menu::Choice::Main> m_choice;
  std::vector<std::string> m_texts;
  // The black cover under an open detail page; null when none is up.
  tovix2d::RefPtr<tovix2d::Node> m_cover;
  std::vector<Tab> m_tabs;
  std::function<void()> m_next;
  std::function<void()> m_prev;
  Tovix2dEx::EventListenerTouchOneByOne* m_pagerLeft = nullptr;
  Tovix2dEx::EventListenerTouchOneByOne* m_pagerRight = nullptr;
  // True from a decision until enable() lets the entry go.
  bool m_decided = false;
  // True once enable() has been called after the decision.
  bool m_kept = false;
  // The tag of the last tapped tab, or 0 after a pager step; scrolling by other means does not
  // change it.
  int m_tabIndex = 0;
  tovix2d::RefPtr<Corvane::Menu::Header> m_header;
};

}  // namespace

tovix2d::RefPtr<Main> Main::create() { return Tovix2dEx::createNode<MainImpl, Main>(); }

}  // namespace Library
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
