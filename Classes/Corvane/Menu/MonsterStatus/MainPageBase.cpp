/*
 * Builds the monster status window in three forms: field, own monster in battle, and enemy in
 * battle. Each form has a tab bar, a page view and a fixed array of page objects that are created
 * once and refilled by setup. Setup collects the roots of the pages in use and records in
 * m_sectionTop where each section starts. That table links both directions: a tapped tab is turned
 * into a page to scroll to, and a page change is turned into the tab to light up. It has to be
 * filled before either callback gives useful results.
 */
#include "Corvane/Menu/MonsterStatus/MainPageBase.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>
#include <utility>

#include "Base/Exception.h"
#include "Corvane/Menu/Base.h"
#include "Corvane/Menu/MonsterStatus/Basic.h"
#include "Corvane/Menu/MonsterStatus/Characteristic.h"
#include "Corvane/Menu/MonsterStatus/FamilyTree.h"
#include "Corvane/Menu/MonsterStatus/Resistance.h"
#include "Corvane/Menu/MonsterStatus/Skill.h"
#include "Corvane/Menu/MonsterStatus/StateChange.h"
#include "Corvane/Menu/Button/Utility.h"
#include "Corvane/Menu/Utils.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "Tovix2dEx/Touch/InvalidateTouchBehindNode.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Menu {
namespace MonsterStatus {

// The window with both tab bars; the type decides which one shows.
class TabBase : public Tovix2dEx::CreatorHelper {
public:
  enum class eType { Field = 0, Battle = 1 };

  explicit TabBase(eType type) : m_type(type) {}

  InitializationParameter initializationParameter() override {
    return "2D/scene/common/kz_window_monster_status.ccreator";
  }
  void initializeCallback() override { load(); }

  void setNextPageCallback(std::function<void()> fn) { m_next = std::move(fn); }
  void setPrevPageCallback(std::function<void()> fn) { m_prev = std::move(fn); }
  // The tab buttons are switched off one by one, while the pager arrows are not in m_buttons and
  // check m_enabled for themselves.
  void enable(bool enable) {
    m_enabled = enable;
    for (const auto& button : m_buttons) button->setEnableInput(enable);
  }

  tovix2d::Node& getPageViewNode() { return Tovix2dEx::child(nodeTree(), "node_page_view"); }

  // One select button per tab name under the bar of this type; the tag is the position.
  void setup(const std::vector<const char*>& names, Button::Basic::Callback callback, int32_t active) {
    // Both bar pointers are set by load, so load has to run before this.
    tovix2d::Node& parent = *(m_type == eType::Field ? m_fieldTab : m_battleTab);
    m_buttons.clear();
    m_buttons.reserve(names.size());
    for (const char* name : names) {
      Utils::execFuncWithChild(&parent, name, [this, &callback](tovix2d::Node& node) {
        std::shared_ptr<Button::Select> button = Button::Select::create();
        if (!button) return;
        button->setCoverName("node_tab_select");
        // The tag is the count of buttons made so far. A button that can't be created is skipped
        // without using up a number, so a tag is the same as the button's index in m_buttons,
        // which activeButton relies on.
        button->setup(&node, static_cast<int32_t>(m_buttons.size()), callback);
        button->setSelect(1);
        m_buttons.push_back(std::move(button));
      });
    }
    activeButton(active);
  }

  // Lights the cover of button n and darkens the rest; a number outside the list, such as -1,
  // darkens them all.
  void activeButton(int32_t n) {
    for (size_t i = 0; i < m_buttons.size(); ++i) m_buttons[i]->setVisibleCover(static_cast<int32_t>(i) == n);
  }

  // The bars are set up with an empty callback, and the owning page puts in the real one here once
  // the tab exists.
  void setInputCallback(const Button::Basic::Callback& callback) {
    for (const auto& button : m_buttons) button->setCallbackTap(callback);
  }

  int32_t getButtonNum() const { return static_cast<int32_t>(m_buttons.size()); }

protected:
  // Binds the scene to this object: finds both bars, shows the one for m_type and connects the
  // arrows. Derived tabs call it first in their own initializeCallback, which replaces the one
  // above.
  void load() {
    Menu::Base::setupRootNode(nodeTree(), false);
    m_fieldTab = &Tovix2dEx::child(nodeTree(), "node_tab");
    m_fieldTab->setVisible(m_type == eType::Field);
    m_battleTab = &Tovix2dEx::child(nodeTree(), "node_tab_battle");
    m_battleTab->setVisible(m_type == eType::Battle);
    Button::Utility::createAndAddEventListener(Tovix2dEx::child(nodeTree(), "node_pager_left"), [this](tovix2d::Node&) {
      // The callback is looked up at the time of the tap, so it may be set after loading, and a
      // tap before that does nothing.
      if (m_enabled && m_prev) m_prev();
    });
    Button::Utility::createAndAddEventListener(Tovix2dEx::child(nodeTree(), "node_pager_right"), [this](tovix2d::Node&) {
      if (m_enabled && m_next) m_next();
    });
    // Touches on the status window must not reach what lies behind it.
    m_blocker = Tovix2dEx::InvalidateTouchBehindNode::create(nodeTree());
  }

  tovix2d::Node* m_fieldTab = nullptr;
  tovix2d::Node* m_battleTab = nullptr;

private:
  std::vector<std::shared_ptr<Button::Select>> m_buttons;
  eType m_type;
  std::function<void()> m_next;
  std::function<void()> m_prev;
  bool m_enabled = true;
  // Keeps a reference to the blocker for as long as the window exists.
  tovix2d::RefPtr<Tovix2dEx::InvalidateTouchBehindNode> m_blocker;
};

namespace {

// The enemy's tab bar: traits and resistances are not told, so their tabs are dark.
class BattleTabEnemy final : public TabBase {
public:
  BattleTabEnemy() : TabBase(eType::Battle) {}
  void initializeCallback() override {
    load();
    // Two buttons with tags 0 and 1 match the two sections the enemy page has. The other two tabs
    // get no button here and so send no tag.
    setup({"node_tab_status", "node_tab_state_change"}, {}, 0);
    for (const char* name : {"node_tab_characteristic", "node_tab_resistance"}) {
      tovix2d::Node& tab = Tovix2dEx::child(*m_battleTab, name);
      Utils::setColorDark(tab, true);
      // activeButton reaches just the tabs with a button, so the covers of the dark tabs have to
      // be hidden by hand.
      Tovix2dEx::child(tab, "node_tab_select").setVisible(false);
    }
  }
};

class FieldTab final : public TabBase {
public:
  FieldTab() : TabBase(eType::Field) {}
  void initializeCallback() override {
    load();
    // The order of the names gives the tags, so it must match the order in which
    // MainPageImpl::setup fills m_sectionTop: status 0, traits 1, resistances 2, skills 3, family
    // tree 4.
    setup({"node_tab_status", "node_tab_characteristic", "node_tab_resistance", "node_tab_skill",
           "node_tab_family_tree"},
          {}, 0);
  }
};

class BattleTab final : public TabBase {
public:
  BattleTab() : TabBase(eType::Battle) {}
  void initializeCallback() override {
    load();
    // Same rule as in the field, but with the battle order: state changes come second and there
    // are no skill or family tabs.
    setup({"node_tab_status", "node_tab_state_change", "node_tab_characteristic", "node_tab_resistance"}, {}, 0);
  }
};

// Creates the concrete tab and returns it as its base. The second RefPtr is made while the first
// still holds the node, so the node is not released in between.
template <class Tab, class... Args>
tovix2d::RefPtr<TabBase> makeTab(Args&&... args) {
  return tovix2d::RefPtr<TabBase>(Tovix2dEx::createNode<Tab>(std::forward<Args>(args)...).get());
}

// The pages of one section never take more than its three slots.
constexpr int kSectionPages = 3;

// Keeps the page loops inside their slots: 5 wanted pages become 3, and 2 stay 2. Callers pass the
// clamped number on as the page total, so a page is told the count that is really shown.
int clampPages(int pages) { return std::min(pages, kSectionPages); }

// Turns a slot of the page array into its concrete type. An empty slot and a page of another type
// both give a null pointer and are reported with the given condition text, source and function
// name.
template <class T>
T& pageAs(const std::unique_ptr<Base>& slot, const char* condition, const char* source, const char* function) {
  T* page = dynamic_cast<T*>(slot.get());
  if (page == nullptr) ::Vop::Detail::throwCondition(condition, {}, source, __LINE__, function);
  return *page;
}

// The page view takes each page's root; a root still held by the page view's old layout is
// taken from it first.
void collect(std::vector<tovix2d::Node*>& nodes, Base& page) {
  tovix2d::Node* root = page.getRootNode();
  if (root->getParent() != nullptr) root->removeFromParent();
  // The list stores plain pointers, so the page objects must stay alive until the view has taken
  // the nodes.
  nodes.push_back(root);
}

// The field form: status, traits, resistances, skills and family tree. When it is filled again it
// returns to the section that was open, not to the exact page.
class MainPageImpl final : public MainPageBase {
public:
  // First slot of each section in m_pages: traits use 1 to 3, resistances 4 to 6, skills 7 to 9,
  // and the tree 10. These are not page view positions, because unused slots are left out there;
  // those positions are kept in m_sectionTop.
  enum ePage { Basic = 0, Characteristic01 = 1, Resistance01 = 4, Skill01 = 7, FamilyTree = 10, Num = 11 };

  MainPageImpl() { init(); }

  void setup(const MONSTER_INFO& info, boost::optional<const BTLMNS&> btlmns) override {
    static const char* const kSource = "Classes/Corvane/Menu/MonsterStatus/MainPage";
    PageViewHelper& view = pageView();
    // The open section must be worked out before the pages are removed and while m_sectionTop
    // still describes the old layout. With tops 0, 1, 3, 4, 6 and page 5 open, the search from the
    // back passes 6 and stops at 4, which is section 3. On the first call there are no pages and
    // the search is skipped.
    if (view.getPageCount() > 0) {
      const int32_t page = view.getIndex();
      m_lastSection = 0;
      for (int32_t s = 4; s >= 1; --s) {
        if (page >= m_sectionTop[static_cast<size_t>(s)]) {
          m_lastSection = s;
          break;
        }
      }
    }
    view.removeAllPages();
    std::vector<tovix2d::Node*> nodes;
    m_sectionTop[0] = 0;
    auto& basic = pageAs<MonsterStatus::Basic>(m_pages[Basic], "dynamic_cast<Basic*>(m_page_list[ePage::Basic].get())",
                                               kSource, "addBasicPage");
    basic.setup(info, btlmns);
    collect(nodes, basic);

    // The number of nodes collected so far is the position the next page will get. With two trait
    // pages, one resistance page and two skill pages the tops become 0, 1, 3, 4 and 6.
    m_sectionTop[1] = static_cast<int32_t>(nodes.size());
    // The list is made once and shared, so the page count and the content of each page come from
    // the same data.
    const std::vector<int> traits = MonsterStatus::Characteristic::makeList(info, false);
    const int traitPages = clampPages(MonsterStatus::Characteristic::calcPageMax(traits));
    for (int i = 0; i < traitPages; ++i) {
      auto& page = pageAs<MonsterStatus::Characteristic>(
          m_pages[static_cast<size_t>(Characteristic01 + i)],
          "dynamic_cast<Characteristic*>(m_page_list[(ePage)index].get())", kSource, "addCharacteristicPage");
      page.setup(traits, i, traitPages);
      collect(nodes, page);
    }

    m_sectionTop[2] = static_cast<int32_t>(nodes.size());
    const std::vector<unsigned char> tolerances = MonsterStatus::Resistance::makeList(info);
    const int tolerancePages = clampPages(MonsterStatus::Resistance::calcPageMax(tolerances));
    for (int i = 0; i < tolerancePages; ++i) {
      auto& page = pageAs<MonsterStatus::Resistance>(m_pages[static_cast<size_t>(Resistance01 + i)],
                                                     "dynamic_cast<Resistance*>(m_page_list[(ePage)index].get())",
                                                     kSource, "addResistancePage");
      page.setup(tolerances, i, tolerancePages);
      collect(nodes, page);
    }

    m_sectionTop[3] = static_cast<int32_t>(nodes.size());
    // Eight learned skills would ask for 4 pages and are cut to the 3 slots.
    const int skillPages = clampPages(getSkillPageMax(info));
    for (int i = 0; i < skillPages; ++i) {
      auto& page = pageAs<MonsterStatus::Skill>(m_pages[static_cast<size_t>(Skill01 + i)],
                                                "dynamic_cast<Skill*>(m_page_list[(ePage)index].get())", kSource,
                                                "addSkillPage");
      page.setup(info, i, skillPages);
      collect(nodes, page);
    }

    m_sectionTop[4] = static_cast<int32_t>(nodes.size());
    auto& tree = pageAs<MonsterStatus::FamilyTree>(
        m_pages[FamilyTree], "dynamic_cast<FamilyTree*>(m_page_list[ePage::FamilyTree].get())", kSource,
        "addFamilyTreePage");
    tree.setup(info);
    collect(nodes, tree);

    view.addPage(nodes);
    // The remembered section is looked up in the new table, so it opens at its first page even if
    // the sections before it grew or shrank. A position beyond the last page falls back to page 0.
    int32_t current = m_lastSection < 5 ? m_sectionTop[static_cast<size_t>(m_lastSection)] : 0;
    if (current >= view.getPageCount()) current = 0;
    view.setCurrentPageIndex(current);
  }

  int32_t convTagToPageTopIndex(int32_t tag) const override {
    // A tag outside the table throws instead of reading past its end.
    if (tag < 0 || static_cast<size_t>(tag) >= m_sectionTop.size()) throw std::out_of_range("array::at");
    return m_sectionTop[static_cast<size_t>(tag)];
  }

protected:
  tovix2d::RefPtr<TabBase> createTab() override { return makeTab<FieldTab>(); }
  // Creates a page for every slot up front, whether or not a monster will need it. Traits,
  // resistances and skills share m_resource, so that has to exist already.
  void initCallback() override {
    m_pages[Basic] = MonsterStatus::Basic::create();
    for (int i = 0; i < kSectionPages; ++i) {
      m_pages[static_cast<size_t>(Characteristic01 + i)] = MonsterStatus::Characteristic::create(m_resource);
    }
    for (int i = 0; i < kSectionPages; ++i) {
      m_pages[static_cast<size_t>(Resistance01 + i)] = MonsterStatus::Resistance::create(m_resource);
    }
    for (int i = 0; i < kSectionPages; ++i) m_pages[static_cast<size_t>(Skill01 + i)] = MonsterStatus::Skill::create(m_resource);
    m_pages[FamilyTree] = MonsterStatus::FamilyTree::create();
  }

private:
  std::array<std::unique_ptr<Base>, Num> m_pages;
};

// The state-change, trait and resistance sections shared by both battle pages.
template <size_t N>
void addStateChangePages(std::array<std::unique_ptr<Base>, N>& pages, size_t first, const MONSTER_INFO& info,
                         const boost::optional<const BTLMNS&>& btlmns, std::vector<tovix2d::Node*>& nodes,
                         const char* condition, const char* source) {
  // The list comes from both the monster record and the optional battle data, and is built once
  // for all its pages.
  const StateChange::ChangeList list = StateChange::makeList(info, btlmns);
  const int count = clampPages(StateChange::calcPageMax(list));
  for (int i = 0; i < count; ++i) {
    auto& page = pageAs<StateChange>(pages[first + static_cast<size_t>(i)], condition, source, "setup");
    page.setup(list, i, count);
    collect(nodes, page);
  }
}

// The battle form for an own monster: status, state changes, traits and resistances. It comes back
// to the same page number after a refill, where the field form comes back to a section.
class BattleMainPageImpl final : public MainPageBase {
public:
  // Slots 1 to 3 hold state changes, 4 to 6 traits and 7 to 9 resistances.
  enum ePage { Basic = 0, StateChange01 = 1, Characteristic01 = 4, Resistance01 = 7, Num = 10 };

  BattleMainPageImpl() { init(); }

  void setup(const MONSTER_INFO& info, boost::optional<const BTLMNS&> btlmns) override {
    static const char* const kSource = "Classes/Corvane/Menu/MonsterStatus/BattleMainPage";
    PageViewHelper& view = pageView();
    // Read before the pages are removed, since the old position is gone afterwards.
    const int32_t remembered = view.getPageCount() > 0 ? view.getIndex() : 0;
    view.removeAllPages();
    std::vector<tovix2d::Node*> nodes;
    m_sectionTop[0] = 0;
    auto& basic = pageAs<MonsterStatus::Basic>(
        m_pages[Basic], "dynamic_cast<Corvane::Menu::MonsterStatus::Basic*>(mPageList[ePage::Basic].get())", kSource,
        "setup");
    basic.setup(info, btlmns);
    collect(nodes, basic);
    // The status section is a single page, so the next one starts at 1.
    m_sectionTop[1] = 1;
    addStateChangePages(m_pages, StateChange01, info, btlmns, nodes,
                        "dynamic_cast<StateChange*>(mPageList[StateChange01 + i].get())", kSource);
    m_sectionTop[2] = static_cast<int32_t>(nodes.size());
    const std::vector<int> traits = MonsterStatus::Characteristic::makeList(info, false);
    const int traitPages = clampPages(MonsterStatus::Characteristic::calcPageMax(traits));
    for (int i = 0; i < traitPages; ++i) {
      auto& page = pageAs<MonsterStatus::Characteristic>(
          m_pages[static_cast<size_t>(Characteristic01 + i)],
          "dynamic_cast<Characteristic*>(mPageList[ePage::Characteristic01 + i].get())", kSource, "setup");
      page.setup(traits, i, traitPages);
      collect(nodes, page);
    }
    m_sectionTop[3] = static_cast<int32_t>(nodes.size());
    const std::vector<unsigned char> tolerances = MonsterStatus::Resistance::makeList(info);
    const int tolerancePages = clampPages(MonsterStatus::Resistance::calcPageMax(tolerances));
    for (int i = 0; i < tolerancePages; ++i) {
      auto& page = pageAs<MonsterStatus::Resistance>(
          m_pages[static_cast<size_t>(Resistance01 + i)],
          "dynamic_cast<Resistance*>(mPageList[ePage::Resistance01 + i].get())", kSource, "setup");
      page.setup(tolerances, i, tolerancePages);
      collect(nodes, page);
    }
    view.addPage(nodes);
    // The new layout may be shorter: a remembered page 5 in a view of 4 pages opens page 0
    // instead.
    view.setCurrentPageIndex(remembered >= 0 && remembered < view.getPageCount() ? remembered : 0);
  }

  // Tags come only from the bar's own four buttons.
  int32_t convTagToPageTopIndex(int32_t tag) const override { return m_sectionTop[static_cast<size_t>(tag)]; }

protected:
  tovix2d::RefPtr<TabBase> createTab() override { return makeTab<BattleTab>(); }
  void initCallback() override {
    m_pages[Basic] = MonsterStatus::Basic::create();
    for (int i = 0; i < kSectionPages; ++i) m_pages[static_cast<size_t>(StateChange01 + i)] = StateChange::create(m_resource);
    for (int i = 0; i < kSectionPages; ++i) {
      m_pages[static_cast<size_t>(Characteristic01 + i)] = MonsterStatus::Characteristic::create(m_resource);
    }
    for (int i = 0; i < kSectionPages; ++i) {
      m_pages[static_cast<size_t>(Resistance01 + i)] = MonsterStatus::Resistance::create(m_resource);
    }
  }

private:
  std::array<std::unique_ptr<Base>, Num> m_pages;
};

// The enemy form, with status and state changes alone. It doesn't remember a position and opens at
// the first page on each setup.
class BattleMainPageEnemyImpl final : public MainPageBase {
public:
  // One status slot and three for state changes make the 4 of ePage_Num.
  enum ePage { ePage_Basic = 0, ePage_StateChange_01 = 1, ePage_Num = 4 };

  BattleMainPageEnemyImpl() { init(); }

  void setup(const MONSTER_INFO& info, boost::optional<const BTLMNS&> btlmns) override {
    static const char* const kSource = "Classes/Corvane/Menu/MonsterStatus/BattleMainPageEnemy";
    PageViewHelper& view = pageView();
    view.removeAllPages();
    std::vector<tovix2d::Node*> nodes;
    m_sectionTop[0] = 0;
    auto& basic = pageAs<MonsterStatus::Basic>(m_pages[ePage_Basic], "dynamic_cast<Basic*>(mPageList[ePage_Basic].get())",
                                               kSource, "setup");
    basic.setup(info, btlmns);
    collect(nodes, basic);
    m_sectionTop[1] = 1;
    addStateChangePages(m_pages, ePage_StateChange_01, info, btlmns, nodes,
                        "dynamic_cast<StateChange*>(mPageList[ePage_StateChange_01 + i].get())", kSource);
    view.addPage(nodes);
    view.setCurrentPageIndex(0);
  }

  // The enemy bar has tags 0 and 1, and setup fills both of these entries.
  int32_t convTagToPageTopIndex(int32_t tag) const override { return m_sectionTop[static_cast<size_t>(tag)]; }

protected:
  tovix2d::RefPtr<TabBase> createTab() override { return makeTab<BattleTabEnemy>(); }
  void initCallback() override {
    m_pages[ePage_Basic] = MonsterStatus::Basic::create();
    for (int i = 0; i < kSectionPages; ++i) {
      m_pages[static_cast<size_t>(ePage_StateChange_01 + i)] = StateChange::create(m_resource);
    }
  }

private:
  std::array<std::unique_ptr<Base>, ePage_Num> m_pages;
};

}  // namespace

// Runs after the derived class has given up its page array. The view is emptied here while the tab
// and the other members of this base still exist.
MainPageBase::~MainPageBase() {
  if (m_pageView) m_pageView->removeAllPages();
}

// Called from the constructors of the derived classes, because createTab and initCallback are
// virtual and would not reach the derived versions from a base constructor. The order matters: the
// page view is built on a node of the tab, and the pages made in initCallback need m_resource.
void MainPageBase::init() {
  m_tab = createTab();
  m_resource = Resource::create();
  m_pageView = PageViewHelper::create(&m_tab->getPageViewNode(), true, false);
  m_pageView->setIndicatorCallback([this](Ui::TouchCallBackInfo* info) { pageIndicatorCallback(info); });
  // Replaces the empty callbacks the tab buttons were created with, which is why the tab has to be
  // complete by now.
  m_tab->setInputCallback([this](const Button::CallbackInfo& info) { inputCallback(info); });
  m_tab->setNextPageCallback([this] { m_pageView->scrollNextPage(); });
  m_tab->setPrevPageCallback([this] { m_pageView->scrollPrevPage(); });
  initCallback();
}

// Lights the tab whose section holds the shown page. With tops 0, 1, 3, 4, page 3 matches button 2
// directly, while page 2 lies below top 3 and so belongs to button 1. A page behind the last top
// belongs to the last button.
void MainPageBase::pageIndicatorCallback(const Ui::TouchCallBackInfo* info) {
  if (info == nullptr) return;
  const int32_t page = info->index;
  // The enemy bar has fewer buttons than the table has entries, so the entries it doesn't fill are
  // not looked at.
  const int32_t buttons = std::min<int32_t>(m_tab->getButtonNum(), static_cast<int32_t>(m_sectionTop.size()));
  for (int32_t b = 0; b < buttons; ++b) {
    const int32_t top = m_sectionTop[static_cast<size_t>(b)];
    if (top == page) {
      m_tab->activeButton(b);
      return;
    }
    if (page < top) {
      m_tab->activeButton(b - 1);
      return;
    }
  }
  m_tab->activeButton(m_tab->getButtonNum() - 1);
}

// The tag of the tapped button is its section number, which the derived class turns into that
// section's first page.
void MainPageBase::inputCallback(const Button::CallbackInfo& info) {
  m_pageView->scrollToPage(convTagToPageTopIndex(info.tag));
}

// Counts the filled slots and puts two skills on a page, rounding up: 3 skills need 2 pages. A
// monster without skills still gets one page, so the section doesn't vanish. The result is not
// limited to the available slots; the caller does that.
int32_t MainPageBase::getSkillPageMax(const MONSTER_INFO& info) const {
  int32_t count = 0;
  for (const MONSTER_SKILL& slot : info.skill) {
    if (slot.id != 0) ++count;
  }
  return std::max(1, (count + 1) / 2);
}

// The tab is the whole window, with the page view inside it; the pointer stays owned by m_tab.
tovix2d::Node* MainPageBase::getRootNode() const { return m_tab.get(); }

// Swiping and tapping are switched together, or a locked window could still be turned by the other
// way.
void MainPageBase::enable(bool enable) {
  m_pageView->enable(enable);
  m_tab->enable(enable);
}

void MainPageBase::setVisible(bool visible) { m_tab->setVisible(visible); }

std::unique_ptr<MainPageBase> MainPage::create() { return std::make_unique<MainPageImpl>(); }
std::unique_ptr<MainPageBase> BattleMainPage::create() { return std::make_unique<BattleMainPageImpl>(); }
std::unique_ptr<MainPageBase> BattleMainPageEnemy::create() { return std::make_unique<BattleMainPageEnemyImpl>(); }

}  // namespace MonsterStatus
}  // namespace Menu
}  // namespace Corvane
