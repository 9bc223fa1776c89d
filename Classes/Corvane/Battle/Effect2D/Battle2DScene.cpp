/*
 * Picks the effects' parent: the constructor's layer, else the graphics hook's, else null.
 */
#include "Corvane/Battle/Effect2D/Battle2DScene.h"

#include "Graphics/GraphicsHooks.h"

tovix2d::Node* Battle2DSceneFactory::layer() const {
  if (m_layer != nullptr) return m_layer;
  return g_graphicsHooks.hudLayer ? g_graphicsHooks.hudLayer() : nullptr;
}
