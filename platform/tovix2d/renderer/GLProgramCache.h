#pragma once

#include <map>
#include <memory>
#include <string>

#include "tovix2d/base/RefPtr.h"
#include "tovix2d/renderer/GLProgramState.h"

namespace tovix2d {

// The engine's programs by key, so that users of one shader share one compiled program.
class GLProgramCache {
public:
  static GLProgramCache* getInstance();
  static void destroyInstance();

  // None when no program is kept under the key.
  GLProgram* getGLProgram(const std::string& key) const;
  // Replaces a program already kept under the key.
  void addGLProgram(GLProgram* program, const std::string& key);
  std::size_t size() const { return m_programs.size(); }

private:
  std::map<std::string, RefPtr<GLProgram>> m_programs;
};

}  // namespace tovix2d
