#pragma once

#include "tovix2d/base/RefPtr.h"
#include "tovix2d/renderer/GLProgramState.h"

namespace Tovix2dEx {

// One grey-scale program state shared by the sprites of an owner: they all follow one rate,
// 0.0 drawing them unchanged and 1.0 fully grey.
class GrayscaleSpriteShader {
public:
  GrayscaleSpriteShader();

  void setGrayRate(float rate);
  float grayRate() const { return m_rate; }
  tovix2d::GLProgramState* programState() const { return m_state.get(); }

private:
  tovix2d::RefPtr<tovix2d::GLProgramState> m_state;
  float m_rate = 1.0f;
};

}  // namespace Tovix2dEx
