#pragma once

#include <cstdint>
#include <string>

#include "tovix2d/base/Ref.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/math/Geometry.h"

namespace tovix2d {

// An image the GPU would hold. Headless it keeps what the engine's users read of it: where
// it came from, its size in pixels, its pixel format and its sampling parameters; no pixels.
class Texture2D : public Ref {
public:
  // The engine's numbering (2 is RGBA8888, 3 is RGB888).
  enum class PixelFormat {
    AUTO = 0,
    BGRA8888 = 1,
    RGBA8888 = 2,
    RGB888 = 3,
    RGB565 = 4,
    A8 = 5,
    I8 = 6,
    AI88 = 7,
    RGBA4444 = 8,
    RGB5A1 = 9,
    D24S8 = 10,
  };

  // GL filter and wrap numbers.
  struct TexParams {
    unsigned int minFilter = 0x2601;
    unsigned int magFilter = 0x2601;
    unsigned int wrapS = 0x812F;
    unsigned int wrapT = 0x812F;

    bool operator==(const TexParams& o) const {
      return minFilter == o.minFilter && magFilter == o.magFilter && wrapS == o.wrapS && wrapT == o.wrapT;
    }
  };

  Texture2D();
  ~Texture2D() override;

  // A texture of an image file (its full path) of the given size.
  bool initWithImageInfo(const std::string& path, int pixelsWide, int pixelsHigh, PixelFormat format,
                         bool premultipliedAlpha);
  // An empty texture, such as the colour target of a frame buffer; false for a size below 1.
  bool initWithSize(int pixelsWide, int pixelsHigh, PixelFormat format);

  const std::string& getPath() const { return m_path; }
  int getPixelsWide() const { return m_pixelsWide; }
  int getPixelsHigh() const { return m_pixelsHigh; }
  Size getContentSizeInPixels() const { return Size(static_cast<float>(m_pixelsWide), static_cast<float>(m_pixelsHigh)); }
  // In points; the stand-in draws one point per pixel.
  Size getContentSize() const { return getContentSizeInPixels(); }
  PixelFormat getPixelFormat() const { return m_pixelFormat; }
  bool hasPremultipliedAlpha() const { return m_premultipliedAlpha; }
  // A number of its own, as a GL name would be.
  unsigned int getName() const { return m_name; }

  void setTexParameters(const TexParams& params) { m_texParams = params; }
  const TexParams& getTexParameters() const { return m_texParams; }
  void setAntiAliasTexParameters();
  void setAliasTexParameters();
  // The separate alpha of an image whose own pixels carry none (the cache attaches it).
  void setAlphaTexture(Texture2D* alpha);
  Texture2D* getAlphaTexture() const { return m_alphaTexture.get(); }
  void generateMipmap() { m_hasMipmaps = true; }
  bool hasMipmaps() const { return m_hasMipmaps; }

private:
  std::string m_path;
  int m_pixelsWide = 0;
  int m_pixelsHigh = 0;
  PixelFormat m_pixelFormat = PixelFormat::AUTO;
  bool m_premultipliedAlpha = false;
  bool m_hasMipmaps = false;
  TexParams m_texParams;
  unsigned int m_name = 0;
  RefPtr<Texture2D> m_alphaTexture;
};

}  // namespace tovix2d
