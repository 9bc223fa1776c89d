/*
 * Picks the node for the effects: m_layer if set, else the render tree's HUD layer, or null
 * without a tree.
 */
#include "BattleView/Battle2DScene.h"

#include "App/StaticInstance.h"
#include "Corvane/System/SceneRenderTree.h"

tovix2d::Node* Battle2DSceneFactory::layer() const {
  if (m_layer != nullptr) return m_layer;
  Corvane::System::SceneRenderTree* tree = StaticInstance::mSceneRenderTree.get();
  return tree != nullptr ? tree->getHudLayer() : nullptr;
}
