/*
 * Hands the stored scale to a font it does not own right before drawing, so SetScale shows at the
 * next OnRender.
 */
#include "Mobile/RenderDebugFont.h"

#include "Mobile/DebugFont.h"

namespace Vop {
namespace Mobile {

RenderDebugFont::RenderDebugFont(DebugFont& font, const char* name) : RenderNodeMobile(name), m_font(font) {}

void RenderDebugFont::SetScale(int x, int y) {
  m_scaleX = x;
  m_scaleY = y;
}

void RenderDebugFont::OnRender() {
  m_font.SetScale(m_scaleX, m_scaleY);
  m_font.Draw();
}

}  // namespace Mobile
}  // namespace Vop
