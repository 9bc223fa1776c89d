#include "Tovix2dEx/GrayscaleSpriteShader.h"

#include <sstream>
#include <string>
#include <vector>

#include "tovix2d/renderer/GLProgramCache.h"

namespace Tovix2dEx {
namespace {

constexpr const char* kRate = "u_grayrate";

constexpr const char* kVertexSource = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;

#ifdef METAL
varying mediump vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
#elif defined(GL_ES)
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
#else
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
#endif

void main()
{
    gl_Position = CC_PMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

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

// The engine prelude's built-ins plus what the sources declare as "uniform <type> <name>;".
std::vector<std::string> uniformsOf(const std::vector<const char*>& sources) {
  std::vector<std::string> names{"CC_PMatrix", "CC_Texture0"};
  for (const char* source : sources) {
    std::istringstream in(source);
    std::string word;
    while (in >> word) {
      if (word != "uniform") continue;
      std::string type;
      std::string name;
      if (!(in >> type >> name)) break;
      if (!name.empty() && name.back() == ';') name.pop_back();
      names.push_back(name);
    }
  }
  return names;
}

tovix2d::GLProgram* sharedProgram() {
  tovix2d::GLProgramCache& cache = *tovix2d::GLProgramCache::getInstance();
  if (tovix2d::GLProgram* program = cache.getGLProgram(GrayscaleSpriteShader::kProgramKey)) return program;
  tovix2d::GLProgram* program =
      tovix2d::GLProgram::create(GrayscaleSpriteShader::kProgramKey, uniformsOf({kVertexSource, kFragmentSource}));
  cache.addGLProgram(program, GrayscaleSpriteShader::kProgramKey);
  return program;
}

}  // namespace

GrayscaleSpriteShader::GrayscaleSpriteShader(float grayRate)
    : m_program(sharedProgram()), m_state(tovix2d::GLProgramState::create(m_program.get())) {
  setGrayRate(grayRate);
}

void GrayscaleSpriteShader::setGrayRate(float rate) { setGrayRate(*m_state, rate); }

void GrayscaleSpriteShader::setGrayRate(tovix2d::GLProgramState& state, float rate) {
  state.setUniformFloat(kRate, rate);
}

}  // namespace Tovix2dEx
