#pragma once

#include <map>
#include <string>
#include <vector>

#include "tovix2d/base/Ref.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/renderer/BlendFunc.h"
#include "tovix2d/renderer/GLProgramState.h"
#include "tovix2d/renderer/Texture2D.h"

namespace tovix2d {

class Texture2D;

// The fixed-function state of one pass: what the software renderer will honour.
struct RenderState {
  enum class CullFaceSide { BACK, FRONT, FRONT_AND_BACK };
  enum class DepthFunction { NEVER, LESS, EQUAL, LEQUAL, GREATER, NOTEQUAL, GEQUAL, ALWAYS };

  bool blend = false;
  BlendFunc blendFunc = BlendFunc::DISABLE;
  bool cullFace = true;
  CullFaceSide cullFaceSide = CullFaceSide::BACK;
  bool depthTest = true;
  bool depthWrite = true;
  DepthFunction depthFunction = DepthFunction::LESS;
};

// One draw of a technique: a program state, its texture and its render state.
class Pass : public Ref {
public:
  static Pass* create(GLProgramState* state);

  GLProgramState* getGLProgramState() const { return m_state.get(); }
  void setGLProgramState(GLProgramState* state) { m_state = state; }
  RenderState& getStateBlock() { return m_renderState; }
  const RenderState& getStateBlock() const { return m_renderState; }
  void setTexture(Texture2D* texture);
  Texture2D* getTexture() const { return m_texture.get(); }
  Pass* clone() const;

private:
  RefPtr<GLProgramState> m_state;
  RefPtr<Texture2D> m_texture;
  RenderState m_renderState;
};

// A named list of passes. The makers bind a technique to camera flags: a camera whose flag
// shares a bit with the binding draws with this technique instead of the material's current.
class Technique : public Ref {
public:
  static Technique* create(const std::string& name);

  const std::string& getName() const { return m_name; }
  void addPass(Pass* pass);
  std::size_t getPassCount() const { return m_passes.size(); }
  // None for an index outside the passes.
  Pass* getPassByIndex(std::size_t index) const;
  const std::vector<RefPtr<Pass>>& getPasses() const { return m_passes; }
  void setCameraFlag(unsigned short flag) { m_cameraFlag = flag; }
  unsigned short getCameraFlag() const { return m_cameraFlag; }
  Technique* clone() const;

private:
  std::string m_name;
  std::vector<RefPtr<Pass>> m_passes;
  unsigned short m_cameraFlag = 0;
};

class Material : public Ref {
public:
  static Material* create();
  // One technique "normal" of one pass over the state.
  static Material* createWithGLStateProgram(GLProgramState* state);
  // A material file (3d/MaterialFile.md): one technique "normal" of one pass whose program
  // has the model programs' uniforms plus those the file names; none when it cannot be read.
  static Material* createWithFilename(const std::string& path);

  const std::string& getName() const { return m_name; }
  void setName(const std::string& name) { m_name = name; }
  void addTechnique(Technique* technique);
  // Removes every technique of the name; the current one falls back to the first left.
  void deleteTechnique(const std::string& name);
  Technique* getTechniqueByName(const std::string& name) const;
  Technique* getTechniqueByIndex(std::size_t index) const;
  std::size_t getTechniqueCount() const { return m_techniques.size(); }
  // The first technique when none was chosen.
  Technique* getTechnique() const;
  void setTechnique(const std::string& name);
  // The technique a camera of this flag draws with: a bound one, else the current.
  Technique* getTechniqueForCamera(unsigned short cameraFlag) const;
  // Passes reach the texture through the material.
  void setTexture(Texture2D* texture);
  // Sampling parameters the material file gives a sampler uniform; none when it gives none.
  void setTexParameters(const std::string& sampler, const Texture2D::TexParams& params);
  const Texture2D::TexParams* getTexParameters(const std::string& sampler) const;
  Material* clone() const;

private:
  std::string m_name;
  std::map<std::string, Texture2D::TexParams> m_texParams;
  std::vector<RefPtr<Technique>> m_techniques;
  Technique* m_current = nullptr;
};

}  // namespace tovix2d
