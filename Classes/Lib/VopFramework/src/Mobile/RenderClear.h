#pragma once

#include "Mobile/RenderNodeMobile.h"

namespace Vop {
namespace Mobile {

// Clears the screen before the 3D view; the engine clears it itself.
class RenderClear : public RenderNodeMobile {
public:
  explicit RenderClear(const char* name) : RenderNodeMobile(name) {}
  void OnRender() override {}
};

// Copies the 3D view to the screen; the engine's cameras draw there directly.
class RenderTransfer : public RenderNodeMobile {
public:
  explicit RenderTransfer(const char* name) : RenderNodeMobile(name) {}
  void OnRender() override {}
};

}  // namespace Mobile
}  // namespace Vop
