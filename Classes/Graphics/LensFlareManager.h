#pragma once

// The lens flare post effect of the field. Nothing fills its singleton slot yet; whoever does
// hands it over, and shutdown deletes it.
class LensFlareManager {
public:
  LensFlareManager() = default;
  virtual ~LensFlareManager() = default;
  LensFlareManager(const LensFlareManager&) = delete;
  LensFlareManager& operator=(const LensFlareManager&) = delete;
};
