#pragma once

#include <memory>

#include "Mobile/MathType.h"

namespace Vop {
namespace Mobile {

// The framework's debug text printer. It prints nothing in this system.
class DebugFont {
public:
  class Impl;

  DebugFont(const wchar_t* fontName, const wchar_t* textureName, int size);
  virtual ~DebugFont();
  DebugFont(const DebugFont&) = delete;
  DebugFont& operator=(const DebugFont&) = delete;

  void Printf(const char*, ...) {}
  void Clear() {}
  void Draw() {}
  void SetPosition(int, int) {}
  void SetColor(Color8) {}
  void SetScale(int, int) {}

private:
  std::unique_ptr<Impl> m_impl;
};

}  // namespace Mobile
}  // namespace Vop
