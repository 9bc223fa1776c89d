#pragma once

#include "Resource/Manager.h"
#include "tovix2d/math/Geometry.h"

class BlurManager;
namespace tovix2d {
class Node;
}
namespace Vop::Mobile {
class RenderNodeMobile;
}

// What the 3D views' managers ask of the game above them: the render tree's layers and the
// viewports of the system area, the slots of the application frame, the field's and the
// battle's roots, the running script and the sound. App fills the table where it keeps those
// slots; a hook left empty answers none (an empty rectangle for a viewport).
struct GraphicsHooks {
  // The render tree's 3D layer and HUD layer; attaching to its 2D layer.
  Vop::Mobile::RenderNodeMobile* (*layer3D)();
  tovix2d::Node* (*hudLayer)();
  // Whether the node went onto the 2D layer (false without a render tree).
  bool (*attach2D)(tovix2d::Node* node);
  // The 3D view's viewport and visible rectangle, then the whole screen's.
  tovix2d::Rect (*viewport3D)();
  tovix2d::Rect (*visible3DRect)();
  tovix2d::Rect (*screenViewport)();
  tovix2d::Rect (*visibleScreenRect)();
  BlurManager* (*blurManager)();
  Resource::Manager* (*resourceManager)();
  // A running script has switched the depth of field off.
  bool (*scriptDofOff)();
  // The field plays a demo scene.
  bool (*fieldInDemo)();
  Vop::Mobile::RenderNodeMobile* (*fieldRoot)();
  Vop::Mobile::RenderNodeMobile* (*battleRoot)();
  void (*sePlay)(unsigned int id);
  void (*seStop)(unsigned int id, int frames);
};

extern GraphicsHooks g_graphicsHooks;
