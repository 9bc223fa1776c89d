#include "tovix2d/renderer/SoftwareRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

#include "tovix2d/base/Data.h"
#include "tovix2d/platform/FileUtils.h"
#include "tovix2d/platform/GLView.h"
#include "tovix2d/renderer/GlyphCache.h"
#include "tovix2d/renderer/Renderer.h"

namespace tovix2d {

namespace {

constexpr unsigned kNearest = 0x2600;

// GL blend factor numbers.
enum : unsigned {
  kZero = 0,
  kOne = 1,
  kSrcColor = 0x300,
  kOneMinusSrcColor = 0x301,
  kSrcAlpha = 0x302,
  kOneMinusSrcAlpha = 0x303,
  kDstAlpha = 0x304,
  kOneMinusDstAlpha = 0x305,
  kDstColor = 0x306,
  kOneMinusDstColor = 0x307,
};

inline unsigned mul255(unsigned a, unsigned b) { return (a * b + 127) / 255; }

inline unsigned factor(unsigned f, const unsigned s[4], const std::uint8_t d[4], int ch, bool isSource) {
  switch (f) {
    case kZero: return 0;
    case kOne: return 255;
    case kSrcColor: return s[ch];
    case kOneMinusSrcColor: return 255 - s[ch];
    case kSrcAlpha: return s[3];
    case kOneMinusSrcAlpha: return 255 - s[3];
    case kDstAlpha: return d[3];
    case kOneMinusDstAlpha: return 255u - d[3];
    case kDstColor: return d[ch];
    case kOneMinusDstColor: return 255u - d[ch];
    default: return isSource ? 255 : 0;
  }
}

// Pixels packed as loaded from memory (R in the low byte); two channels per multiply.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "packed pixels take R from the low byte");
inline std::uint32_t load32(const std::uint8_t* p) {
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

// (a * (256 - f) + b * f) / 256 per channel, f from 0 to 256.
inline std::uint32_t lerp32(std::uint32_t a, std::uint32_t b, unsigned f) {
  const unsigned g = 256 - f;
  const std::uint32_t rb = (((a & 0xFF00FFu) * g + (b & 0xFF00FFu) * f) >> 8) & 0xFF00FFu;
  const std::uint32_t ag = (((a >> 8) & 0xFF00FFu) * g + ((b >> 8) & 0xFF00FFu) * f) & 0xFF00FF00u;
  return rb | ag;
}

// Every channel times k / 256, k from 0 to 256.
inline std::uint32_t scale32(std::uint32_t a, unsigned k) {
  return (((a & 0xFF00FFu) * k >> 8) & 0xFF00FFu) | ((((a >> 8) & 0xFF00FFu) * k) & 0xFF00FF00u);
}

struct Sampler {
  const Image* image = nullptr;
  bool nearest = false;

  // (u, v) in 24.8 texels of the picture; the edges repeat outwards.
  std::uint32_t fetch(int tx, int ty) const {
    const int w = image->width;
    const int h = image->height;
    if (nearest) {
      const int x = std::clamp((tx + 128) >> 8, 0, w - 1);
      const int y = std::clamp((ty + 128) >> 8, 0, h - 1);
      return load32(image->at(x, y));
    }
    const int ix = tx >> 8;
    const int iy = ty >> 8;
    const unsigned fx = static_cast<unsigned>(tx & 255);
    const unsigned fy = static_cast<unsigned>(ty & 255);
    const std::uint8_t* p00;
    const std::uint8_t* p10;
    const std::uint8_t* p01;
    const std::uint8_t* p11;
    if (ix >= 0 && iy >= 0 && ix + 1 < w && iy + 1 < h) {
      p00 = image->at(ix, iy);
      p10 = p00 + 4;
      p01 = p00 + static_cast<std::size_t>(w) * 4;
      p11 = p01 + 4;
    } else {
      const int x0 = std::clamp(ix, 0, w - 1);
      const int x1 = std::clamp(ix + 1, 0, w - 1);
      const int y0 = std::clamp(iy, 0, h - 1);
      const int y1 = std::clamp(iy + 1, 0, h - 1);
      p00 = image->at(x0, y0);
      p10 = image->at(x1, y0);
      p01 = image->at(x0, y1);
      p11 = image->at(x1, y1);
    }
    return lerp32(lerp32(load32(p00), load32(p10), fx), lerp32(load32(p01), load32(p11), fx), fy);
  }
};

// A corner in frame pixels (y down), with its colour and texture coordinate.
struct PixelVertex {
  float x, y;
  float c[4];
  float u, v;
};

struct TextureEntry {
  Image image;
  bool ok = false;
  bool nearest = false;
};

}  // namespace

struct SoftwareRenderer::Impl {
  Image frame;
  std::uint8_t clear[4] = {0, 0, 0, 255};
  Warning warning;
  std::unordered_map<std::string, TextureEntry> textures;
  GlyphCache glyphs;

  // Per frame: the design resolution's mapping and the viewport's pixels.
  const Renderer* recorded = nullptr;
  float scaleX = 1, scaleY = 1, originX = 0, originY = 0, designHeight = 0;
  int clipX0 = 0, clipY0 = 0, clipX1 = 0, clipY1 = 0;
  // Coverage of each open clip level (1 where drawing may land); the innermost is last.
  std::vector<std::vector<std::uint8_t>> masks;
  // Where a stencil is being drawn, if any, and its alpha threshold.
  std::vector<std::uint8_t>* stencil = nullptr;
  float stencilThreshold = 1.0f;

  void warn(const std::string& text) {
    if (warning) {
      warning(text);
    } else {
      std::fprintf(stderr, "%s\n", text.c_str());
    }
  }

  const TextureEntry* textureFor(const Texture2D* texture) {
    const std::string key = texture->getPath() + (texture->hasPremultipliedAlpha() ? "\x01p" : "\x01s");
    auto it = textures.find(key);
    if (it == textures.end()) {
      TextureEntry entry;
      std::string why;
      if (texture->getPath().empty()) {
        why = "a texture without an image file";
      } else {
        const Data data = FileUtils::getInstance()->getDataFromFile(texture->getPath());
        if (data.isNull()) {
          why = "cannot be read";
        } else {
          entry.ok = PngImage::decode(data.getBytes(), data.getSize(), texture->hasPremultipliedAlpha(), entry.image, &why);
        }
      }
      if (!entry.ok && !texture->getPath().empty()) {
        warn("texture \"" + texture->getPath() + "\" is drawn as nothing: " + why);
      }
      it = textures.emplace(key, std::move(entry)).first;
    }
    it->second.nearest = texture->getTexParameters().magFilter == kNearest;
    return it->second.ok ? &it->second : nullptr;
  }

  void toPixel(const Vec2& world, float& x, float& y) const {
    x = originX + world.x * scaleX;
    y = originY + (designHeight - world.y) * scaleY;
  }

  void triangle(PixelVertex a, PixelVertex b, PixelVertex c, const Sampler* tex, const BlendFunc& blend);
  void drawGroup(int group);
  void drawTriangles(const RenderCommand& command);
  void drawText(const RenderCommand& command);
  void drawClip(const RenderCommand& command);
};

void SoftwareRenderer::Impl::triangle(PixelVertex a, PixelVertex b, PixelVertex c, const Sampler* tex,
                                      const BlendFunc& blend) {
  const auto fix = [](float f) { return static_cast<std::int64_t>(std::lround(f * 256.0f)); };
  if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y) || !std::isfinite(c.x) ||
      !std::isfinite(c.y)) {
    return;
  }
  // Far-off corners would overflow the fixed point; such triangles cannot be on screen whole.
  constexpr float kLimit = 1.0e6f;
  for (const PixelVertex* p : {&a, &b, &c}) {
    if (std::fabs(p->x) > kLimit || std::fabs(p->y) > kLimit) return;
  }
  std::int64_t X[3] = {fix(a.x), fix(b.x), fix(c.x)};
  std::int64_t Y[3] = {fix(a.y), fix(b.y), fix(c.y)};
  std::int64_t area = (X[1] - X[0]) * (Y[2] - Y[0]) - (Y[1] - Y[0]) * (X[2] - X[0]);
  if (area == 0) return;
  if (area < 0) {
    std::swap(b, c);
    std::swap(X[1], X[2]);
    std::swap(Y[1], Y[2]);
    area = -area;
  }
  const int minX = std::max(clipX0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
  const int maxX = std::min(clipX1 - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
  const int minY = std::max(clipY0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
  const int maxY = std::min(clipY1 - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
  if (minX > maxX || minY > maxY) return;

  // Edge i is opposite corner i; its value at a pixel is corner i's barycentric weight times
  // the area. Pixels on an edge belong to the triangle only on its top and left edges, so
  // triangles sharing an edge cover each pixel once.
  std::int64_t A[3], B[3], bias[3], row[3];
  const std::int64_t px0 = static_cast<std::int64_t>(minX) * 256 + 128;
  const std::int64_t py0 = static_cast<std::int64_t>(minY) * 256 + 128;
  for (int i = 0; i < 3; ++i) {
    const int s = (i + 1) % 3;
    const int e = (i + 2) % 3;
    A[i] = -(Y[e] - Y[s]);
    B[i] = X[e] - X[s];
    const bool top = Y[e] == Y[s] && X[e] > X[s];
    const bool left = Y[e] < Y[s];
    bias[i] = top || left ? 0 : -1;
    row[i] = A[i] * (px0 - X[s]) + B[i] * (py0 - Y[s]);
  }
  const float invArea = 1.0f / static_cast<float>(area);
  const bool flat = a.c[0] == b.c[0] && a.c[0] == c.c[0] && a.c[1] == b.c[1] && a.c[1] == c.c[1] &&
                    a.c[2] == b.c[2] && a.c[2] == c.c[2] && a.c[3] == b.c[3] && a.c[3] == c.c[3];
  unsigned flatColor[4];
  for (int k = 0; k < 4; ++k) flatColor[k] = static_cast<unsigned>(std::clamp(a.c[k], 0.0f, 255.0f) + 0.5f);
  const bool white = flat && flatColor[0] == 255 && flatColor[1] == 255 && flatColor[2] == 255 && flatColor[3] == 255;
  // Attributes as planes over the pixel grid: value at the first pixel of a span plus a step
  // per pixel. Texture coordinates are kept in 1/256 texels, less half a texel for bilinear.
  const float texW = tex ? static_cast<float>(tex->image->width) * 256.0f : 0.0f;
  const float texH = tex ? static_cast<float>(tex->image->height) * 256.0f : 0.0f;
  float attrA[6] = {a.u * texW - 128.0f, a.v * texH - 128.0f, a.c[0], a.c[1], a.c[2], a.c[3]};
  float attrB[6] = {b.u * texW - 128.0f, b.v * texH - 128.0f, b.c[0], b.c[1], b.c[2], b.c[3]};
  float attrC[6] = {c.u * texW - 128.0f, c.v * texH - 128.0f, c.c[0], c.c[1], c.c[2], c.c[3]};
  float d1[6], d2[6], stepX[6];
  for (int k = 0; k < 6; ++k) {
    d1[k] = attrB[k] - attrA[k];
    d2[k] = attrC[k] - attrA[k];
    stepX[k] = (d1[k] * static_cast<float>(A[1]) + d2[k] * static_cast<float>(A[2])) * 256.0f * invArea;
  }
  const int attrCount = flat ? 2 : 6;
  const int width = frame.width;
  const std::vector<std::uint8_t>* mask = masks.empty() ? nullptr : &masks.back();
  const unsigned srcF = blend.src;
  const unsigned dstF = blend.dst;
  const bool premultipliedOver = srcF == kOne && dstF == kOneMinusSrcAlpha;
  const bool straightOver = srcF == kSrcAlpha && dstF == kOneMinusSrcAlpha;

  for (int y = minY; y <= maxY; ++y, row[0] += B[0] * 256, row[1] += B[1] * 256, row[2] += B[2] * 256) {
    // The span of the row inside all three edges, worked out rather than searched.
    int xs = minX;
    int xe = maxX;
    bool empty = false;
    for (int i = 0; i < 3 && !empty; ++i) {
      const std::int64_t step = A[i] * 256;
      const std::int64_t w = row[i] + bias[i];
      if (step > 0) {
        if (w < 0) xs = std::max<std::int64_t>(xs, minX + (-w + step - 1) / step);
      } else if (step < 0) {
        if (w < 0) {
          empty = true;
        } else {
          xe = static_cast<int>(std::min<std::int64_t>(xe, minX + w / -step));
        }
      } else if (w < 0) {
        empty = true;
      }
    }
    if (empty || xs > xe) continue;
    const float l1 = static_cast<float>(row[1] + A[1] * 256 * (xs - minX)) * invArea;
    const float l2 = static_cast<float>(row[2] + A[2] * 256 * (xs - minX)) * invArea;
    float at[6];
    for (int k = 0; k < attrCount; ++k) at[k] = attrA[k] + d1[k] * l1 + d2[k] * l2;
    const std::size_t rowStart = static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    for (int x = xs; x <= xe; ++x) {
      const std::size_t index = rowStart + static_cast<std::size_t>(x);
      if (mask == nullptr || (*mask)[index] != 0) {
        unsigned col[4];
        if (flat) {
          for (int k = 0; k < 4; ++k) col[k] = flatColor[k];
        } else {
          for (int k = 0; k < 4; ++k) col[k] = static_cast<unsigned>(std::clamp(at[2 + k], 0.0f, 255.0f) + 0.5f);
        }
        std::uint32_t packed;
        if (tex) {
          // Floor of values that may dip a little below 0 at the edges.
          packed = tex->fetch(static_cast<int>(at[0] + 65536.0f) - 65536, static_cast<int>(at[1] + 65536.0f) - 65536);
          if (!white) {
            packed = mul255(packed & 0xFFu, col[0]) | mul255((packed >> 8) & 0xFFu, col[1]) << 8 |
                     mul255((packed >> 16) & 0xFFu, col[2]) << 16 | mul255(packed >> 24, col[3]) << 24;
          }
        } else {
          packed = col[0] | col[1] << 8 | col[2] << 16 | col[3] << 24;
        }
        const unsigned s[4] = {packed & 0xFFu, (packed >> 8) & 0xFFu, (packed >> 16) & 0xFFu, packed >> 24};
        if (stencil) {
          // A stencil drawn with the full threshold counts its whole shape, as without an
          // alpha test; below it, only pixels more opaque than the threshold.
          if (stencilThreshold >= 1.0f || static_cast<float>(s[3]) > stencilThreshold * 255.0f) (*stencil)[index] = 1;
        } else {
          std::uint8_t* d = frame.pixels.data() + index * 4;
          if (premultipliedOver && s[0] <= s[3] && s[1] <= s[3] && s[2] <= s[3]) {
            // Colours within their alpha cannot carry into the next channel.
            if (s[3] == 255) {
              std::memcpy(d, &packed, 4);
            } else if (packed != 0) {
              const unsigned keep = 255 - s[3];
              const std::uint32_t out = packed + scale32(load32(d), keep + (keep >> 7));
              std::memcpy(d, &out, 4);
            }
          } else if (premultipliedOver) {
            const unsigned keep = 255 - s[3];
            for (int k = 0; k < 4; ++k) d[k] = static_cast<std::uint8_t>(std::min(255u, s[k] + mul255(d[k], keep)));
          } else if (straightOver) {
            const unsigned keep = 255 - s[3];
            for (int k = 0; k < 4; ++k) {
              d[k] = static_cast<std::uint8_t>(std::min(255u, (s[k] * s[3] + d[k] * keep + 127) / 255));
            }
          } else {
            const std::uint8_t old[4] = {d[0], d[1], d[2], d[3]};
            for (int k = 0; k < 4; ++k) {
              const unsigned sf = factor(srcF, s, old, k, true);
              const unsigned df = factor(dstF, s, old, k, false);
              d[k] = static_cast<std::uint8_t>(std::min(255u, (s[k] * sf + old[k] * df + 127) / 255));
            }
          }
        }
      }
      for (int k = 0; k < attrCount; ++k) at[k] += stepX[k];
    }
  }
}

void SoftwareRenderer::Impl::drawTriangles(const RenderCommand& command) {
  Sampler sampler;
  const Sampler* tex = nullptr;
  if (command.texture) {
    const TextureEntry* entry = textureFor(command.texture.get());
    if (entry == nullptr) return;
    sampler.image = &entry->image;
    sampler.nearest = entry->nearest;
    tex = &sampler;
  }
  const auto& vertices = recorded->vertices();
  const auto& indices = recorded->indices();
  const std::size_t end = std::min<std::size_t>(indices.size(), std::size_t{command.firstIndex} + command.indexCount);
  for (std::size_t i = command.firstIndex; i + 2 < end; i += 3) {
    PixelVertex p[3];
    bool ok = true;
    for (int k = 0; k < 3; ++k) {
      const std::uint32_t n = indices[i + static_cast<std::size_t>(k)];
      if (n >= vertices.size()) {
        ok = false;
        break;
      }
      const RenderVertex& v = vertices[n];
      toPixel(v.position, p[k].x, p[k].y);
      p[k].c[0] = v.color.r;
      p[k].c[1] = v.color.g;
      p[k].c[2] = v.color.b;
      p[k].c[3] = v.color.a;
      p[k].u = v.texCoords.u;
      p[k].v = v.texCoords.v;
    }
    if (!ok) continue;
    // Under the over blends a triangle with no alpha (and, premultiplied, no colour) at its
    // corners leaves every pixel as it was.
    const bool over = command.blend.dst == kOneMinusSrcAlpha &&
                      (command.blend.src == kSrcAlpha || command.blend.src == kOne);
    bool invisible = over && stencil == nullptr;
    for (int k = 0; k < 3 && invisible; ++k) {
      invisible = p[k].c[3] == 0 && (command.blend.src == kSrcAlpha || (p[k].c[0] == 0 && p[k].c[1] == 0 && p[k].c[2] == 0));
    }
    if (!invisible) triangle(p[0], p[1], p[2], tex, command.blend);
  }
}

void SoftwareRenderer::Impl::drawText(const RenderCommand& command) {
  const Mat4& m = command.transform;
  // Letters are rendered at the size they land on screen, so they stay sharp when scaled.
  const float det = (m.m[0] * m.m[5] - m.m[1] * m.m[4]) * scaleX * scaleY;
  const float pixelScale = std::sqrt(std::fabs(det));
  if (!(pixelScale > 0.0f) || !std::isfinite(pixelScale)) return;
  const float pixelSize = command.fontSize * pixelScale;
  const auto& all = recorded->glyphs();
  const std::size_t end = std::min<std::size_t>(all.size(), std::size_t{command.firstGlyph} + command.glyphCount);
  auto pass = [&](const Color4B& color, int radius, const Vec2& offset) {
    if (color.a == 0) return;
    const float c[4] = {static_cast<float>(mul255(color.r, color.a)), static_cast<float>(mul255(color.g, color.a)),
                        static_cast<float>(mul255(color.b, color.a)), static_cast<float>(color.a)};
    for (std::size_t i = command.firstGlyph; i < end; ++i) {
      const RenderGlyph& g = all[i];
      const GlyphCache::Bitmap* bm = glyphs.glyph(command.fontFile, pixelSize, g.character, radius);
      if (bm == nullptr) continue;
      const float x0 = g.x + offset.x + static_cast<float>(bm->left) / pixelScale;
      const float y1 = g.baseline + offset.y + static_cast<float>(bm->top) / pixelScale;
      const float x1 = x0 + static_cast<float>(bm->image.width) / pixelScale;
      const float y0 = y1 - static_cast<float>(bm->image.height) / pixelScale;
      const Vec2 corners[4] = {m.transformPoint(Vec2(x0, y1)), m.transformPoint(Vec2(x1, y1)),
                               m.transformPoint(Vec2(x0, y0)), m.transformPoint(Vec2(x1, y0))};
      const float uv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
      PixelVertex p[4];
      for (int k = 0; k < 4; ++k) {
        toPixel(corners[k], p[k].x, p[k].y);
        for (int ch = 0; ch < 4; ++ch) p[k].c[ch] = c[ch];
        p[k].u = uv[k][0];
        p[k].v = uv[k][1];
      }
      Sampler sampler;
      sampler.image = &bm->image;
      triangle(p[0], p[2], p[1], &sampler, BlendFunc::ALPHA_PREMULTIPLIED);
      triangle(p[3], p[1], p[2], &sampler, BlendFunc::ALPHA_PREMULTIPLIED);
    }
  };
  const int outline = command.outlineSize > 0.0f
                          ? std::max(1, static_cast<int>(std::lround(command.outlineSize * pixelScale)))
                          : 0;
  pass(command.shadowColor, outline, command.shadowOffset);
  if (outline > 0) pass(command.outlineColor, outline, Vec2::ZERO);
  pass(command.textColor, 0, Vec2::ZERO);
}

void SoftwareRenderer::Impl::drawClip(const RenderCommand& command) {
  const auto& groups = recorded->groups();
  if (command.stencilGroup < 0 || command.contentGroup < 0 || static_cast<std::size_t>(command.contentGroup) >= groups.size()) {
    return;
  }
  if (stencil != nullptr) {
    // A clip inside a stencil adds its content to that stencil.
    drawGroup(command.contentGroup);
    return;
  }
  const std::size_t n = frame.pixels.size() / 4;
  std::vector<std::uint8_t> shape(n, 0);
  stencil = &shape;
  stencilThreshold = command.alphaThreshold;
  drawGroup(command.stencilGroup);
  stencil = nullptr;
  std::vector<std::uint8_t> level(n);
  const std::uint8_t flip = command.inverted ? 1 : 0;
  const std::vector<std::uint8_t>* outer = masks.empty() ? nullptr : &masks.back();
  for (std::size_t i = 0; i < n; ++i) {
    level[i] = static_cast<std::uint8_t>((shape[i] ^ flip) & (outer ? (*outer)[i] : 1));
  }
  masks.push_back(std::move(level));
  drawGroup(command.contentGroup);
  masks.pop_back();
}

void SoftwareRenderer::Impl::drawGroup(int group) {
  const auto& groups = recorded->groups();
  const auto& commands = recorded->commands();
  if (group < 0 || static_cast<std::size_t>(group) >= groups.size()) return;
  std::vector<std::uint32_t> order = groups[static_cast<std::size_t>(group)];
  std::stable_sort(order.begin(), order.end(), [&](std::uint32_t l, std::uint32_t r) {
    return commands[l].globalZ < commands[r].globalZ;
  });
  for (std::uint32_t number : order) {
    if (number >= commands.size()) continue;
    const RenderCommand& command = commands[number];
    switch (command.kind) {
      case RenderCommand::Kind::TRIANGLES: drawTriangles(command); break;
      case RenderCommand::Kind::TEXT: drawText(command); break;
      case RenderCommand::Kind::CLIP: drawClip(command); break;
    }
  }
}

SoftwareRenderer::SoftwareRenderer() : m_impl(std::make_unique<Impl>()) {}
SoftwareRenderer::~SoftwareRenderer() = default;

void SoftwareRenderer::setWarningHandler(Warning warning) { m_impl->warning = std::move(warning); }

void SoftwareRenderer::setClearColor(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  m_impl->clear[0] = r;
  m_impl->clear[1] = g;
  m_impl->clear[2] = b;
  m_impl->clear[3] = a;
}

const Image& SoftwareRenderer::frame() const { return m_impl->frame; }

void SoftwareRenderer::clearCaches() {
  m_impl->textures.clear();
  m_impl->glyphs.clear();
}

void SoftwareRenderer::render(const Renderer& recorded, const GLView& view) {
  Impl& s = *m_impl;
  const Size frameSize = view.getFrameSize();
  const int w = std::clamp(static_cast<int>(std::lround(frameSize.width)), 0, static_cast<int>(PngImage::kMaxSide));
  const int h = std::clamp(static_cast<int>(std::lround(frameSize.height)), 0, static_cast<int>(PngImage::kMaxSide));
  if (s.frame.width != w || s.frame.height != h) {
    s.frame.width = w;
    s.frame.height = h;
    s.frame.pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
  }
  if (w == 0 || h == 0) return;
  // One row by pixels, the others copied from it.
  const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
  for (std::size_t i = 0; i < rowBytes; i += 4) std::memcpy(s.frame.pixels.data() + i, s.clear, 4);
  for (int y = 1; y < h; ++y) std::memcpy(s.frame.pixels.data() + static_cast<std::size_t>(y) * rowBytes, s.frame.pixels.data(), rowBytes);
  const Rect viewport = view.getViewPortRect();
  s.recorded = &recorded;
  s.scaleX = view.getScaleX();
  s.scaleY = view.getScaleY();
  s.originX = viewport.origin.x;
  s.originY = viewport.origin.y;
  s.designHeight = view.getDesignResolutionSize().height;
  // Nothing lands outside the viewport, as GL clips to it: the design's bars stay clear.
  s.clipX0 = std::clamp(static_cast<int>(std::floor(viewport.getMinX())), 0, w);
  s.clipY0 = std::clamp(static_cast<int>(std::floor(viewport.getMinY())), 0, h);
  s.clipX1 = std::clamp(static_cast<int>(std::ceil(viewport.getMaxX())), 0, w);
  s.clipY1 = std::clamp(static_cast<int>(std::ceil(viewport.getMaxY())), 0, h);
  s.masks.clear();
  s.stencil = nullptr;
  if (!recorded.groups().empty()) s.drawGroup(0);
  s.recorded = nullptr;
}

}  // namespace tovix2d
