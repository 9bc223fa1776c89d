#include "Corvane/Menu/MonsterStatus/MainPageBase.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>
#include <utility>

#include "Corvane/Menu/Base.h"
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
  void enable(bool enable) {
    m_enabled = enable;
    for (const auto& button : m_buttons) button->setEnableInput(enable);
  }

  tovix2d::Node& getPageViewNode() { return Tovix2dEx::child(nodeTree(), "node_page_view"); }

  // One select button per tab name under the bar of this type; the tag is the position.
  void setup(const std::vector<const char*>& names, Button::Basic::Callback callback, int32_t active) {
    tovix2d::Node& parent = *(m_type == eType::Field ? m_fieldTab : m_battleTab);
    m_buttons.clear();
    m_buttons.reserve(names.size());
    for (const char* name : names) {
      Utils::execFuncWithChild(&parent, name, [this, &callback](tovix2d::Node& node) {
        std::shared_ptr<Button::Select> button = Button::Select::create();
        if (!button) return;
        button->setCoverName("node_tab_select");
        button->setup(&node, static_cast<int32_t>(m_buttons.size()), callback);
        button->setSelect(1);
        m_buttons.push_back(std::move(button));
      });
    }
    activeButton(active);
  }

  void activeButton(int32_t n) {
    for (size_t i = 0; i < m_buttons.size(); ++i) m_buttons[i]->setVisibleCover(static_cast<int32_t>(i) == n);
  }

  void setInputCallback(const Button::Basic::Callback& callback) {
    for (const auto& button : m_buttons) button->setCallbackTap(callback);
  }

  int32_t getButtonNum() const { return static_cast<int32_t>(m_buttons.size()); }

protected:
  void load() {
    Menu::Base::setupRootNode(nodeTree(), false);
    m_fieldTab = &Tovix2dEx::child(nodeTree(), "node_tab");
    m_fieldTab->setVisible(m_type == eType::Field);
    m_battleTab = &Tovix2dEx::child(nodeTree(), "node_tab_battle");
    m_battleTab->setVisible(m_type == eType::Battle);
    Button::Utility::createAndAddEventListener(Tovix2dEx::child(nodeTree(), "node_pager_left"), [this](tovix2d::Node&) {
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
  tovix2d::RefPtr<Tovix2dEx::InvalidateTouchBehindNode> m_blocker;
};

namespace {

// The enemy's tab bar: traits and resistances are not told, so their tabs are dark.
class BattleTabEnemy final : public TabBase {
public:
  BattleTabEnemy() : TabBase(eType::Battle) {}
  void initializeCallback() override {
    load();
    setup({"node_tab_status", "node_tab_state_change"}, {}, 0);
    for (const char* name : {"node_tab_characteristic", "node_tab_resistance"}) {
      tovix2d::Node& tab = Tovix2dEx::child(*m_battleTab, name);
      Utils::setColorDark(tab, true);
      Tovix2dEx::child(tab, "node_tab_select").setVisible(false);
    }
  }
};

class FieldTab final : public TabBase {
public:
  FieldTab() : TabBase(eType::Field) {}
  void initializeCallback() override {
    load();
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
    setup({"node_tab_status", "node_tab_state_change", "node_tab_characteristic", "node_tab_resistance"}, {}, 0);
  }
};

template <class Tab, class... Args>
tovix2d::RefPtr<TabBase> makeTab(Args&&... args) {
  return tovix2d::RefPtr<TabBase>(Tovix2dEx::createNode<Tab>(std::forward<Args>(args)...).get());
}

class MainPageImpl final : public MainPageBase {
public:
  MainPageImpl() { init(); }
  void setup(const MONSTER_INFO&, boost::optional<const BTLMNS&>) override {}
  int32_t convTagToPageTopIndex(int32_t tag) const override {
    if (tag < 0 || static_cast<size_t>(tag) >= m_sectionTop.size()) throw std::out_of_range("array::at");
    return m_sectionTop[static_cast<size_t>(tag)];
  }

protected:
  tovix2d::RefPtr<TabBase> createTab() override { return makeTab<FieldTab>(); }
};

class BattleMainPageImpl final : public MainPageBase {
public:
  BattleMainPageImpl() { init(); }
  void setup(const MONSTER_INFO&, boost::optional<const BTLMNS&>) override {}
  // Tags come only from the bar's own four buttons.
  int32_t convTagToPageTopIndex(int32_t tag) const override { return m_sectionTop[static_cast<size_t>(tag)]; }

protected:
  tovix2d::RefPtr<TabBase> createTab() override { return makeTab<BattleTab>(); }
};

class BattleMainPageEnemyImpl final : public MainPageBase {
public:
  BattleMainPageEnemyImpl() { init(); }
  void setup(const MONSTER_INFO&, boost::optional<const BTLMNS&>) override {}
  int32_t convTagToPageTopIndex(int32_t tag) const override { return m_sectionTop[static_cast<size_t>(tag)]; }

protected:
  tovix2d::RefPtr<TabBase> createTab() override { return makeTab<BattleTabEnemy>(); }
};

}  // namespace

MainPageBase::~MainPageBase() {
  if (m_pageView) m_pageView->removeAllPages();
}

void MainPageBase::init() {
  m_tab = createTab();
  m_resource = Resource::create();
  m_pageView = PageViewHelper::create(&m_tab->getPageViewNode(), true, false);
  m_pageView->setIndicatorCallback([this](Ui::TouchCallBackInfo* info) { pageIndicatorCallback(info); });
  m_tab->setInputCallback([this](const Button::CallbackInfo& info) { inputCallback(info); });
  m_tab->setNextPageCallback([this] { m_pageView->scrollNextPage(); });
  m_tab->setPrevPageCallback([this] { m_pageView->scrollPrevPage(); });
  initCallback();
}

void MainPageBase::pageIndicatorCallback(const Ui::TouchCallBackInfo* info) {
  if (info == nullptr) return;
  const int32_t page = info->index;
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

void MainPageBase::inputCallback(const Button::CallbackInfo& info) {
  m_pageView->scrollToPage(convTagToPageTopIndex(info.tag));
}

int32_t MainPageBase::getSkillPageMax(const MONSTER_INFO& info) const {
  int32_t count = 0;
  for (const MONSTER_SKILL& slot : info.skill) {
    if (slot.id != 0) ++count;
  }
  return std::max(1, (count + 1) / 2);
}

tovix2d::Node* MainPageBase::getRootNode() const { return m_tab.get(); }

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
