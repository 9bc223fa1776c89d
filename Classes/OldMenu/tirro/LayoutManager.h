#pragma once

namespace tirro {

// A manager of the older layout files. The older screens that need one create it; shutdown
// deletes what is left.
class LayoutManager {
public:
  LayoutManager();
  virtual ~LayoutManager();
  LayoutManager(const LayoutManager&) = delete;
  LayoutManager& operator=(const LayoutManager&) = delete;
};

}  // namespace tirro
