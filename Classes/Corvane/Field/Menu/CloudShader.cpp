/*
 * Builds the program state that multiplies a sprite's alpha by a small mask, and keeps a byte copy
 * of that mask on the CPU side. The constructor makes the state from the shared program and binds
 * the mask texture to it. The drawing side takes the state from getGLProgramState, and setUvRect
 * must give it the sprite's rectangle, because the fragment divides by the size.
 */
#include "Corvane/Field/Menu/CloudShader.h"

#include <algorithm>
#include <array>

#include "Tovix2dEx/SpriteProgram.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/renderer/GLProgramState.h"
#include "tovix2d/renderer/Texture2D.h"

namespace Corvane {
namespace Field {
namespace Menu {

namespace {

// The mask covers the sprite's own rectangle of the atlas: its corners sit at the rectangle's.
constexpr const char* kFragment = R"(
#ifdef GL_ES
precision lowp float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_alphatexture;
uniform vec2 u_uv_start;
uniform vec2 u_uv_size;
void main() {
  vec4 base = texture2D(CC_Texture0, v_texCoord);
  vec2 maskUv = (v_texCoord - u_uv_start) / u_uv_size;
  vec4 mask = texture2D(u_alphatexture, maskUv);
#ifdef METAL
  base.a *= mask.r;
#else
  base.a *= mask.a;
#endif
  gl_FragColor = base * v_fragmentColor;
}
)";

class CloudShaderImpl final : public CloudShader {
public:
  CloudShaderImpl() {
    m_program = Tovix2dEx::sharedSpriteProgram(kProgramName, kFragment);
    m_state = tovix2d::GLProgramState::create(m_program.get());
    m_texture = tovix2d::adoptRef(new tovix2d::Texture2D());
    // The single channel reaches the fragment as mask.a, or as mask.r in the METAL branch.
    m_texture->initWithSize(kGrid, kGrid, tovix2d::Texture2D::PixelFormat::A8);
    m_state->setUniformTexture("u_alphatexture", m_texture.get());
  }

  tovix2d::GLProgramState* getGLProgramState() const override { return m_state.get(); }

  // Both parts of size must be non-zero. With start 0.25 and size 0.5, an atlas coordinate of 0.5
  // becomes (0.5 - 0.25) / 0.5 = 0.5, the middle of the mask.
  void setUvRect(const tovix2d::Vec2& start, const tovix2d::Vec2& size) override {
    m_state->setUniformVec2("u_uv_start", start);
    m_state->setUniformVec2("u_uv_size", size);
  }

  // The caller must pass at least kMaskBytes readable bytes; null leaves both the mask and the
  // count as they were.
  void updateMask(const uint8_t* bytes) override {
    if (bytes == nullptr) return;
    std::copy(bytes, bytes + kMaskBytes, m_mask.begin());
    ++m_uploads;
  }

  const uint8_t* getMask() const override { return m_mask.data(); }
  int getUploadCount() const override { return m_uploads; }

private:
  tovix2d::RefPtr<tovix2d::Texture2D> m_texture;
  tovix2d::RefPtr<tovix2d::GLProgram> m_program;
  tovix2d::RefPtr<tovix2d::GLProgramState> m_state;
  std::array<uint8_t, kMaskBytes> m_mask{};
  int m_uploads = 0;
};

}  // namespace

std::unique_ptr<CloudShader> CloudShader::create() { return std::make_unique<CloudShaderImpl>(); }

}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
