#pragma once

#include <cstdint>

#include "Mobile/RenderNodeMobile.h"

namespace Vop {
namespace Mobile {

class DebugFont;

// Draws a debug font at its scale.
class RenderDebugFont : public RenderNodeMobile {
public:
  RenderDebugFont(DebugFont& font, const char* name);

  void SetScale(int x, int y);
  void OnRender() override;

private:
  DebugFont& m_font;
  std::int32_t m_scaleX = 1;
  std::int32_t m_scaleY = 1;
};

}  // namespace Mobile
}  // namespace Vop
