#include "Corvane/Ui/DemoUi/SkipButton.h"

#include <utility>

#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Ui {
namespace DemoUi {
namespace {

class SkipButtonImpl final : public SkipButton {
public:
  void show(bool show) override {
    m_shown = show;
    setVisible(show);
  }
  void setSkipAction(Action action) override { m_action = std::move(action); }
  void setBlockingCondition(Condition condition) override { m_blocked = std::move(condition); }
  void act() override {
    if (!m_shown || (m_blocked && m_blocked())) return;
    if (m_action) m_action();
  }
  bool isShown() const override { return m_shown; }

private:
  bool m_shown = true;
  Action m_action;
  Condition m_blocked;
};

}  // namespace

tovix2d::RefPtr<SkipButton> SkipButton::create() { return Tovix2dEx::createNode<SkipButtonImpl, SkipButton>(); }

}  // namespace DemoUi
}  // namespace Ui
}  // namespace Corvane
