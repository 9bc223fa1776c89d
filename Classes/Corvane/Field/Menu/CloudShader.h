#pragma once

#include <cstdint>
#include <memory>

#include "tovix2d/math/Vec2.h"

namespace tovix2d {
class GLProgramState;
}

namespace Corvane {
namespace Field {
namespace Menu {

// Draws the navigation map's cloud sprite through a 32 x 32 alpha mask stretched over the
// sprite's own rectangle: 0 clears the cloud over a cell, 255 keeps it. The program is built
// once and shared through the engine's program cache.
class CloudShader {
public:
  static constexpr int kGrid = 32;
  static constexpr int kMaskBytes = kGrid * kGrid;
  static constexpr const char* kProgramName = "NavimapGrayoutShader";

  // A new mask is all zero: no cloud until the first updateMask.
  static std::unique_ptr<CloudShader> create();

  virtual ~CloudShader() = default;

  // What the cloud sprite draws with.
  virtual tovix2d::GLProgramState* getGLProgramState() const = 0;
  // The sprite's rectangle in texture coordinates.
  virtual void setUvRect(const tovix2d::Vec2& start, const tovix2d::Vec2& size) = 0;
  // All 1024 texels, rows of 32.
  virtual void updateMask(const uint8_t* bytes) = 0;

  // The mask as last uploaded and how often it was; the stand-in engine keeps no texels.
  virtual const uint8_t* getMask() const = 0;
  virtual int getUploadCount() const = 0;

protected:
  CloudShader() = default;
};

}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
