// The 2D commands: sprites' and shapes' triangles set up in fixed point and drawn by rows (each
// span by its kind's loop, SpanLoops.h), texts and clips with their stencils and masks. Relies on
// the state of SoftwareRendererImpl.h and the fetches of Texels.h.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "tovix2d/renderer/SoftwareRendererImpl.h"

namespace tovix2d {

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
  (stencil == nullptr ? drawn : stencilDrawn).add(minX, minY, maxX + 1, maxY + 1);

  // Edge i is opposite corner i; its value at a pixel is corner i's barycentric weight times
  // the area. Pixels on an edge belong to the triangle only on its top and left edges, so
  // triangles sharing an edge cover each pixel once.
  std::int64_t A[3], B[3], bias[3], firstRow[3];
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
    firstRow[i] = A[i] * (px0 - X[s]) + B[i] * (py0 - Y[s]);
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
  // Spans that need no interpolation, filter or blend factors: an opaque flat colour is
  // written as it is.
  const bool solidSpans = fastSpans && stencil == nullptr && !tex && flat && flatColor[3] == 255 &&
                          (premultipliedOver || straightOver);
  const std::uint32_t solid = flatColor[0] | flatColor[1] << 8 | flatColor[2] << 16 | 255u << 24;
  // Any other span under the two over blends goes through a loop made for its kind.
  const bool loopSpans = fastSpans && stencil == nullptr && (premultipliedOver || straightOver);
  const SpanColour spanColour = white ? SpanColour::WHITE : flat ? SpanColour::FLAT : SpanColour::SHADED;

  // Kept by value, to be drawn with the triangles after it (see flushTriangles).
  SetUpTriangle& t = pendingTriangles.emplace_back();
  t.minX = minX;
  t.maxX = maxX;
  t.minY = minY;
  t.maxY = maxY;
  std::copy(std::begin(A), std::end(A), std::begin(t.A));
  std::copy(std::begin(B), std::end(B), std::begin(t.B));
  std::copy(std::begin(bias), std::end(bias), std::begin(t.bias));
  std::copy(std::begin(firstRow), std::end(firstRow), std::begin(t.firstRow));
  t.invArea = invArea;
  t.flat = flat;
  t.white = white;
  std::copy(std::begin(flatColor), std::end(flatColor), std::begin(t.flatColor));
  std::copy(std::begin(attrA), std::end(attrA), std::begin(t.attrA));
  std::copy(std::begin(d1), std::end(d1), std::begin(t.d1));
  std::copy(std::begin(d2), std::end(d2), std::begin(t.d2));
  std::copy(std::begin(stepX), std::end(stepX), std::begin(t.stepX));
  t.attrCount = attrCount;
  t.width = width;
  t.mask = mask;
  t.srcF = srcF;
  t.dstF = dstF;
  t.premultipliedOver = premultipliedOver;
  t.straightOver = straightOver;
  t.solidSpans = solidSpans;
  t.solid = solid;
  t.loopSpans = loopSpans;
  t.spanColour = spanColour;
  t.textured = tex != nullptr;
  if (tex != nullptr) t.sampler = *tex;
  t.stencil = stencil;
  t.stencilThreshold = stencilThreshold;
  // With the full threshold a stencil takes every pixel of its shape, whatever its texels.
  t.wholeStencil = fastSpans && stencil != nullptr && stencilThreshold >= 1.0f;
  t.unscaledSteps = tex != nullptr && stepX[0] == 256.0f && stepX[1] == 0.0f;
  t.spanKind = !tex                ? SpanTexture::NONE
               : tex->uniform      ? SpanTexture::UNIFORM
               : stepX[1] == 0.0f  ? SpanTexture::ROW
                                   : SpanTexture::FILTERED;
  if (loopSpans) {
    t.spanLoop = spanLoop(t.spanKind, spanColour, premultipliedOver, mask != nullptr);
    // A picture of one texel stays one at its size.
    t.unscaledLoop = t.spanKind == SpanTexture::UNIFORM ? t.spanLoop
                                                        : spanLoop(SpanTexture::UNSCALED, spanColour, premultipliedOver, mask != nullptr);
    t.uniformLoop = spanLoop(SpanTexture::UNIFORM, spanColour, premultipliedOver, mask != nullptr);
  }
  pendingTrianglePixels += static_cast<std::int64_t>(maxX - minX + 1) * (maxY - minY + 1);
}

// Each row is worked out from the first one's exact sums: any band of rows draws alone.
void SoftwareRenderer::Impl::triangleRows(const SetUpTriangle& t, int band, int bandCount, PlainSeen& plainSeen) {
  const int minX = t.minX;
  const int maxX = t.maxX;
  const int minY = t.minY;
  const int maxY = t.maxY;
  const std::int64_t* const A = t.A;
  const std::int64_t* const B = t.B;
  const std::int64_t* const bias = t.bias;
  const std::int64_t* const firstRow = t.firstRow;
  const float invArea = t.invArea;
  const bool flat = t.flat;
  const bool white = t.white;
  const unsigned* const flatColor = t.flatColor;
  const float* const attrA = t.attrA;
  const float* const d1 = t.d1;
  const float* const d2 = t.d2;
  const float* const stepX = t.stepX;
  const int attrCount = t.attrCount;
  const int width = t.width;
  const std::vector<std::uint8_t>* const mask = t.mask;
  const unsigned srcF = t.srcF;
  const unsigned dstF = t.dstF;
  const bool premultipliedOver = t.premultipliedOver;
  const bool straightOver = t.straightOver;
  const bool solidSpans = t.solidSpans;
  const std::uint32_t solid = t.solid;
  const bool loopSpans = t.loopSpans;
  const Sampler* const tex = t.textured ? &t.sampler : nullptr;
  std::vector<std::uint8_t>* const stencil = t.stencil;
  const float stencilThreshold = t.stencilThreshold;
  bool wide = false;
#if defined(TOVIX2D_WIDE_LANES)
  wide = wideLanes && cpuHasWideLanes();
#endif
  // A span of a few pixels is drawn sooner by the row's loop than its texels are looked over
  // (a quarter of a menu's spans are the tips of its triangles and the sides of its frames).
  constexpr int kPlainRowLeast = 9;
  // Rows found not plain one after another (a drawn scene's picture) are looked over again only
  // now and then: the look reads texels the span may never need, out of the caches on a big one.
  constexpr int kPlainMisses = 4;
  constexpr int kPlainPause = 16;
  int plainMisses = 0;
  int plainFrom = minY;
  // What stays the same over the spans of the triangle set once; the span's loop only reads it.
  // A plain row's span reads its one texel from `plain`.
  Span span;
  float* const at = span.at;
  span.flatColor = flatColor;
  span.stepX = stepX;
  span.wide = wide;
  Sampler plain;
  plain.image = tex != nullptr ? tex->image : nullptr;
  plain.uniform = true;
  std::int64_t row[3] = {firstRow[0], firstRow[1], firstRow[2]};
  // Each edge's value at the row's first pixel over its step a pixel, floored, with what is
  // left over: followed from row to row by adds instead of divided out per row. The value is
  // below zero exactly when the floor is.
  std::int64_t whole[3] = {}, left[3] = {}, stepWhole[3] = {}, stepLeft[3] = {}, size[3] = {};
  const auto floorDivide = [](std::int64_t n, std::int64_t d, std::int64_t& q, std::int64_t& r) {
    q = n / d;
    r = n - q * d;
    if (r < 0) {
      --q;
      r += d;
    }
  };
  for (int i = 0; i < 3; ++i) {
    size[i] = A[i] < 0 ? -A[i] * 256 : A[i] * 256;
    if (size[i] == 0) continue;
    floorDivide(row[i] + bias[i], size[i], whole[i], left[i]);
    floorDivide(B[i] * 256, size[i], stepWhole[i], stepLeft[i]);
  }
  const auto nextRow = [&] {
    for (int i = 0; i < 3; ++i) {
      row[i] += B[i] * 256;
      if (size[i] == 0) continue;
      // The carry without a branch: its pattern along a slanted edge is hard to foresee.
      const std::int64_t carry = -static_cast<std::int64_t>(left[i] + stepLeft[i] >= size[i]);
      left[i] += stepLeft[i] - (size[i] & carry);
      whole[i] += stepWhole[i] - carry;
    }
  };
  // Bands::owns(y, band, bandCount), followed from band to band rather than divided out per row.
  int owner = bandCount <= 1 ? band : (minY / Bands::kBandRows) % bandCount;
  // Rows another band draws: the rest of their run passed at once, the sums worked out again.
  const auto passRows = [&](int n) {
    for (int i = 0; i < 3; ++i) {
      row[i] += B[i] * 256 * n;
      if (size[i] != 0) floorDivide(row[i] + bias[i], size[i], whole[i], left[i]);
    }
  };
  for (int y = minY; y <= maxY; ++y, nextRow()) {
    if (y != minY && y % Bands::kBandRows == 0 && bandCount > 1) owner = owner + 1 == bandCount ? 0 : owner + 1;
    if (owner != band) {
      const int last = std::min(maxY, (y / Bands::kBandRows + 1) * Bands::kBandRows - 1);
      if (last > y) {
        passRows(last - y);
        y = last;
      }
      continue;
    }
    // The span of the row inside all three edges, worked out rather than searched.
    int xs = minX;
    int xe = maxX;
    bool empty = false;
    for (int i = 0; i < 3 && !empty; ++i) {
      if (A[i] > 0) {
        // Rising along the row, it reaches zero ceil(-value / step) pixels on.
        if (whole[i] < 0) xs = std::max<std::int64_t>(xs, minX - whole[i]);
      } else if (A[i] < 0) {
        if (whole[i] < 0) {
          empty = true;
        } else {
          xe = static_cast<int>(std::min<std::int64_t>(xe, minX + whole[i]));
        }
      } else if (row[i] + bias[i] < 0) {
        empty = true;
      }
    }
    if (empty || xs > xe) continue;
    const std::size_t spanStart = static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    if (t.wholeStencil && mask == nullptr) {
      std::memset(stencil->data() + spanStart + static_cast<std::size_t>(xs), 1, static_cast<std::size_t>(xe - xs + 1));
      continue;
    }
    if (t.wholeStencil) {
      for (int x = xs; x <= xe; ++x) {
        const std::size_t index = spanStart + static_cast<std::size_t>(x);
        if (mask == nullptr || (*mask)[index] != 0) (*stencil)[index] = 1;
      }
      continue;
    }
    if (solidSpans) {
      std::uint8_t* d = frame.pixels.data() + (spanStart + static_cast<std::size_t>(xs)) * 4;
      for (int x = xs; x <= xe; ++x, d += 4) {
        if (mask == nullptr || (*mask)[spanStart + static_cast<std::size_t>(x)] != 0) std::memcpy(d, &solid, 4);
      }
      continue;
    }
    const float l1 = static_cast<float>(row[1] + A[1] * 256 * (xs - minX)) * invArea;
    const float l2 = static_cast<float>(row[2] + A[2] * 256 * (xs - minX)) * invArea;
    // Worked out where the span keeps them, the first four in one store, so the span's loop
    // reads them back whole rather than waiting on single stores.
#if defined(__SSE2__)
    const __m128 first4 = _mm_add_ps(_mm_add_ps(_mm_loadu_ps(attrA), _mm_mul_ps(_mm_loadu_ps(d1), _mm_set1_ps(l1))),
                                     _mm_mul_ps(_mm_loadu_ps(d2), _mm_set1_ps(l2)));
    _mm_storeu_ps(at, attrCount == 2 ? _mm_movelh_ps(first4, _mm_setzero_ps()) : first4);
    for (int k = 4; k < attrCount; ++k) at[k] = attrA[k] + d1[k] * l1 + d2[k] * l2;
#else
    for (int k = 0; k < attrCount; ++k) at[k] = attrA[k] + d1[k] * l1 + d2[k] * l2;
#endif
    // A span that steps one whole texel a pixel along a texel row (a sprite drawn at its size)
    // samples each texel as it is: the filter's weights are all on one texel there.
    const bool onColumns = t.unscaledSteps && at[0] > -65536.0f && at[1] > -65536.0f && at[0] < 16777216.0f &&
                           at[1] < 16777216.0f && wholeTexel(at[0]);
    const bool unscaled = onColumns && wholeTexel(at[1]);
    int texelX = unscaled ? static_cast<int>(at[0]) >> 8 : 0;
    const int texelY = unscaled ? std::clamp(static_cast<int>(at[1]) >> 8, 0, tex->image->height - 1) : 0;
    const std::size_t rowStart = spanStart;
    if (loopSpans) {
      span.tex = tex;
      span.mask = mask != nullptr ? mask->data() + rowStart + static_cast<std::size_t>(xs) : nullptr;
      span.dest = frame.pixels.data() + (rowStart + static_cast<std::size_t>(xs)) * 4;
      span.count = xe - xs + 1;
      span.texelX = texelX;
      span.texelY = texelY;
      SpanLoop loop = t.spanLoop;
      // On texel columns with v a rounding off a texel row (the after-image, a sprite at its
      // size): the row loop floors v as it reads it, and where that lands on the row (or takes
      // the nearest texel's), each pixel is the texel across as it is.
      const int rowY = onColumns ? static_cast<int>(at[1] + 65536.0f) - 65536 : 0;
      if (unscaled) {
        loop = t.unscaledLoop;
      } else if (onColumns && t.spanKind == SpanTexture::ROW && (tex->nearest || (rowY & 255) == 0)) {
        span.texelX = static_cast<int>(at[0]) >> 8;
        span.texelY = std::clamp(tex->nearest ? (rowY + 128) >> 8 : rowY >> 8, 0, tex->image->height - 1);
        loop = t.unscaledLoop;
      } else if (t.spanKind == SpanTexture::ROW && span.count >= kPlainRowLeast && y >= plainFrom) {
        if (plainRow(*tex, at[0], stepX[0], span.count, at[1], plain.uniformTexel, plainSeen)) {
          span.tex = &plain;
          loop = t.uniformLoop;
          plainMisses = 0;
        } else if (++plainMisses >= kPlainMisses) {
          plainFrom = y + kPlainPause;
        }
      }
      loop(span);
      continue;
    }
    for (int x = xs; x <= xe; ++x, ++texelX) {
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
          if (unscaled) {
            packed = load32(texel(*tex->image, tex->flipped, std::clamp(texelX, 0, tex->image->width - 1), texelY));
          } else {
            // Floor of values that may dip a little below 0 at the edges.
            packed = tex->fetch(static_cast<int>(at[0] + 65536.0f) - 65536, static_cast<int>(at[1] + 65536.0f) - 65536);
          }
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
            const std::uint32_t out = straightOver32(packed, load32(d));
            std::memcpy(d, &out, 4);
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

void SoftwareRenderer::Impl::flushTriangles() {
  if (pendingTriangles.empty()) return;
  if (pendingTrianglePixels >= kBandedPixels) {
    shared(pendingTrianglePixels, [&](int band, int bandCount) {
      PlainSeen seen;
      for (const SetUpTriangle& t : pendingTriangles) triangleRows(t, band, bandCount, seen);
    });
  } else {
    PlainSeen seen;
    for (const SetUpTriangle& t : pendingTriangles) triangleRows(t, 0, 1, seen);
  }
  pendingTriangles.clear();
  pendingTrianglePixels = 0;
}

// The grey-scale sprite program: each texel goes towards (r + g + b) * 0.3 by the rate, its
// alpha kept; the vertex colour then applies as to any texel.
const TextureEntry* SoftwareRenderer::Impl::greyedFor(const TextureEntry& entry, float rate) {
  const int key = static_cast<int>(std::lround(std::clamp(rate, 0.0f, 1.0f) * 1000.0f));
  auto [it, fresh] = greyed.try_emplace({&entry, key});
  if (!fresh) return &it->second;
  TextureEntry& out = it->second;
  out = entry;
  const float r = static_cast<float>(key) / 1000.0f;
  std::vector<std::uint8_t>& px = out.image.pixels;
  for (std::size_t i = 0; i + 3 < px.size(); i += 4) {
    const float g = (static_cast<float>(px[i]) + static_cast<float>(px[i + 1]) + static_cast<float>(px[i + 2])) * 0.3f;
    for (std::size_t c = 0; c < 3; ++c) {
      const float v = g * r + static_cast<float>(px[i + c]) * (1.0f - r);
      px[i + c] = static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
    }
  }
  out.noteUniform();
  return &out;
}

void SoftwareRenderer::Impl::drawTriangles(const RenderCommand& command, std::size_t from) {
  Sampler sampler;
  const Sampler* tex = nullptr;
  if (command.texture) {
    const TextureEntry* entry = textureFor(command.texture.get());
    if (entry == nullptr) return;
    // A frame buffer's picture changes each frame: it is never greyed from a cache.
    if (command.grayRate > 0.0f && targets.count(command.texture.get()) == 0) entry = greyedFor(*entry, command.grayRate);
    sampler.image = &entry->image;
    sampler.nearest = entry->nearest;
    sampler.flipped = entry->flipped;
    sampler.uniform = entry->uniform;
    sampler.uniformTexel = entry->uniformTexel;
    tex = &sampler;
  }
  const auto& vertices = recorded->vertices();
  const auto& indices = recorded->indices();
  const std::size_t end = std::min<std::size_t>(indices.size(), std::size_t{command.firstIndex} + command.indexCount);
  for (std::size_t i = std::max<std::size_t>(command.firstIndex, from); i + 2 < end; i += 3) {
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
  // The letters are drawn at the mean scale; a label squeezed or stretched along its line
  // advances by its own scale along the line, and so does the hinted advance below.
  const float lineScale = std::sqrt(m.m[0] * m.m[0] * scaleX * scaleX + m.m[1] * m.m[1] * scaleY * scaleY);
  // The window's own slight aspect difference is no squeeze.
  const float ratio = lineScale / pixelScale;
  const float advanceScale = std::fabs(ratio - 1.0f) < 1e-3f ? 1.0f : ratio;
  const auto& all = recorded->glyphs();
  const std::size_t end = std::min<std::size_t>(all.size(), std::size_t{command.firstGlyph} + command.glyphCount);
  auto pass = [&](const Color4B& color, int radius, const Vec2& offset) {
    if (color.a == 0) return;
    const float c[4] = {static_cast<float>(mul255(color.r, color.a)), static_cast<float>(mul255(color.g, color.a)),
                        static_cast<float>(mul255(color.b, color.a)), static_cast<float>(color.a)};
    float lastPenX = 0, lastPenY = 0, lastSnappedX = 0, lastSnappedY = 0;
    const GlyphCache::Bitmap* last = nullptr;
    for (std::size_t i = command.firstGlyph; i < end; ++i) {
      const RenderGlyph& g = all[i];
      // The letters waiting to be drawn point into the cache.
      if (glyphs.mayDrop()) {
        flushTriangles();
        last = nullptr;
      }
      const GlyphCache::Bitmap* bm = glyphs.glyph(command.fontFile, pixelSize, g.character, radius);
      // The pen lands on a whole pixel, so each letter's hinted picture is copied as FreeType
      // drew it; resampled between pixels, thin gaps (between "r" and "n") fill in and run
      // letters together. Along a line the pen moves by at least the hinted advance of the
      // letter before, as hinting may widen a letter past its outline's advance.
      float penX = 0, penY = 0;
      toPixel(m.transformPoint(Vec2(g.x + offset.x, g.baseline + offset.y)), penX, penY);
      float snappedX = std::round(penX);
      float snappedY = std::round(penY);
      if (last != nullptr && bm != nullptr && all[i - 1].baseline == g.baseline && all[i - 1].x < g.x &&
          penY == lastPenY && penX > lastPenX) {
        const float hinted = std::round((last->advance + last->rsbDelta - bm->lsbDelta) * advanceScale);
        snappedX = lastSnappedX + std::max(std::round(penX - lastPenX), hinted);
        snappedY = lastSnappedY;
      }
      lastPenX = penX;
      lastPenY = penY;
      lastSnappedX = snappedX;
      lastSnappedY = snappedY;
      last = bm;
      if (bm == nullptr) continue;
      const float snapX = snappedX - penX;
      const float snapY = snappedY - penY;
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
        p[k].x += snapX;
        p[k].y += snapY;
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
  if (fastSpans && !command.inverted) {
    drawClipWithin(command, n);
    return;
  }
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

// A clip that is not inverted lets nothing through outside its stencil's bounds: its levels
// are worked out there only, and rows outside them are not drawn at all. The columns are kept,
// as a span's attributes are stepped from its first pixel.
void SoftwareRenderer::Impl::drawClipWithin(const RenderCommand& command, std::size_t n) {
  std::vector<std::uint8_t> shape = takeMask(n);
  stencilDrawn = Box();
  stencil = &shape;
  stencilThreshold = command.alphaThreshold;
  drawGroup(command.stencilGroup);
  stencil = nullptr;
  const Box box = stencilDrawn;
  std::vector<std::uint8_t> level = takeMask(n);
  const std::vector<std::uint8_t>* outer = masks.empty() ? nullptr : &masks.back();
  for (int y = box.y0; y < box.y1; ++y) {
    const std::size_t first = static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.width) + static_cast<std::size_t>(box.x0);
    const std::size_t count = static_cast<std::size_t>(box.x1 - box.x0);
    const std::uint8_t* in = shape.data() + first;
    std::uint8_t* out = level.data() + first;
    // Apart, so that each loop runs in lanes.
    if (outer != nullptr) {
      const std::uint8_t* above = outer->data() + first;
      for (std::size_t i = 0; i < count; ++i) out[i] = static_cast<std::uint8_t>(in[i] & above[i]);
    } else {
      for (std::size_t i = 0; i < count; ++i) out[i] = static_cast<std::uint8_t>(in[i] & 1);
    }
  }
  giveMask(std::move(shape), box);
  const int savedY0 = clipY0;
  const int savedY1 = clipY1;
  clipY0 = std::max(clipY0, box.y0);
  clipY1 = std::max(clipY0, std::min(clipY1, box.y1));
  masks.push_back(std::move(level));
  drawGroup(command.contentGroup);
  level = std::move(masks.back());
  masks.pop_back();
  clipY0 = savedY0;
  clipY1 = savedY1;
  giveMask(std::move(level), box);
}

}  // namespace tovix2d
