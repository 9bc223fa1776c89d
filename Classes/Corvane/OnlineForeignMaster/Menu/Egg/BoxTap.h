#pragma once

#include "App/StaticInstance.h"
#include "Corvane/System/SceneRenderTree.h"
#include "Tovix2dEx/Touch/FullScreenTouchNode.h"

namespace Corvane {
namespace OnlineForeignMaster {
namespace Menu {
namespace Egg {

// A message box without buttons never closes itself: its owner closes it on a touch anywhere,
// caught on the highest 2D layer while the box is up.
class BoxTap {
public:
  BoxTap() = default;
  BoxTap(const BoxTap&) = delete;
  BoxTap& operator=(const BoxTap&) = delete;
  ~BoxTap() { release(); }

  void arm() {
    release();
    m_node = Tovix2dEx::FullScreenTouchNode::create(0);
    m_node->setCallbackEnded([this](tovix2d::Touch*, tovix2d::Node*) { m_tapped = true; });
    if (StaticInstance::mSceneRenderTree) {
      StaticInstance::mSceneRenderTree->attach(System::SceneRenderTree::eLAYER_HIGHEST_2D, m_node.get());
    }
    m_tapped = false;
  }

  void release() {
    if (m_node) m_node->removeFromParent();
    m_node = nullptr;
  }

  // Armed and touched since.
  bool tapped() const { return m_node && m_tapped; }

private:
  tovix2d::RefPtr<Tovix2dEx::FullScreenTouchNode> m_node;
  bool m_tapped = false;
};

}  // namespace Egg
}  // namespace Menu
}  // namespace OnlineForeignMaster
}  // namespace Corvane
