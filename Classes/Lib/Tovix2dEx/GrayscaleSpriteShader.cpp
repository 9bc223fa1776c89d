/*
 * Draws sprites as a mix of their own colours and a grey. The program is fetched under
 * kProgramKey, while each instance creates its own program state to carry the rate.
 */
#include "Tovix2dEx/GrayscaleSpriteShader.h"

#include "Tovix2dEx/SpriteProgram.h"

namespace Tovix2dEx {
namespace {

constexpr const char* kRate = "u_grayrate";

// Equal weights on purpose, not a luminance: white becomes 0.9 grey at rate 1.
constexpr const char* kFragmentSource = R"(
#ifdef GL_ES
precision lowp float;
#endif

varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform float u_grayrate;

void main()
{
    vec4 base = texture2D(CC_Texture0, v_texCoord);
    float g = base.r * 0.3 + base.g * 0.3 + base.b * 0.3;
    vec4 gray = vec4(g, g, g, base.a);
    gl_FragColor = (gray * u_grayrate + base * (1.0 - u_grayrate)) * v_fragmentColor;
}
)";

}  // namespace

// The state is created from m_program, so that member must stay declared before m_state.
GrayscaleSpriteShader::GrayscaleSpriteShader(float grayRate)
    : m_program(sharedSpriteProgram(kProgramKey, kFragmentSource)),
      m_state(tovix2d::GLProgramState::create(m_program.get())) {
  setGrayRate(grayRate);
}

void GrayscaleSpriteShader::setGrayRate(float rate) { setGrayRate(*m_state, rate); }

// At rate 0.5, pure red has grey 0.3 and becomes (0.65, 0.15, 0.15) before the vertex colour is
// multiplied in.
void GrayscaleSpriteShader::setGrayRate(tovix2d::GLProgramState& state, float rate) {
  state.setUniformFloat(kRate, rate);
}

}  // namespace Tovix2dEx
