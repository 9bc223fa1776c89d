/*
 * Holds a texture's description and sampling state without any pixels or GL calls. Both init paths
 * end in initWithSize, which validates the size before anything is stored.
 */
#include "tovix2d/renderer/Texture2D.h"

#include <atomic>

namespace tovix2d {

namespace {
std::atomic<unsigned int> s_nextName{1};
}  // namespace

Texture2D::Texture2D() : m_name(s_nextName++) {}

Texture2D::~Texture2D() = default;

bool Texture2D::initWithImageInfo(const std::string& path, int pixelsWide, int pixelsHigh, PixelFormat format,
                                  bool premultipliedAlpha) {
  // Checked first, so a rejected size leaves the path and alpha flag as they were.
  if (!initWithSize(pixelsWide, pixelsHigh, format)) return false;
  m_path = path;
  m_premultipliedAlpha = premultipliedAlpha;
  return true;
}

bool Texture2D::initWithSize(int pixelsWide, int pixelsHigh, PixelFormat format) {
  if (pixelsWide < 1 || pixelsHigh < 1) return false;
  m_pixelsWide = pixelsWide;
  m_pixelsHigh = pixelsHigh;
  m_pixelFormat = format == PixelFormat::AUTO ? PixelFormat::RGBA8888 : format;
  return true;
}

void Texture2D::setAntiAliasTexParameters() {
  // The mipmap flag is read at this moment, so call generateMipmap first for it to count in the
  // choice of filter.
  m_texParams.minFilter = m_hasMipmaps ? 0x2701 : 0x2601;
  m_texParams.magFilter = 0x2601;
}

void Texture2D::setAliasTexParameters() {
  m_texParams.minFilter = m_hasMipmaps ? 0x2700 : 0x2600;
  m_texParams.magFilter = 0x2600;
}

void Texture2D::setAlphaTexture(Texture2D* alpha) {
  // An alpha of its own alpha would keep both alive.
  m_alphaTexture = alpha != this ? alpha : nullptr;
}

}  // namespace tovix2d
