/*
 * Keeps one process-wide table of programs by key, made on first use and holding a reference to
 * each program.
 */
#include "tovix2d/renderer/GLProgramCache.h"

namespace tovix2d {

namespace {
std::unique_ptr<GLProgramCache>& instanceSlot() {
  static std::unique_ptr<GLProgramCache> instance;
  return instance;
}
}  // namespace

GLProgramCache* GLProgramCache::getInstance() {
  auto& slot = instanceSlot();
  // Also builds a fresh, empty cache when asked again after destroyInstance.
  if (!slot) slot.reset(new GLProgramCache());
  return slot.get();
}

void GLProgramCache::destroyInstance() { instanceSlot().reset(); }

GLProgram* GLProgramCache::getGLProgram(const std::string& key) const {
  auto it = m_programs.find(key);
  return it == m_programs.end() ? nullptr : it->second.get();
}

void GLProgramCache::addGLProgram(GLProgram* program, const std::string& key) {
  if (program == nullptr) {
    // Null drops the key, so size() counts only real programs.
    m_programs.erase(key);
    return;
  }
  m_programs[key] = program;
}

}  // namespace tovix2d
