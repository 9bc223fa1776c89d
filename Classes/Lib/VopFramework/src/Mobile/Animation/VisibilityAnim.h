#pragma once

#include <memory>
#include <vector>

#include "Mobile/Animation/AnimBase.h"
#include "Mobile/Animation/AnimManager.h"

namespace tovix2d {
class Node;
}

namespace Vop {
namespace Mobile {

// One visibility curve and the model's nodes it shows and hides (not retained).
class VisibilityAnim : public AnimBase {
public:
  VisibilityAnim(Resource::AnimSettingBase* setting, bool loop, float totalTime);
  ~VisibilityAnim() override;

  bool update(float dt) override;
  void pushBack(tovix2d::Node* node);
  // Through the nodes' force-invisible switch, so their own visible flag is left to others.
  void setVisible(bool visible) override;

  std::size_t nodeCount() const { return m_nodes.size(); }

private:
  std::vector<tovix2d::Node*> m_nodes;
};

// Every curve in group 0, by name, at channel 0.
class VisibilityAnimManager : public AnimManager {
public:
  VisibilityAnimManager();
  ~VisibilityAnimManager() override;

  bool update(float dt) override;
  void pushBack(std::unique_ptr<AnimBase> curve) override;
};

}  // namespace Mobile
}  // namespace Vop
