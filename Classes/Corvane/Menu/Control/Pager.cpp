/*
 * Turns taps on two nodes into calls of a left and a right callback. The callbacks are looked up
 * at the tap, so they may be set before or after setup. Both buttons follow one shared set of
 * pause bits.
 */
#include "Corvane/Menu/Control/Pager.h"

#include "Corvane/Menu/Button/Basic.h"

namespace Corvane {
namespace Menu {
namespace Control {

namespace {

class PagerControlImpl final : public Pager {
public:
  void setup(tovix2d::Node* first, tovix2d::Node* second) override {
    m_left = Button::Basic::create();
    m_left->setup(first, 0, [this](const Button::CallbackInfo&) {
      if (m_callbackLeft) m_callbackLeft();
    });
    m_right = Button::Basic::create();
    m_right->setup(second, 0, [this](const Button::CallbackInfo&) {
      if (m_callbackRight) m_callbackRight();
    });
    // Carries a pause requested before setup over to the new buttons.
    applyPause();
  }
  void setCallbackLeft(std::function<void()> f) override { m_callbackLeft = std::move(f); }
  void setCallbackRight(std::function<void()> f) override { m_callbackRight = std::move(f); }
  void setPause(bool set, int32_t mask) override {
    // The buttons react again only when every bit is cleared: after bits 1 and 2 are set, clearing
    // 1 leaves 2 and the pause.
    m_pauseBits = set ? (m_pauseBits | mask) : (m_pauseBits & ~mask);
    applyPause();
  }
  // The button handlers capture this, so they are detached before the members go.
  ~PagerControlImpl() override {
    if (m_left) m_left->removeFromEventListener();
    if (m_right) m_right->removeFromEventListener();
  }

private:
  void applyPause() {
    if (m_left) m_left->pause(m_pauseBits != 0);
    if (m_right) m_right->pause(m_pauseBits != 0);
  }

  std::shared_ptr<Button::Basic> m_left;
  std::shared_ptr<Button::Basic> m_right;
  std::function<void()> m_callbackLeft;
  std::function<void()> m_callbackRight;
  int32_t m_pauseBits = 0;
};

}  // namespace

std::unique_ptr<Pager> Pager::create() { return std::make_unique<PagerControlImpl>(); }

}  // namespace Control
}  // namespace Menu
}  // namespace Corvane
