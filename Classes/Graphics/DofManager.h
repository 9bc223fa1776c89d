#pragma once

// Depth of field of the 3D scenes. It has nothing to do until the 3D scenes exist.
class DofManager {
public:
  DofManager();
  virtual ~DofManager();
  DofManager(const DofManager&) = delete;
  DofManager& operator=(const DofManager&) = delete;
};
