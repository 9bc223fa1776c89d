/*
 * Wraps the scene's skip button and keeps two conditions for it: active, set from outside, and
 * shown, worked out again on each update from the hidden condition. If the scene has no
 * node_btn_skip, there is no button, shown stays false and requestSkip() does nothing.
 */
#include "Corvane/Ui/DemoUi/SkipButton.h"

#include <memory>
#include <utility>

#include "Corvane/Menu/Button/Basic.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Ui {
namespace {

class SkipButtonImpl final : public DemoUi::SkipButton {
public:
  void initializeCallback() override {
    if (tovix2d::Node* node = Tovix2dEx::findChild(nodeTree(), "node_btn_skip")) {
      m_button = Corvane::Menu::Button::Basic::create();
      m_button->setup(node, 0, [this](const Corvane::Menu::Button::CallbackInfo&) {
        if (m_action) m_action();
      });
      // Matches the initial m_active, so the button stays off until setActive(true).
      m_button->setEnable(false);
    }
    refresh();
  }
  void updateCallback(float) override { refresh(); }

  void setActive(bool active) override {
    m_active = active;
    if (m_button) m_button->setEnable(active);
  }
  void setSkipCallback(Action action) override { m_action = std::move(action); }
  void setHiddenCondition(Condition condition) override {
    m_hidden = std::move(condition);
    refresh();
  }
  void requestSkip() override {
    // This call does not pass through the button, so it tests for itself the enabled and visible
    // states that limit a tap.
    if (m_button && m_active && m_shown && m_action) m_action();
  }
  bool isActive() const override { return m_active; }
  bool isShown() const override { return m_shown; }

private:
  void refresh() {
    if (!m_button) return;
    // With no condition set, the button counts as shown.
    m_shown = !m_hidden || !m_hidden();
    m_button->setVisible(m_shown);
  }

  std::shared_ptr<Corvane::Menu::Button::Basic> m_button;
  Action m_action;
  Condition m_hidden;
  bool m_active = false;
  bool m_shown = false;
};

}  // namespace

tovix2d::RefPtr<DemoUi::SkipButton> DemoUi::SkipButton::create() {
  return Tovix2dEx::createNode<SkipButtonImpl, DemoUi::SkipButton>();
}

}  // namespace Ui
}  // namespace Corvane
