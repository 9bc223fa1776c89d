#pragma once

// The blur post effect of the 3D scenes. It has nothing to do until the 3D scenes exist.
class BlurManager {
public:
  BlurManager();
  virtual ~BlurManager();
  BlurManager(const BlurManager&) = delete;
  BlurManager& operator=(const BlurManager&) = delete;
};
