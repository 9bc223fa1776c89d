#pragma once

#include "tovix2d/base/RefPtr.h"
#include "tovix2d/renderer/GLProgramState.h"

namespace Tovix2dEx {

// One grey-scale program state shared by the sprites of an owner: they all follow one rate,
// 0.0 drawing them unchanged and 1.0 fully grey. The program itself is shared by every owner.
class GrayscaleSpriteShader {
public:
  static constexpr const char* kProgramKey = "Tovix2dEX GrayscaleShader";

  explicit GrayscaleSpriteShader(float grayRate);

  void setGrayRate(float rate);
  static void setGrayRate(tovix2d::GLProgramState& state, float rate);

  tovix2d::GLProgram* program() const { return m_program.get(); }
  tovix2d::GLProgramState* programState() const { return m_state.get(); }

private:
  tovix2d::RefPtr<tovix2d::GLProgram> m_program;
  tovix2d::RefPtr<tovix2d::GLProgramState> m_state;
};

}  // namespace Tovix2dEx
