#pragma once

#include <vector>

#include "tovix2d/2d/Node.h"

namespace tovix2d {

class Camera;

// The root of a running tree: the size of the window, anchored in its middle, placed by its
// lower left corner.
class Scene : public Node {
public:
  static Scene* create();
  static Scene* createWithSize(const Size& size);

  ~Scene() override;
  bool init() override;
  virtual bool initWithSize(const Size& size);

  // One visit of the tree per camera, in depth order, with that camera visiting: a node is
  // drawn by the cameras whose flag shares a bit with its camera mask.
  virtual void render(Renderer* renderer);
  // The cameras that entered, in visiting order, and the default camera (flag 1, depth 0)
  // that every scene has without it being a child.
  const std::vector<Camera*>& getCameras();
  Camera* getDefaultCamera() const { return m_defaultCamera; }
  void addCamera(Camera* camera);
  void removeCamera(Camera* camera);
  // A camera whose depth changed asks for the order to be taken again.
  void setCameraOrderDirty() { m_camerasDirty = true; }

private:
  // Retained; a plain pointer so that scenes need not see the camera's type.
  Camera* m_defaultCamera = nullptr;
  std::vector<Camera*> m_cameras;
  bool m_camerasDirty = true;
};

}  // namespace tovix2d
