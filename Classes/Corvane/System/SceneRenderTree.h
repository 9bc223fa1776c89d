#pragma once

#include <cstdint>

#include "Mobile/RenderNodeMobile.h"
#include "tovix2d/2d/Layer.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace System {

// The fixed tree every screen draws into: two 3D layers and three 2D layers in drawing order,
// with the HUD layer (under the 2D layer) and the highest HUD node (under the highest 2D
// layer), which move with the tree when it is rebuilt.
class SceneRenderTree : public Vop::Mobile::RenderNodeMobile {
public:
  enum LAYER : int32_t {
    eLAYER_3D = 0,
    eLAYER_FRONT_3D = 1,
    eLAYER_2D = 2,
    eLAYER_FRONT_2D = 3,
    eLAYER_HIGHEST_2D = 4,
  };
  static constexpr int kLayerNum = 5;

  static tovix2d::RefPtr<SceneRenderTree> create();

  ~SceneRenderTree() override;

  void initialize();
  // Removes the five layers (without clean-up).
  void finalize();
  // full: new layers and new, empty HUD nodes. Otherwise the layers other than the front 2D
  // layer are replaced and the HUD nodes move to the new ones with their content.
  void reInitialize(bool full);

  Vop::Mobile::RenderNodeMobile* getLayer(LAYER layer) const;
  // A node that already has a parent is left where it is.
  void attach(LAYER layer, tovix2d::Node* node);
  void add3DRoot(Vop::Mobile::RenderNodeMobile* root);
  void remove3DRoot();

  tovix2d::Layer* getHudLayer() const { return m_hudLayer.get(); }
  tovix2d::Node* getHudHighestLayer() const { return m_hudHighestLayer.get(); }
  void addHudLayerTo2DLayer();
  void addHudHighestLayerTo2DHighestLayer();
  void removeHudLayerFrom2DLayer();
  void removeHudHighestLayerFrom2DHighestLayer();

  static const char* getLayerName(LAYER layer);

private:
  void addLayer(int layer);

  tovix2d::RefPtr<tovix2d::Layer> m_hudLayer;
  tovix2d::RefPtr<tovix2d::Node> m_hudHighestLayer;
};

}  // namespace System
}  // namespace Corvane
