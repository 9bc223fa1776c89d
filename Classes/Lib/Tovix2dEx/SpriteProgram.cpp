#include "Tovix2dEx/SpriteProgram.h"

#include <sstream>
#include <string>
#include <vector>

#include "tovix2d/renderer/GLProgramCache.h"

namespace Tovix2dEx {

const char* const kSpriteVertexSource = R"(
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

namespace {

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

}  // namespace

tovix2d::GLProgram* sharedSpriteProgram(const char* key, const char* fragmentSource) {
  tovix2d::GLProgramCache& cache = *tovix2d::GLProgramCache::getInstance();
  if (tovix2d::GLProgram* program = cache.getGLProgram(key)) return program;
  tovix2d::GLProgram* program = tovix2d::GLProgram::create(key, uniformsOf({kSpriteVertexSource, fragmentSource}));
  cache.addGLProgram(program, key);
  return program;
}

}  // namespace Tovix2dEx
