/*
 * Renders a tree by recursion, siblings in list order.
 */
#include "Base/RenderNode.h"

namespace Vop {

void RenderNode::Render() {
  OnRender();
  // GetNext is read after the child has rendered, so a child must stay alive and linked during its
  // own Render.
  for (RenderNode* c = GetFirstChild(); c != nullptr; c = c->GetNext()) c->Render();
}

}  // namespace Vop
