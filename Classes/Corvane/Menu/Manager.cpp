#include "Corvane/Menu/Manager.h"

#include <vector>

#include "Corvane/Menu/Base.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Menu {
namespace {

class ManagerImpl final : public Manager {
public:
  ~ManagerImpl() override { popAll(); }

  void push(Base* menu) override {
    if (menu == nullptr) return;
    m_stack.emplace_back(menu);
    menu->setMenuManager(this);
    addChild(menu);
    menu->setup();
    menu->enable(true);
  }

  int32_t update() override {
    if (m_stack.empty()) return 0;
    tovix2d::RefPtr<Base> top = m_stack.back();
    const int32_t proc = top->update();
    if (proc != Base::Back && proc != Base::Close) return 0;
    top->enable(false);
    // Close removes menus down to the close target, back down to the back target; 0 removes
    // only the leaving menu.
    const int32_t target = proc == Base::Close ? top->m_closeTargetId : top->m_backTargetId;
    while (!m_stack.empty()) {
      if (target != 0 && m_stack.back()->m_menuId == target) break;
      pop();
      if (target == 0) break;
    }
    if (!m_stack.empty()) {
      m_stack.back()->returnSetup();
      return 0;
    }
    return proc;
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
    tovix2d::RefPtr<Base> top = m_stack.back();
    m_stack.pop_back();
    top->removeFromParent();
  }

  void popAll() override {
    while (!m_stack.empty()) pop();
  }

  int32_t getMenuCount() const override { return static_cast<int32_t>(m_stack.size()); }

private:
  std::vector<tovix2d::RefPtr<Base>> m_stack;
};

}  // namespace

tovix2d::RefPtr<Manager> Manager::create() { return Tovix2dEx::createNode<ManagerImpl, Manager>(); }

}  // namespace Menu
}  // namespace Corvane
