#include "Tovix2dEx/Touch/InvalidateTouchBehindNode.h"

#include "Tovix2dEx/Touch/EventListenerTouchOneByOne.h"
#include "Tovix2dEx/Utility.h"

namespace Tovix2dEx {
namespace {

// After the updates that may hide or show the target in a frame.
constexpr int kUpdatePriority = 100000;

class InvalidateTouchBehindNode_Impl final : public InvalidateTouchBehindNode {
public:
  explicit InvalidateTouchBehindNode_Impl(tovix2d::Node& target) : m_target(&target) {}

  bool init() override {
    if (!Node::init()) return false;
    setName("InvalidateTouchBehindNode");
    setContentSize(m_target->getContentSize());
    setAnchorPoint(m_target->getAnchorPoint());
    setIgnoreAnchorPointForPosition(m_target->isIgnoreAnchorPointForPosition());
    // Cover the target exactly and keep it where it is on screen: this node takes its position
    // and the target sits on this node's anchor point inside it.
    setPosition(m_target->getPosition());
    EventListenerTouchOneByOne* listener = EventListenerTouchOneByOne::create(*this, 0);
    listener->setSwallowTouches(true);
    swapChild(*m_target, *this);
    m_target->setPosition(isIgnoreAnchorPointForPosition() ? tovix2d::Vec2(0.0f, 0.0f) : getAnchorPointInPoints());
    // Behind this node in the order of touches a target would lose them to the swallowing.
    if (m_target->getLocalZOrder() < 0) m_target->setLocalZOrder(0);
    scheduleUpdateWithPriority(kUpdatePriority);
    return true;
  }

  void update(float) override { setVisible(m_target->isVisible()); }

private:
  tovix2d::RefPtr<tovix2d::Node> m_target;
};

}  // namespace

tovix2d::RefPtr<InvalidateTouchBehindNode> InvalidateTouchBehindNode::create(tovix2d::Node& target) {
  return createNode<InvalidateTouchBehindNode_Impl, InvalidateTouchBehindNode>(target);
}

}  // namespace Tovix2dEx
