#include "tovix2d/2d/ClippingNode.h"

namespace tovix2d {

ClippingNode* ClippingNode::create() { return createAutoreleased<ClippingNode>(); }

ClippingNode* ClippingNode::create(Node* stencil) {
  return createAutoreleasedBy<ClippingNode>([stencil](ClippingNode& c) { return c.init(stencil); });
}

ClippingNode::~ClippingNode() {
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

}  // namespace tovix2d
