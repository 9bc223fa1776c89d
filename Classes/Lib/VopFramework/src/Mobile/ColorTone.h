#pragma once

#include <memory>

namespace Vop {
namespace Mobile {

class ResGraphicsFile;

// The field's colour tone pass. It has no visible effect in this system: every set-up and
// setting does nothing, and it never reports itself enabled.
class ColorTone {
public:
  class Impl;

  ColorTone();
  virtual ~ColorTone();
  ColorTone(const ColorTone&) = delete;
  ColorTone& operator=(const ColorTone&) = delete;

  void CreateTexture() {}
  void ReleaseTexture() {}
  void CreateModel(const ResGraphicsFile&) {}
  void ReleaseModel() {}
  void CreateCamera() {}
  void ReleaseCamera() {}
  void SetEnable(bool) {}
  bool IsEnable() const { return false; }
  void SetColorToneParameter(float, float, float) {}
  // Leaves the outputs as they are.
  void GetColorToneParameter(float*, float*, float*) const {}

private:
  std::unique_ptr<Impl> m_impl;
};

}  // namespace Mobile
}  // namespace Vop
