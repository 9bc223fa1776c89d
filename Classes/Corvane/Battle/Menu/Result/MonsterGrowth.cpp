/*
 * Loads the growth window's layout, has a Party fill it with up to four monster plates, and slides
 * its root in and out. initializeCallback makes the party that setup uses, so it has to run first;
 * setup also finds the nodes that open and dispStandby show later. open and close start slides on
 * the root, and isIdle tells when they have ended.
 */
#include "Corvane/Battle/Menu/Result/MonsterGrowth.h"

#include <array>
#include <memory>
#include <string>

#include "Corvane/Battle/Menu/Party.h"
#include "Corvane/Battle/Menu/Result/Monster.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/base/Director.h"

namespace Corvane {
namespace Battle {
namespace Menu {
namespace Result {
namespace {

const std::array<std::string, 4> kFourNames = {"node_status_a01", "node_status_a02", "node_status_a03",
                                               "node_status_a04"};
const std::array<std::string, 3> kThreeNames = {"node_status_b01", "node_status_b02", "node_status_b03"};

class MonsterGrowthImpl final : public MonsterGrowth {
public:
  InitializationParameter initializationParameter() override {
    return "2D/scene/battle_result/kz_window_level01.ccreator";
  }
  bool isCalcRootPosition() const override { return false; }

  void initializeCallback() override {
    MonsterGrowth::initializeCallback();
    m_party = Party::create([] {
      // The party holds its members.
      tovix2d::RefPtr<Monster> m = Monster::create();
      // The local RefPtr gives up its reference when the lambda returns. The extra autoreleased
      // one keeps the plate alive until the pool drains, so the raw pointer is still valid when
      // the party takes it.
      m->retain();
      m->autorelease();
      return m.get();
    });
  }

  void setup(tovix2d::Node* parent, unsigned count) override {
    if (parent != nullptr) parent->addChild(this);
    setVisible(false);
    // The stored count also bounds getMonster: a count of 5 is kept as 0, and every index then
    // answers null.
    m_count = count >= 1 && count <= 4 ? count : 0;
    // No plates at all: the party's spare members would show empty.
    tovix2d::Node* root = getRoot();
    if (m_count > 0 && root != nullptr) m_party->setup(root, m_count, kFourNames, kThreeNames);
    m_standby = Tovix2dEx::findChild(nodeTree(), "node_standby");
    if (m_standby != nullptr) m_standby->setVisible(false);
    m_window = Tovix2dEx::findChild(nodeTree(), "node_window");
  }

  Monster* getMonster(unsigned index) override {
    if (index >= m_count) return nullptr;
    // The factory given to the party makes only Monster members, so the cast recovers their real
    // type; a null member stays null.
    return dynamic_cast<Monster*>(m_party->getMember(static_cast<int>(index)));
  }

  void open(bool showWindow) override {
    const tovix2d::Size size = tovix2d::Director::getInstance()->getVisibleSize();
    // Half the visible size, negated on both axes: 1136 by 640 gives (-568, -320).
    actionSlideRoot(true, tovix2d::Vec2(-size.width / 2.0f, -size.height / 2.0f));
    setVisible(true);
    if (m_window != nullptr) m_window->setVisible(showWindow);
  }

  // An instant close hides the root without starting a slide; otherwise the slide runs on over
  // later frames and isIdle answers false until it ends.
  void close(bool instant) override {
    tovix2d::Node* root = getRoot();
    if (instant) {
      if (root != nullptr) root->setVisible(false);
      return;
    }
    actionSlideRoot(false, tovix2d::Vec2(0.0f, 0.0f));
  }

  bool isIdle() override {
    const tovix2d::Node* root = getRoot();
    // Any action running on the root counts, not just the slide, while actions on its children do
    // not. Without a root there is nothing to wait for.
    return root == nullptr || root->getNumberOfRunningActions() == 0;
  }

  void dispStandby() override {
    if (m_standby != nullptr) m_standby->setVisible(true);
  }

private:
  std::shared_ptr<Party> m_party;
  unsigned m_count = 0;
  // Both pointers are borrowed from the window's node tree and stay null when the layout has no
  // such node, hence the checks before each use.
  tovix2d::Node* m_standby = nullptr;
  tovix2d::Node* m_window = nullptr;
};

}  // namespace

tovix2d::RefPtr<MonsterGrowth> MonsterGrowth::create() {
  return Tovix2dEx::createNode<MonsterGrowthImpl, MonsterGrowth>();
}

}  // namespace Result
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
