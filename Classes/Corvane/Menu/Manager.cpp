/*
 * Runs a stack of menus as a state machine: push queues a menu, update moves the top one through
 * opening, running and closing, and removeLeaving pops down to its target. Opening goes 0, 1, 2, 3
 * to 7, with 8 and 9 put in before 1 when the menu below has to go out of sight; closing goes 4,
 * 5, 6. A menu uncovered by a close re-enters at 2. The stack holds references to the menus, while
 * the covering layer belongs to the node tree and is only pointed to.
 */
#include "Corvane/Menu/Manager.h"

#include <deque>
#include <vector>

#include "Corvane/Menu/Base.h"
#include "Corvane/Menu/Input/NameEditMonster.h"
#include "Corvane/Menu/SaveLoad/AutoSaveMenu.h"
#include "Tovix2dEx/Touch/InvalidateTouchLayer.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Menu {
namespace {

constexpr float kFadeOutSeconds = 0.15f;
constexpr float kFadeInSeconds = 0.2f;

class ManagerImpl final : public Manager {
public:
  ~ManagerImpl() override {
    removeBlockLayer();
    // The own layers go before popAll, so pop finds that list empty and has only the menus to
    // remove.
    for (const auto& layer : m_ownBlockLayers) layer->removeFromParent();
    m_ownBlockLayers.clear();
    m_pending.clear();
    popAll();
  }

  void push(tovix2d::RefPtr<Base> menu) override {
    if (!menu) return;
    m_pending.push_back(std::move(menu));
    // Outside state 7 a transition is under way and the menu stays queued. With an empty stack
    // update returns early and would not reach the queue, so the menu is activated here whatever
    // the state.
    if (m_state == 7 || m_stack.empty()) activateNextMenu();
  }

  int32_t update() override {
    if (m_stack.empty()) {
      removeBlockLayer();
      return 0;
    }
    return runStep();
  }

  Base* getMenu(int32_t index) const override {
    if (index < 0 || index >= getMenuCount()) return nullptr;
    return m_stack[static_cast<size_t>(index)].get();
  }

  Base* findMenu(int32_t id) const override {
    for (const tovix2d::RefPtr<Base>& menu : m_stack) {
      if (menu->m_menuId == id) return menu.get();
    }
    return nullptr;
  }

  void pop() override {
    if (m_stack.empty()) return;
    // Held to the end: a menu whose only owner was the stack is still used below.
    const tovix2d::RefPtr<Base> top = m_stack.back();
    if (top->m_isPreset) {
      top->setVisible(false);
      top->enable(false);
    }
    // m_ownBlockLayers follows the stacking order of the menus with m_ownTouchBlock, so its last
    // layer is the one that goes with the top menu.
    if (!m_ownBlockLayers.empty() && top->m_ownTouchBlock) {
      m_ownBlockLayers.back()->removeFromParent();
      m_ownBlockLayers.pop_back();
    }
    top->removeFade();
    top->removeFromParent();
    m_stack.pop_back();
  }

  void popAll() override {
    while (!m_stack.empty()) pop();
  }

  int32_t getMenuCount() const override { return static_cast<int32_t>(m_stack.size()); }
  int32_t getState() const override { return m_state; }
  tovix2d::Node* getBlockLayer() const override { return m_blockLayer; }

private:
  Base& top() const { return *m_stack.back(); }
  Base* lower() const { return m_stack.size() >= 2 ? m_stack[m_stack.size() - 2].get() : nullptr; }

  void createBlockLayer() {
    if (m_blockLayer != nullptr) return;
    tovix2d::RefPtr<Tovix2dEx::InvalidateTouchLayer> layer = Tovix2dEx::InvalidateTouchLayer::create();
    if (!layer) return;
    addChild(layer.get(), 1);
    m_blockLayer = layer.get();
  }

  void removeBlockLayer() {
    if (m_blockLayer == nullptr) return;
    m_blockLayer->removeFromParent();
    m_blockLayer = nullptr;
  }

  void activateNextMenu() {
    if (m_pending.empty()) return;
    const tovix2d::RefPtr<Base> menu = m_pending.front();
    if (menu->m_ownTouchBlock) {
      tovix2d::RefPtr<Tovix2dEx::InvalidateTouchLayer> layer = Tovix2dEx::InvalidateTouchLayer::create();
      if (layer) {
        // Layer and menus share order 0, where later children lie on top. The menu itself is added
        // in state 1, so its layer ends up under it and over the earlier menus.
        addChild(layer.get(), 0);
        m_ownBlockLayers.emplace_back(layer.get());
      }
    }
    m_stack.push_back(menu);
    m_pending.pop_front();
    m_state = 0;
    if (dynamic_cast<Input::NameEditMonster*>(menu.get()) == nullptr) createBlockLayer();
  }

  // Steps that name the next one "now" run on in the same frame.
  int32_t runStep() {
    for (;;) {
      switch (m_state) {
        case 0:
          if (dynamic_cast<Input::NameEditMonster*>(&top()) == nullptr) createBlockLayer();
          if (m_stack.size() == 1) {
            m_state = 1;
            continue;
          }
          if (!top().m_keepLowerVisible) {
            m_state = 8;
            return 0;
          }
          lower()->enable(false);
          m_state = 1;
          continue;
        case 1: {
          Base& t = top();
          t.setMenuManager(this);
          if (Base::hasFade(t.m_openEffect)) {
            t.createFade(true);
            t.fadeOut(kFadeOutSeconds);
          }
          if (t.m_isPreset) {
            t.preset(false);
            addChild(&t, 0);
          } else {
            addChild(&t, 0);
            t.setup();
          }
          if (t.m_forceBackButton || (m_stack.size() > 1 && !t.m_keepLowerVisible)) t.addBackButton();
          t.setVisible(false);
          m_state = 2;
          continue;
        }
        case 2: {
          Base& t = top();
          t.enable(false);
          // m_rootShown is still true on a menu that was only disabled while covered, so it does
          // not slide in again when it returns.
          if (Base::hasSlide(t.m_openEffect) && !t.m_rootShown) t.actionRoot(true);
          t.setVisible(true);
          m_state = 3;
          return 0;
        }
        case 3: {
          Base& t = top();
          if (!t.actionRootIsDone()) return 0;
          t.m_rootShown = true;
          if (!t.m_startDisabled) t.enable(true);
          // The flag holds back enabling for one opening only; when the menu is uncovered later it
          // is enabled.
          t.m_startDisabled = false;
          t.start();
          m_state = 7;
          return 0;
        }
        case 4: {
          Base& t = top();
          if (Base::hasFade(t.m_closeEffect)) t.fadeIn(kFadeInSeconds);
          if (Base::hasSlide(t.m_closeEffect)) {
            t.actionRoot(false);
            t.m_rootShown = false;
          }
          m_state = 5;
          return 0;
        }
        case 5:
          if (top().actionRootIsDone() && top().fadeIsDone()) m_state = 6;
          return 0;
        case 6:
          return removeLeaving();
        case 7: {
          if (!m_pending.empty()) {
            activateNextMenu();
            return 0;
          }
          // Held: the menu's step may push or pop.
          const tovix2d::RefPtr<Base> t = m_stack.back();
          const int32_t p = t->update();
          // Kept for removeLeaving, which picks the close or back target by it in state 6.
          m_lastProc = p;
          if (p == Base::Back || p == Base::Close) {
            t->enable(false);
            m_state = 4;
            if (dynamic_cast<SaveLoad::AutoSaveMenu*>(t.get()) == nullptr) createBlockLayer();
          } else {
            m_lastProc = 0;
            removeBlockLayer();
          }
          return 0;
        }
        case 8: {
          Base* l = lower();
          l->enable(false);
          if (Base::hasSlide(l->m_closeEffect)) {
            l->actionRoot(false);
            l->m_rootShown = false;
          }
          m_state = 9;
          return 0;
        }
        case 9: {
          Base* l = lower();
          if (!l->actionRootIsDone()) return 0;
          l->setVisible(false);
          m_state = 1;
          return 0;
        }
        default:
          return 0;
      }
    }
  }

  int32_t removeLeaving() {
    const int32_t target = m_lastProc == Base::Close ? top().m_closeTargetId : top().m_backTargetId;
    for (;;) {
      // A target of 0 pops just the top menu. Otherwise menus go until the one with that id is on
      // top: with ids 1, 2, 3 stacked and target 1, 3 and 2 are popped. An id that is not in the
      // stack empties it.
      if (m_stack.empty() || (target != 0 && top().m_menuId == target)) break;
      pop();
      if (target == 0) break;
    }
    if (!m_stack.empty()) {
      top().returnSetup();
      m_state = 2;
      return 0;
    }
    // The state stays 6, but the next update sees the empty stack and returns 0, so the caller
    // gets this value once.
    return m_lastProc;
  }

  std::vector<tovix2d::RefPtr<Base>> m_stack;
  tovix2d::Node* m_blockLayer = nullptr;
  std::deque<tovix2d::RefPtr<Base>> m_pending;
  int32_t m_state = -1;
  int32_t m_lastProc = 0;
  std::vector<tovix2d::RefPtr<tovix2d::Node>> m_ownBlockLayers;
};

}  // namespace

tovix2d::RefPtr<Manager> Manager::create() { return Tovix2dEx::createNode<ManagerImpl, Manager>(); }

}  // namespace Menu
}  // namespace Corvane
