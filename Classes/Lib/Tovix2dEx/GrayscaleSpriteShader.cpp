#include "Tovix2dEx/GrayscaleSpriteShader.h"

namespace Tovix2dEx {
namespace {
constexpr const char* kRate = "u_grayRate";
}

GrayscaleSpriteShader::GrayscaleSpriteShader()
    : m_state(tovix2d::GLProgramState::create(tovix2d::GLProgram::create("grayscale_sprite", {kRate}))) {
  setGrayRate(1.0f);
}

void GrayscaleSpriteShader::setGrayRate(float rate) {
  m_rate = rate;
  m_state->setUniformFloat(kRate, rate);
}

}  // namespace Tovix2dEx
