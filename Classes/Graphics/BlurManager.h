#pragma once

class FieldCamera;

// The blur post effect of the 3D scenes. It has nothing to do until the 3D scenes exist.
class BlurManager {
public:
  BlurManager();
  virtual ~BlurManager();
  BlurManager(const BlurManager&) = delete;
  BlurManager& operator=(const BlurManager&) = delete;

  // The title draws the field through the blur texture; without a 3D view there is none.
  void resetRenderTextureForTitle(FieldCamera* camera);
};
