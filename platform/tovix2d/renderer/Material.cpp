/*
 * Builds, searches and copies materials, each a list of techniques that are in turn lists of
 * passes. Parents hold their children by RefPtr, while the current technique is a bare pointer
 * into the material's own list, so code that changes the list must keep that pointer in step.
 * Cloning runs down the same chain and gives the copy its own techniques, passes and program
 * states.
 */
#include "tovix2d/renderer/Material.h"

#include <algorithm>

#include "tovix2d/renderer/Texture2D.h"

namespace tovix2d {

Pass* Pass::create(GLProgramState* state) {
  return createAutoreleasedBy<Pass>([&](Pass& p) {
    p.m_state = state;
    return true;
  });
}

void Pass::setTexture(Texture2D* texture) { m_texture = texture; }

Pass* Pass::clone() const {
  // Each copy sends its own values: a model's uniforms must not reach its clone.
  Pass* copy = create(m_state ? m_state->clone() : nullptr);
  // The texture object is shared with the copy; the render state is copied by value.
  copy->m_texture = m_texture;
  copy->m_renderState = m_renderState;
  return copy;
}

Technique* Technique::create(const std::string& name) {
  return createAutoreleasedBy<Technique>([&](Technique& t) {
    t.m_name = name;
    return true;
  });
}

void Technique::addPass(Pass* pass) {
  // Null is dropped here because clone and Material::setTexture dereference each pass unchecked.
  if (pass) m_passes.emplace_back(pass);
}

Pass* Technique::getPassByIndex(std::size_t index) const {
  return index < m_passes.size() ? m_passes[index].get() : nullptr;
}

Technique* Technique::clone() const {
  Technique* copy = create(m_name);
  copy->m_cameraFlag = m_cameraFlag;
  for (const auto& p : m_passes) copy->addPass(p->clone());
  return copy;
}

Material* Material::create() { return createAutoreleasedBy<Material>([](Material&) { return true; }); }

Material* Material::createWithGLStateProgram(GLProgramState* state) {
  if (state == nullptr) return nullptr;
  Material* m = create();
  Technique* t = Technique::create("normal");
  t->addPass(Pass::create(state));
  m->addTechnique(t);
  return m;
}

void Material::addTechnique(Technique* technique) {
  if (technique == nullptr) return;
  m_techniques.emplace_back(technique);
  if (m_current == nullptr) m_current = technique;
}

void Material::deleteTechnique(const std::string& name) {
  // Decided before the erase, which may free the technique m_current points to.
  const bool current = m_current != nullptr && m_current->getName() == name;
  m_techniques.erase(std::remove_if(m_techniques.begin(), m_techniques.end(),
                                    [&](const RefPtr<Technique>& t) { return t->getName() == name; }),
                     m_techniques.end());
  if (current) m_current = m_techniques.empty() ? nullptr : m_techniques.front().get();
}

Technique* Material::getTechniqueByName(const std::string& name) const {
  for (const auto& t : m_techniques) {
    if (t->getName() == name) return t.get();
  }
  return nullptr;
}

Technique* Material::getTechniqueByIndex(std::size_t index) const {
  return index < m_techniques.size() ? m_techniques[index].get() : nullptr;
}

Technique* Material::getTechnique() const { return m_current; }

void Material::setTechnique(const std::string& name) {
  // An unknown name keeps the current technique; among duplicates the first added wins.
  if (Technique* t = getTechniqueByName(name)) m_current = t;
}

Technique* Material::getTechniqueForCamera(unsigned short cameraFlag) const {
  for (const auto& t : m_techniques) {
    // One shared bit is enough: flags 2 and 6 with camera 4 give 0 and 4, so the second is taken.
    // Flag 0 never matches.
    if (t->getCameraFlag() & cameraFlag) return t.get();
  }
  return m_current;
}

void Material::setTexture(Texture2D* texture) {
  // Reaches only the passes present now; one added later keeps its own texture.
  for (const auto& t : m_techniques) {
    for (const auto& p : t->getPasses()) p->setTexture(texture);
  }
}

void Material::setTexParameters(const std::string& sampler, const Texture2D::TexParams& params) {
  m_texParams[sampler] = params;
}

const Texture2D::TexParams* Material::getTexParameters(const std::string& sampler) const {
  auto it = m_texParams.find(sampler);
  // Points into the map, so setting this sampler again changes what the caller sees.
  return it != m_texParams.end() ? &it->second : nullptr;
}

Material* Material::clone() const {
  Material* copy = create();
  copy->m_name = m_name;
  copy->m_texParams = m_texParams;
  for (const auto& t : m_techniques) {
    Technique* tc = t->clone();
    copy->addTechnique(tc);
    // addTechnique made the first copy current; matching by pointer, not name, picks the right one
    // among duplicates.
    if (t.get() == m_current) copy->m_current = tc;
  }
  return copy;
}

}  // namespace tovix2d
