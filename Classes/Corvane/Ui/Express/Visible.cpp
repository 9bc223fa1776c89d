/*
 * Shows or hides a node at once, by a fade or by a blink, using the type passed to express() or
 * else the default from setup(). The running action is held in m_action so that it can be stopped
 * later. Hiding through an action ends in finish(), which makes the node invisible only when the
 * fade is over.
 */
#include "Corvane/Ui/Express/Visible.h"

#include "Corvane/Ui/Utils.h"
#include "tovix2d/2d/Action.h"
#include "tovix2d/2d/Node.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Ui {
namespace Express {

namespace {

constexpr float kFadeInSeconds = 0.3f;
constexpr float kFadeOutSeconds = 0.15f;
constexpr float kBlinkInSeconds = 0.4f;
constexpr float kBlinkOutSeconds = 0.6f;
constexpr uint8_t kOpaque = 255;
constexpr uint8_t kTransparent = 0;

class VisibleImpl final : public Visible, public std::enable_shared_from_this<VisibleImpl> {
public:
  ~VisibleImpl() override {
    if (m_node && m_action) m_node->stopAction(m_action.get());
  }

  void setup(tovix2d::Node* node, Type defaultType, std::optional<bool> visible) override {
    m_defaultType = defaultType;
    if (node != m_node.get()) m_node = node;
    // An empty optional leaves the node's visibility as it is.
    if (m_node && visible) m_node->setVisible(*visible);
  }

  void express(bool visible, std::optional<Type> type) override {
    if (!m_node) return;
    switch (type.value_or(m_defaultType)) {
      case Type_Immediate:
        m_node->setVisible(visible);
        break;
      case Type_Fade:
        if (visible) {
          m_node->setVisible(true);
          m_action = Utils::createActionFade(*m_node, kFadeInSeconds, kOpaque, {});
        } else {
          m_node->setOpacity(kTransparent);
          fadeOut();
        }
        break;
      case Type_Blink:
        if (visible) {
          m_node->setVisible(true);
          m_action = Utils::createActionBlink(*m_node, kBlinkInSeconds, kOpaque, kBlinkOutSeconds, kTransparent, true,
                                              true);
        } else {
          // The blink is stopped first, so that it and the fade out do not both drive the opacity.
          forget();
          fadeOut();
        }
        break;
    }
  }

private:
  void fadeOut() {
    // A node that is already hidden needs no fade, and m_action is left as it is.
    if (!m_node->isVisible()) return;
    // The callback holds only a weak reference, so it neither keeps this object alive nor calls
    // into one that has gone.
    std::weak_ptr<VisibleImpl> self = weak_from_this();
    m_action = Utils::createActionFade(*m_node, kFadeOutSeconds, kTransparent, [self] {
      if (auto impl = self.lock()) impl->finish();
    });
  }

  void finish() {
    if (!m_node) return;
    m_node->setVisible(false);
    forget();
  }

  void forget() {
    if (m_node && m_action) m_node->stopAction(m_action.get());
    m_action = nullptr;
  }

  Type m_defaultType = Type_Immediate;
  tovix2d::RefPtr<tovix2d::Node> m_node;
  // Held, not only remembered: an action that has finished is released by the node, and
  // stopping it later must not touch freed memory.
  tovix2d::RefPtr<tovix2d::Action> m_action;
};

}  // namespace

// Shared ownership is required here: without it weak_from_this() would be empty and a fade out
// would never reach finish().
std::shared_ptr<Visible> Visible::create() { return std::make_shared<VisibleImpl>(); }

Visible::~Visible() = default;

}  // namespace Express
}  // namespace Ui
}  // namespace Corvane
