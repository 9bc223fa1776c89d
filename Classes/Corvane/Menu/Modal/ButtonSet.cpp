/*
 * Builds the touch buttons of a modal window from a scene and ties a sound and a callback to them.
 * Creation looks up the button nodes; setButtonCallback then adds the touch listener, so a button
 * can be enabled or disabled only after that call. Parallel arrays indexed by eButton hold node,
 * listener, callback and sound. Ok and Next point to the same node, so hiding one hides the other.
 */
#include "Corvane/Menu/Modal/ButtonSet.h"

#include <array>
#include <utility>

#include "Base/Exception.h"
#include "Corvane/Menu/Button/Utility.h"
#include "Corvane/Menu/Se.h"
#include "Tovix2dEx/Touch/EventListenerTouchOneByOne.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Menu {
namespace Modal {
namespace {

constexpr int kButtonNum = 4;
constexpr int kAllBits = ~0;
constexpr std::array<const char*, kButtonNum> kNodeNames = {"node_btn_yes", "node_btn_no", "node_btn_decision",
                                                            "node_btn_decision"};

class ButtonSetImpl final : public ButtonSet {
public:
  explicit ButtonSetImpl(InitializationParameter parameter) : m_parameter(std::move(parameter)) {}

  InitializationParameter initializationParameter() override { return m_parameter; }

  void initializeCallback() override {
    for (int i = 0; i < kButtonNum; ++i) {
      m_nodes[static_cast<std::size_t>(i)] = &Tovix2dEx::child(*this, kNodeNames[static_cast<std::size_t>(i)]);
    }
    m_se = {Se::Decide, Se::Cancel, Se::Decide, Se::Decide};
  }

  void setSe(eButton button, int32_t seId) override { m_se.at(static_cast<std::size_t>(button)) = seId; }

  // The old listener leaves the dispatcher before the new one is added, or one touch would be
  // answered twice.
  void setButtonCallback(eButton button, Callback callback) override {
    const auto i = static_cast<std::size_t>(button);
    m_callbacks.at(i) = std::move(callback);
    if (m_listeners[i] != nullptr) m_listeners[i]->removeFromEventDispatcher();
    m_listeners[i] = tovix2d::RefPtr<Tovix2dEx::EventListenerTouchOneByOne>(
        Button::Utility::createAndAddEventListener(*m_nodes[i], [this, i](tovix2d::Node& node) {
      // The sound is read at the touch, so setSe also works after this call, and an empty callback
      // still gives the sound.
      Se::playSe(static_cast<Se::eID>(m_se[i]), false);
      if (m_callbacks[i]) {
        // The copy keeps the function alive if the callback sets a new one for the same button
        // while it runs.
        Callback callback = m_callbacks[i];
        callback(node);
      }
    }));
  }

  void setButtonVisible(bool visible, eButton button) override {
    tovix2d::Node& node = *m_nodes.at(static_cast<std::size_t>(button));
    node.setVisible(visible);
    // Yes and No have no caption to switch, and a hidden node needs none.
    if (!visible || (button != Ok && button != Next)) return;
    VOP_REF_OF_THROW(Tovix2dEx::findChild(node, "spr_txt_ok")).setVisible(button == Ok);
    VOP_REF_OF_THROW(Tovix2dEx::findChild(node, "spr_txt_next")).setVisible(button == Next);
  }

  void setButtons(const std::vector<eButton>& buttons) override {
    // Hiding comes first because of the shared node: for {Yes, Ok} it is hidden, then shown again
    // with the OK caption.
    for (tovix2d::Node* node : m_nodes) node->setVisible(false);
    for (eButton b : buttons) setButtonVisible(true, b);
  }

  void setButtonEnable(bool enable, eButton button) override {
    VOP_REF_OF_THROW(m_listeners.at(static_cast<std::size_t>(button)).get()).setDisable(!enable, kAllBits);
  }

  void setEnable(bool enable) override {
    for (const auto& listener : m_listeners) {
      if (listener != nullptr) listener->setDisable(!enable, kAllBits);
    }
  }

  // One listener with a disable bit is enough; buttons without a listener do not count.
  bool isDisable() const override {
    for (const auto& listener : m_listeners) {
      if (listener != nullptr && listener->disableBits() != 0) return true;
    }
    return false;
  }

private:
  InitializationParameter m_parameter;
  // Held: a clean-up of the set may drop the listeners first.
  std::array<tovix2d::RefPtr<Tovix2dEx::EventListenerTouchOneByOne>, kButtonNum> m_listeners;
  std::array<tovix2d::Node*, kButtonNum> m_nodes{};
  std::array<Callback, kButtonNum> m_callbacks;
  std::array<int32_t, kButtonNum> m_se = {Se::Decide, Se::Cancel, Se::Decide, Se::Decide};
};

}  // namespace

tovix2d::RefPtr<ButtonSet> ButtonSet::create() {
  return create(InitializationParameter("2D/scene/common/kz_win_modal_button_set.ccreator"));
}

tovix2d::RefPtr<ButtonSet> ButtonSet::create(const InitializationParameter& parameter) {
  return Tovix2dEx::createNode<ButtonSetImpl, ButtonSet>(parameter);
}

}  // namespace Modal
}  // namespace Menu
}  // namespace Corvane
