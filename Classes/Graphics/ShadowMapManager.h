#pragma once

// The shadow maps of the field and battle scenes. It has nothing to do until the 3D scenes exist.
class ShadowMapManager {
public:
  ShadowMapManager();
  virtual ~ShadowMapManager();
  ShadowMapManager(const ShadowMapManager&) = delete;
  ShadowMapManager& operator=(const ShadowMapManager&) = delete;
};
