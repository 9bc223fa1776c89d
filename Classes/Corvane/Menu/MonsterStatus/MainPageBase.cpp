#include "Corvane/Menu/MonsterStatus/MainPageBase.h"

#include <functional>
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
  void enable(bool enable) { m_enabled = enable; }

protected:
  void load() {
    Base::setupRootNode(nodeTree(), false);
    Tovix2dEx::child(nodeTree(), "node_tab").setVisible(m_type == eType::Field);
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

  tovix2d::Node* m_battleTab = nullptr;

private:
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
    for (const char* name : {"node_tab_characteristic", "node_tab_resistance"}) {
      tovix2d::Node& tab = Tovix2dEx::child(*m_battleTab, name);
      Utils::setColorDark(tab, true);
      Tovix2dEx::child(tab, "node_tab_select").setVisible(false);
    }
  }
};

class PlainTab final : public TabBase {
public:
  explicit PlainTab(eType type) : TabBase(type) {}
};

template <class Tab, class... Args>
tovix2d::RefPtr<TabBase> makeTab(Args&&... args) {
  return tovix2d::RefPtr<TabBase>(Tovix2dEx::createNode<Tab>(std::forward<Args>(args)...).get());
}

class MainPageImpl final : public MainPageBase {
public:
  MainPageImpl() { init(); }
  void setup(const MONSTER_INFO&, boost::optional<const BTLMNS&>) override {}

protected:
  tovix2d::RefPtr<TabBase> createTab() override { return makeTab<PlainTab>(TabBase::eType::Field); }
};

class BattleMainPageImpl final : public MainPageBase {
public:
  BattleMainPageImpl() { init(); }
  void setup(const MONSTER_INFO&, boost::optional<const BTLMNS&>) override {}

protected:
  tovix2d::RefPtr<TabBase> createTab() override { return makeTab<PlainTab>(TabBase::eType::Battle); }
};

class BattleMainPageEnemyImpl final : public MainPageBase {
public:
  BattleMainPageEnemyImpl() { init(); }
  void setup(const MONSTER_INFO&, boost::optional<const BTLMNS&>) override {}

protected:
  tovix2d::RefPtr<TabBase> createTab() override { return makeTab<BattleTabEnemy>(); }
};

}  // namespace

MainPageBase::~MainPageBase() = default;

void MainPageBase::init() { m_tab = createTab(); }

tovix2d::Node* MainPageBase::getRootNode() const { return m_tab.get(); }

void MainPageBase::enable(bool enable) { m_tab->enable(enable); }

void MainPageBase::setVisible(bool visible) { m_tab->setVisible(visible); }

std::unique_ptr<MainPageBase> MainPage::create() { return std::make_unique<MainPageImpl>(); }
std::unique_ptr<MainPageBase> BattleMainPage::create() { return std::make_unique<BattleMainPageImpl>(); }
std::unique_ptr<MainPageBase> BattleMainPageEnemy::create() { return std::make_unique<BattleMainPageEnemyImpl>(); }

}  // namespace MonsterStatus
}  // namespace Menu
}  // namespace Corvane
