#include "Tovix2dEx/Touch/FullScreenTouchNode.h"

#include <utility>

#include "Tovix2dEx/Touch/EventListenerTouchOneByOne.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/base/Director.h"

namespace Tovix2dEx {
namespace {

constexpr int kAllBits = -1;

class FullScreenTouchNode_Impl final : public FullScreenTouchNode {
public:
  explicit FullScreenTouchNode_Impl(int priority) : m_priority(priority) {}

  // A fixed-priority listener is not bound to the node, so the engine would leave it behind.
  ~FullScreenTouchNode_Impl() override {
    if (m_listener) m_listener->removeFromEventDispatcher();
  }

  bool init() override {
    if (!Node::init()) return false;
    setName("FullScreenTouchNode");
    setContentSize(tovix2d::Director::getInstance()->getWinSize());
    m_listener = EventListenerTouchOneByOne::create(*this, m_priority);
    m_listener->setUnique(false);
    return true;
  }

  void onEnter() override {
    FullScreenTouchNode::onEnter();
    if (m_priority != 0 && m_listener && !m_listener->isRegistered()) m_listener->changeTarget(*this);
  }

  void onExit() override {
    if (m_priority != 0 && m_listener) m_listener->removeFromEventDispatcher();
    FullScreenTouchNode::onExit();
  }

  void setCallbackBegan(Callback f) override { m_listener->setCallbackBegan(std::move(f)); }
  void setCallbackEnded(Callback f) override { m_listener->setCallbackEnded(std::move(f)); }
  void setCallbackCanceled(Callback f) override { m_listener->setCallbackCanceled(std::move(f)); }
  void setCallbackEndedOrCanceled(Callback f) override { m_listener->setCallbackEndedAndCanceled(std::move(f)); }
  void setEnable(bool enable) override { m_listener->setDisable(!enable, kAllBits); }
  bool isTouching() const override { return m_listener->isTouching(); }

private:
  tovix2d::RefPtr<EventListenerTouchOneByOne> m_listener;
  int m_priority;
};

}  // namespace

tovix2d::RefPtr<FullScreenTouchNode> FullScreenTouchNode::create(int priority) {
  return createNode<FullScreenTouchNode_Impl, FullScreenTouchNode>(priority);
}

}  // namespace Tovix2dEx
