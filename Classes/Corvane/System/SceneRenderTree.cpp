/*
 * Builds the drawing tree as five child nodes whose LAYER number is both drawing order and tag, so
 * later lookups go through getChildByTag. The two HUD nodes are held by members as well as by
 * their parent layers, so they outlive a layer that is replaced. Until initialize has made the
 * layers, getLayer answers null and attach does nothing.
 */
#include "Corvane/System/SceneRenderTree.h"

namespace Corvane {
namespace System {

namespace {
// Held by the tree alone, not autoreleased: a rebuilt layer goes at once, and its children
// with it unless someone else holds them.
template <class T>
tovix2d::RefPtr<T> makeOwned() {
  tovix2d::RefPtr<T> node = tovix2d::adoptRef(new T());
  return node->init() ? node : nullptr;
}
}  // namespace

tovix2d::RefPtr<SceneRenderTree> SceneRenderTree::create() { return makeOwned<SceneRenderTree>(); }

SceneRenderTree::~SceneRenderTree() {
  finalize();
  removeFromParentAndCleanup(false);
  m_hudLayer = nullptr;
  m_hudHighestLayer = nullptr;
}

void SceneRenderTree::addLayer(int layer) {
  tovix2d::RefPtr<Vop::Mobile::RenderNodeMobile> node = Vop::Mobile::RenderNodeMobile::Create();
  if (node) addChild(node.get(), layer, layer);
}

// Expects a tree without layers, since addLayer does not look for a child with the same tag;
// reInitialize(true) therefore runs finalize first. The layers come before the HUD nodes because a
// HUD node is added only if its layer exists.
void SceneRenderTree::initialize() {
  for (int i = 0; i < kLayerNum; ++i) addLayer(i);
  m_hudLayer = makeOwned<tovix2d::Layer>();
  addHudLayerTo2DLayer();
  m_hudHighestLayer = makeOwned<tovix2d::Node>();
  addHudHighestLayerTo2DHighestLayer();
}

void SceneRenderTree::finalize() {
  for (int i = 0; i < kLayerNum; ++i) {
    // A tag can be vacant, for instance after remove3DRoot.
    if (tovix2d::Node* layer = getChildByTag(i)) removeChild(layer, false);
  }
}

void SceneRenderTree::reInitialize(bool full) {
  if (full) {
    finalize();
    initialize();
    return;
  }
  for (int layer : {eLAYER_3D, eLAYER_FRONT_3D, eLAYER_2D, eLAYER_HIGHEST_2D}) {
    if (tovix2d::Node* old = getChildByTag(layer)) removeChild(old, false);
    addLayer(layer);
  }
  // The front 2D layer keeps its content and is made only when absent. The HUD calls come last:
  // they need the new layers, and they skip a HUD node that still has a parent.
  if (getChildByTag(eLAYER_FRONT_2D) == nullptr) addLayer(eLAYER_FRONT_2D);
  addHudLayerTo2DLayer();
  addHudHighestLayerTo2DHighestLayer();
}

// Every layer is made as a mobile render node.
Vop::Mobile::RenderNodeMobile* SceneRenderTree::getLayer(LAYER layer) const {
  return dynamic_cast<Vop::Mobile::RenderNodeMobile*>(getChildByTag(layer));
}

void SceneRenderTree::attach(LAYER layer, tovix2d::Node* node) {
  tovix2d::Node* target = getLayer(layer);
  if (node == nullptr || target == nullptr || node->getParent() != nullptr) return;
  target->addChild(node);
}

// The root takes over the tag of the 3D layer, so getLayer and attach for eLAYER_3D then reach
// this root. A null root leaves the place vacant, as remove3DRoot does.
void SceneRenderTree::add3DRoot(Vop::Mobile::RenderNodeMobile* root) {
  if (tovix2d::Node* old = getChildByTag(eLAYER_3D)) removeChild(old, false);
  if (root != nullptr) addChild(root, eLAYER_3D, eLAYER_3D);
}

void SceneRenderTree::remove3DRoot() {
  if (tovix2d::Node* old = getChildByTag(eLAYER_3D)) removeChild(old, false);
}

void SceneRenderTree::addHudLayerTo2DLayer() {
  tovix2d::Node* layer = getLayer(eLAYER_2D);
  if (m_hudLayer && m_hudLayer->getParent() == nullptr && layer != nullptr) layer->addChild(m_hudLayer.get());
}

void SceneRenderTree::addHudHighestLayerTo2DHighestLayer() {
  tovix2d::Node* layer = getLayer(eLAYER_HIGHEST_2D);
  if (m_hudHighestLayer && m_hudHighestLayer->getParent() == nullptr && layer != nullptr) {
    layer->addChild(m_hudHighestLayer.get());
  }
}

void SceneRenderTree::removeHudLayerFrom2DLayer() {
  if (m_hudLayer) m_hudLayer->removeFromParentAndCleanup(false);
}

void SceneRenderTree::removeHudHighestLayerFrom2DHighestLayer() {
  if (m_hudHighestLayer) m_hudHighestLayer->removeFromParentAndCleanup(false);
}

const char* SceneRenderTree::getLayerName(LAYER layer) {
  switch (layer) {
    case eLAYER_3D:
      return "eLAYER_3D";
    case eLAYER_FRONT_3D:
      return "eLAYER_FRONT_3D";
    case eLAYER_2D:
      return "eLAYER_2D";
    case eLAYER_FRONT_2D:
      return "eLAYER_FRONT_2D";
    case eLAYER_HIGHEST_2D:
      return "eLAYER_HIGHEST_2D";
  }
  return "UNKNOWN";
}

}  // namespace System
}  // namespace Corvane
