/*
 * Clips a node's children to the shape of a stencil node by bracketing what is drawn: visit()
 * opens a clip, visits the stencil, switches to the content, visits the node itself and closes the
 * clip. The stencil is held outside the child list, so enter, exit and camera mask calls are
 * passed on to it by hand here, and setStencil() brings a stencil set late up to the running
 * state.
 */
#include "tovix2d/2d/ClippingNode.h"

#include "tovix2d/renderer/Renderer.h"

namespace tovix2d {

ClippingNode* ClippingNode::create() { return createAutoreleased<ClippingNode>(); }

ClippingNode* ClippingNode::create(Node* stencil) {
  return createAutoreleasedBy<ClippingNode>([stencil](ClippingNode& c) { return c.init(stencil); });
}

ClippingNode::~ClippingNode() {
  // Others may still hold the stencil, which would otherwise keep a parent pointer to a destroyed
  // node.
  if (m_stencil) m_stencil->setParent(nullptr);
}

bool ClippingNode::init() { return init(nullptr); }

bool ClippingNode::init(Node* stencil) {
  if (!Node::init()) return false;
  setStencil(stencil);
  m_alphaThreshold = 1.0f;
  m_inverted = false;
  return true;
}

void ClippingNode::setStencil(Node* stencil) {
  if (m_stencil.get() == stencil) return;
  // A node that sits in a tree already cannot also be the stencil.
  if (stencil && stencil->getParent() != nullptr) return;
  // The old stencil is told to leave and loses its parent before the assignment below, since that
  // may drop the last reference to it.
  if (m_stencil) {
    if (m_running) {
      m_stencil->onExitTransitionDidStart();
      m_stencil->onExit();
    }
    m_stencil->setParent(nullptr);
  }
  m_stencil = stencil;
  if (m_stencil) {
    // Transforms of the stencil are relative to the clipping node.
    m_stencil->setParent(this);
    if (m_running) {
      m_stencil->onEnter();
      m_stencil->onEnterTransitionDidFinish();
    }
  }
}

void ClippingNode::onEnter() {
  Node::onEnter();
  if (m_stencil) m_stencil->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
  Node::onEnterTransitionDidFinish();
  if (m_stencil) m_stencil->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart() {
  if (m_stencil) m_stencil->onExitTransitionDidStart();
  Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
  if (m_stencil) m_stencil->onExit();
  Node::onExit();
}

void ClippingNode::setCameraMask(unsigned short mask, bool applyChildren) {
  Node::setCameraMask(mask, applyChildren);
  if (m_stencil) m_stencil->setCameraMask(mask, applyChildren);
}

void ClippingNode::visit(Renderer* renderer, const Mat4& parentTransform, std::uint32_t parentFlags) {
  if (!m_visible) return;
  // A hidden stencil counts as none. With a normal clip the bracket is still opened, and as no
  // shape goes into it nothing counts as inside.
  const bool noStencil = !m_stencil || !m_stencil->isVisible();
  // Without a stencil nothing is inside: an inverted clip shows everything.
  if (!renderer || !renderer->isRecording() || (noStencil && m_inverted)) {
    Node::visit(renderer, parentTransform, parentFlags);
    return;
  }
  const std::uint32_t flags = processParentFlags(parentTransform, parentFlags);
  renderer->beginClip(m_globalZOrder, m_alphaThreshold, m_inverted);
  if (!noStencil) m_stencil->visit(renderer, m_modelViewTransform, flags);
  renderer->beginClipContent();
  Node::visit(renderer, parentTransform, flags);
  renderer->endClip();
}

}  // namespace tovix2d
