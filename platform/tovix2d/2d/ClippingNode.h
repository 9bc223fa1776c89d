#pragma once

#include "tovix2d/2d/Node.h"
#include "tovix2d/base/RefPtr.h"

namespace tovix2d {

// A node whose children show only inside (or, inverted, outside) the shape of its stencil
// node. The stencil is not a child: it enters and leaves the scene with the clipping node and
// is what a renderer would draw into the stencil buffer; pixels of an image stencil count
// where their alpha is above the threshold.
class ClippingNode : public Node {
public:
  static ClippingNode* create();
  static ClippingNode* create(Node* stencil);

  ~ClippingNode() override;
  bool init() override;
  virtual bool init(Node* stencil);

  Node* getStencil() const { return m_stencil.get(); }
  // A node that already has a parent is refused.
  virtual void setStencil(Node* stencil);
  bool hasContent() const { return !m_children.empty(); }
  float getAlphaThreshold() const { return m_alphaThreshold; }
  void setAlphaThreshold(float threshold) { m_alphaThreshold = threshold; }
  bool isInverted() const { return m_inverted; }
  void setInverted(bool inverted) { m_inverted = inverted; }

  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExitTransitionDidStart() override;
  void onExit() override;
  void setCameraMask(unsigned short mask, bool applyChildren = true) override;
  void visit(Renderer* renderer, const Mat4& parentTransform, std::uint32_t parentFlags) override;

private:
  RefPtr<Node> m_stencil;
  float m_alphaThreshold = 1.0f;
  bool m_inverted = false;
};

}  // namespace tovix2d
