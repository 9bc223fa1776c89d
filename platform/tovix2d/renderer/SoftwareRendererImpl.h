// The software renderer's state, shared by the files that draw a frame: its targets and their
// record, its textures, masks and depth, and the declarations of its passes. Included by the
// renderer's own files only; it makes the helpers of namespace soft visible to them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "tovix2d/base/Data.h"
#include "tovix2d/platform/FileUtils.h"
#include "tovix2d/renderer/Bands.h"
#include "tovix2d/renderer/GlyphCache.h"
#include "tovix2d/renderer/MeshVertices.h"
#include "tovix2d/renderer/PassDigest.h"
#include "tovix2d/renderer/PictureBoxes.h"
#include "tovix2d/renderer/Renderer.h"
#include "tovix2d/renderer/SoftwareRenderer.h"
#include "tovix2d/renderer/SpanLoops.h"
#include "tovix2d/renderer/Texels.h"
#include "tovix2d/renderer/ThreadChoice.h"

namespace tovix2d {

namespace soft {

struct TextureEntry {
  Image image;
  bool ok = false;
  bool nearest = false;
  // Rows kept bottom first.
  bool flipped = false;
  // One colour over the whole picture (many plain model textures): the filter's weights of
  // equal texels give that texel again, so drawing need not fetch.
  bool uniform = false;
  std::uint32_t uniformTexel = 0;

  void noteUniform() {
    const std::vector<std::uint8_t>& px = image.pixels;
    uniform = px.size() >= 4 && px.size() % 4 == 0;
    for (std::size_t i = 4; uniform && i < px.size(); i += 4) uniform = std::memcmp(&px[i], px.data(), 4) == 0;
    uniformTexel = uniform ? load32(px.data()) : 0;
  }

  // Per texel, how many texels above and left of it (itself excluded) are not opaque; worked
  // out the first time a sprite of the picture may hide what lies under it.
  mutable std::vector<std::uint32_t> seeThrough;

  // Whether every texel of columns x0..x1 and rows y0..y1 (inclusive, clamped to the picture)
  // has an alpha of 255.
  bool opaqueWithin(int x0, int y0, int x1, int y1) const {
    const int w = image.width;
    const int h = image.height;
    if (w <= 0 || h <= 0 || image.pixels.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4) return false;
    const std::size_t stride = static_cast<std::size_t>(w) + 1;
    if (seeThrough.empty()) {
      seeThrough.assign(stride * (static_cast<std::size_t>(h) + 1), 0);
      for (int y = 0; y < h; ++y) {
        std::uint32_t inRow = 0;
        for (int x = 0; x < w; ++x) {
          inRow += image.at(x, y)[3] != 255 ? 1u : 0u;
          seeThrough[(static_cast<std::size_t>(y) + 1) * stride + static_cast<std::size_t>(x) + 1] =
              seeThrough[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) + 1] + inRow;
        }
      }
    }
    x0 = std::clamp(x0, 0, w - 1);
    x1 = std::clamp(x1, 0, w - 1);
    y0 = std::clamp(y0, 0, h - 1);
    y1 = std::clamp(y1, 0, h - 1);
    if (x0 > x1 || y0 > y1) return false;
    const auto at = [&](int x, int y) { return seeThrough[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x)]; };
    return at(x1 + 1, y1 + 1) - at(x0, y1 + 1) - at(x1 + 1, y0) + at(x0, y0) == 0;
  }
};

// Below this many pixels a triangle's (or a mesh's) box is drawn by one thread: waking the
// others would cost more than they save.
constexpr std::int64_t kBandedPixels = 16384;
// Below this many pixels a clear is done by one thread.
constexpr std::int64_t kBandedClear = 65536;

}  // namespace soft

using namespace soft;

struct SoftwareRenderer::Impl {
  Image frame;
  bool fastSpans = true;
  bool wideLanes = true;
  bool reuseTargets = true;
  // Passes drawn into targets during the last frame.
  int passesPainted = 0;
  Bands bands;
  // Off once a caller set the count of threads.
  bool chooseThreads = true;
  ThreadChoice threadChoice;
  std::uint8_t clear[4] = {0, 0, 0, 255};
  Warning warning;
  std::unordered_map<std::string, TextureEntry> textures;
  // Greyed copies of decoded textures, by texture entry and rate in thousandths.
  std::map<std::pair<const TextureEntry*, int>, TextureEntry> greyed;
  GlyphCache glyphs;
  // The colour targets of the frame buffers the cameras drew into. The picture is drawn rows
  // from the top and read as a texture flipped, as GL keeps a target. Each keeps its depth
  // buffer; both are cleared only where the frame before drew.
  struct Target {
    RefPtr<Texture2D> texture;
    TextureEntry entry;
    Box drawn;
    // What meshes drew of it row by row; all that was drawn when `byRows`.
    RowBox drawnRows;
    bool byRows = false;
    std::uint8_t clear[4] = {0, 0, 0, 0};
    std::vector<float> depth;
    RowBox depthDrawn;
    bool seen = false;
    bool neverClear = false;
    // The digest of the drawing its picture holds (the clear, then each pass over it); known
    // only when every pass that made it could be digested.
    std::uint64_t content = 0;
    bool known = false;
    // The digest after each pass of the frame that made its picture, and of the frame being
    // drawn.
    std::vector<std::uint64_t> lastChain;
    std::vector<std::uint64_t> chain;
    // Its passes of the last frame that drew it that nothing read then, in their order, each
    // with that frame's recording: drawn once something needs the picture (a read, a pass over
    // it, the picture kept), dropped when its next pass clears it first. Until then the picture
    // holds what came before them, and content already tells what it will hold.
    struct Unread {
      std::shared_ptr<const Renderer> recording;
      RenderCameraPass pass;
      Size design;
      bool clears = false;
      std::uint8_t clear[4] = {};
    };
    std::vector<Unread> unread;
  };
  // Before a frame is drawn, what each target it draws into will hold after each of its passes:
  // a target whose passes are those that made its picture, and that nothing reads between
  // them, keeps its picture through all of them.
  struct Planned {
    std::uint64_t content = 0;
    bool known = false;
    int width = 0;
    int height = 0;
    bool fresh = false;
    std::vector<std::uint64_t> chain;
  };
  std::unordered_map<const Texture2D*, Planned> plan;
  bool planning = false;
  // A clip nested too deep to digest hides what it reads: then every pass is drawn.
  bool readsHidden = false;
  // Per camera pass of the frame (planned with target reuse on): whether it is drawn into its
  // target only once something needs it, as nothing reads it this frame.
  std::vector<bool> unreadPasses;
  // The frame's recording, copied once for the passes it leaves unread.
  std::shared_ptr<const Renderer> recordingCopy;
  // Targets read while planning, each with the passes drawn into it by then and the target
  // whose pass read it (none for the screen's).
  struct Read {
    const Texture2D* texture;
    std::size_t passes;
    const Texture2D* by;
  };
  std::vector<Read> reads;
  const Texture2D* reader = nullptr;
  std::unordered_map<const Texture2D*, Target> targets;
  // The pictures and depth of the targets the frame before did not draw, kept with where they
  // were drawn since their clear, for a frame: a new target of their size starts from one
  // instead of new pages to zero (a pair of targets drawn in turn gives up one and takes the
  // other each frame).
  std::vector<Target> spareTargets;

  void giveTarget(Target&& t) {
    if (t.entry.image.pixels.empty()) return;
    t.texture = nullptr;
    spareTargets.push_back(std::move(t));
  }
  // Into `t`, the buffers of a spare of that size: its picture holds its clear colour outside
  // its drawn box, its depth the far plane outside its own.
  bool takeTarget(Target& t, int w, int h) {
    for (std::size_t i = spareTargets.size(); i-- > 0;) {
      Target& spare = spareTargets[i];
      if (spare.entry.image.width != w || spare.entry.image.height != h) continue;
      t.entry.image = std::move(spare.entry.image);
      t.drawn = spare.drawn;
      t.drawnRows = std::move(spare.drawnRows);
      t.byRows = spare.byRows;
      std::memcpy(t.clear, spare.clear, 4);
      t.depth = std::move(spare.depth);
      t.depthDrawn = std::move(spare.depthDrawn);
      spareTargets.erase(spareTargets.begin() + static_cast<std::ptrdiff_t>(i));
      return true;
    }
    return false;
  }

  // Per frame: the design resolution's mapping and the viewport's pixels.
  const Renderer* recorded = nullptr;
  float scaleX = 1, scaleY = 1, originX = 0, originY = 0, designHeight = 0;
  int clipX0 = 0, clipY0 = 0, clipX1 = 0, clipY1 = 0;
  // The mapping and clip above, kept aside across a pass that maps by its own volume.
  struct Mapping {
    float scaleX, scaleY, originX, originY, designHeight;
    int clipX0, clipY0, clipX1, clipY1;
  };
  Mapping mapping() const { return {scaleX, scaleY, originX, originY, designHeight, clipX0, clipY0, clipX1, clipY1}; }
  void restore(const Mapping& m) {
    scaleX = m.scaleX;
    scaleY = m.scaleY;
    originX = m.originX;
    originY = m.originY;
    designHeight = m.designHeight;
    clipX0 = m.clipX0;
    clipY0 = m.clipY0;
    clipX1 = m.clipX1;
    clipY1 = m.clipY1;
  }
  Rect viewportRect;
  // Coverage of each open clip level (1 where drawing may land); the innermost is last.
  std::vector<std::vector<std::uint8_t>> masks;
  // Where a stencil is being drawn, if any, and its alpha threshold.
  std::vector<std::uint8_t>* stencil = nullptr;
  float stencilThreshold = 1.0f;
  // Where the stencil being drawn was written.
  Box stencilDrawn;
  // Coverage buffers not in use, all zero. The screen and the targets a frame draws into have
  // sizes of their own: the spares of every size are kept (the latest few), as a buffer made
  // afresh costs the zeroing of all its pages.
  static constexpr std::size_t kMaxSpareMasks = 12;
  std::vector<std::vector<std::uint8_t>> spareMasks;

  std::vector<std::uint8_t> takeMask(std::size_t n) {
    for (std::size_t i = spareMasks.size(); i-- > 0;) {
      if (spareMasks[i].size() != n) continue;
      std::vector<std::uint8_t> m = std::move(spareMasks[i]);
      spareMasks.erase(spareMasks.begin() + static_cast<std::ptrdiff_t>(i));
      return m;
    }
    return std::vector<std::uint8_t>(n, 0);
  }
  // Back to the spares, zeroed where it was written.
  void giveMask(std::vector<std::uint8_t>&& m, const Box& box) {
    for (int y = box.y0; !box.empty() && y < box.y1; ++y) {
      std::memset(m.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.width) + static_cast<std::size_t>(box.x0),
                  0, static_cast<std::size_t>(box.x1 - box.x0));
    }
    if (spareMasks.size() >= kMaxSpareMasks) spareMasks.erase(spareMasks.begin());
    spareMasks.push_back(std::move(m));
  }

  // The camera pass in progress: its viewport in frame pixels (top-left origin) and a depth
  // buffer, cleared when the pass draws its first mesh.
  float viewLeft = 0, viewTop = 0, viewWidth = 0, viewHeight = 0;
  int viewX0 = 0, viewY0 = 0, viewX1 = 0, viewY1 = 0;
  std::vector<float> depth;
  bool depthCleared = false;
  // Where the frame (the screen or the target being drawn) and its depth were written since
  // their last clear.
  Box drawn;
  RowBox depthDrawn;
  // The meshes' part of `drawn` row by row, and whether nothing else was drawn since the clear.
  RowBox drawnRows;
  bool byRows = false;
  // Per mesh scratch: its vertices in clip space.
  std::vector<ClipVertex> clipVertices;

  void beginPass(const Vec4& fractions);
  // The frame's drawing, whatever its count of threads.
  void draw(const Renderer& recorded, const GLView& view);
  void beginCameraPass(const RenderCameraPass& pass);
  void drawMesh(const RenderCommand& command);
  static void meshVertices(const RenderMesh& m, const MeshLayout& layout, float texW, float texH,
                           std::vector<ClipVertex>& out);
  // A mesh part's vertices, their layout and its indices, digested once a frame (the shadow's
  // pass and the view's draw the same meshes); the frame's recording holds the data meanwhile.
  std::uint64_t meshDataDigest(const MeshData& data, std::size_t part);
  std::map<std::pair<const MeshData*, std::size_t>, std::uint64_t> meshDataDigests;
  // Each lit mesh's colours digested this frame, by its place in the recording.
  std::unordered_map<std::size_t, std::uint64_t> meshColourDigests;
  // The vertex stage of each mesh of the frame's recording digested or drawn this frame, by its
  // place in it, in texture coordinates as they are (drawing scales them by its texture's size).
  const Renderer* stagedFor = nullptr;
  std::unordered_map<std::size_t, std::vector<ClipVertex>> stagedVertices;
  const std::vector<ClipVertex>& stagedMesh(std::size_t number, const RenderMesh& m, const MeshLayout& layout);
  // The mesh's lit colours as its pixels show them (see digestGroup).
  void digestMeshColours(Digest& d, std::size_t number, const RenderMesh& m);
  void clearPassDepth();
  void drawLines(const RenderCommand& command);
  // Draws the rows of its band (all of them with one band); the first band notes where it drew.
  // `nearest` is the texture's filter when the mesh was drawn.
  void meshTriangle(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c, const TextureEntry* tex,
                    bool nearest, bool repeatS, bool repeatT, const BlendFunc& blend, bool writeDepth, int band,
                    int bandCount);
  // The triangles on screen of the meshes drawn one after another, kept to be drawn together by
  // bands of rows (nothing else is drawn between them): each mesh's settings and its share.
  struct MeshTriangle {
    ScreenVertex a, b, c;
  };
  struct PendingMesh {
    const TextureEntry* tex;
    bool nearest, repeatS, repeatT, writeDepth;
    BlendFunc blend;
    std::size_t first, count;
  };
  std::vector<MeshTriangle> meshTriangles;
  std::vector<PendingMesh> pendingMeshes;
  std::int64_t pendingPixels = 0;
  void flushMeshes();
  // The rows' stretches set to `value`, shared by the bands when big as clearBox.
  template <class T>
  void clearRows(std::vector<T>& values, int width, const RowBox& rows, const T* value, int perPixel) {
    // A row of the value, kept from clear to clear.
    thread_local std::vector<T> line;
    line.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(perPixel));
    for (std::size_t i = 0; i < line.size(); i += static_cast<std::size_t>(perPixel)) {
      std::copy(value, value + perPixel, &line[i]);
    }
    // This thread's row, for the bands' threads too.
    const T* const row = line.data();
    const std::int64_t pixels = rows.pixels();
    if (pixels >= kBandedClear) {
      shared(pixels, [&](int band, int bandCount) { rows.fill(values, width, perPixel, row, band, bandCount); });
    } else {
      rows.fill(values, width, perPixel, row, 0, 1);
    }
  }
  // fillBox, shared by the bands when the box is big: each clears the rows it draws.
  template <class T>
  void clearBox(std::vector<T>& values, int width, const Box& box, const T* value, int perPixel) {
    const std::int64_t pixels = static_cast<std::int64_t>(box.x1 - box.x0) * (box.y1 - box.y0);
    if (!box.empty() && pixels >= kBandedClear) {
      shared(pixels, [&](int band, int bandCount) { fillBox(values, width, box, value, perPixel, band, bandCount); });
    } else {
      fillBox(values, width, box, value, perPixel);
    }
  }

  // Work big enough for the bands: job(band, bandCount) by each of them (by one thread when one
  // is set), its pixels counted for the choice of the count.
  template <class Job>
  void shared(std::int64_t pixels, const Job& job) {
    if (bands.count() > 1) {
      const int bandCount = bands.count();
      bands.run([&](int band) { job(band, bandCount); });
    } else {
      job(0, 1);
    }
    sharedPixels += pixels;
  }
  // This frame's pixels in shared batches.
  std::int64_t sharedPixels = 0;

  void warn(const std::string& text) {
    if (warning) {
      warning(text);
    } else {
      std::fprintf(stderr, "%s\n", text.c_str());
    }
  }

  const TextureEntry* textureFor(const Texture2D* texture) {
    const auto target = targets.find(texture);
    if (target != targets.end()) {
      target->second.entry.nearest = texture->getTexParameters().magFilter == kNearest;
      return target->second.entry.ok ? &target->second.entry : nullptr;
    }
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
          if (entry.ok) entry.noteUniform();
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

  // Sets a 2D triangle up; its pixels are drawn by flushTriangles.
  void triangle(PixelVertex a, PixelVertex b, PixelVertex c, const Sampler* tex, const BlendFunc& blend);
  // What a set-up triangle's rows need, by value.
  struct SetUpTriangle {
    int minX, maxX, minY, maxY;
    std::int64_t A[3], B[3], bias[3], firstRow[3];
    float invArea;
    bool flat, white;
    unsigned flatColor[4];
    float attrA[6], d1[6], d2[6], stepX[6];
    int attrCount, width;
    const std::vector<std::uint8_t>* mask;
    unsigned srcF, dstF;
    bool premultipliedOver, straightOver, solidSpans, loopSpans;
    std::uint32_t solid;
    SpanColour spanColour;
    bool textured;
    Sampler sampler;
    std::vector<std::uint8_t>* stencil;
    float stencilThreshold;
    bool wholeStencil;
    // Worked out once for all its spans: a textured span can only be laid texel for texel when
    // it steps one whole texel a pixel along a row, and only then does its kind change from row
    // to row (plainRow aside); the loops of the kinds it may take.
    bool unscaledSteps;
    SpanTexture spanKind;
    SpanLoop spanLoop, unscaledLoop, uniformLoop;
  };
  // `seen` is the band's, kept over the triangles of one flush (the pictures they read stay).
  void triangleRows(const SetUpTriangle& t, int band, int bandCount, PlainSeen& seen);
  // The 2D triangles set up one after another, drawn together by bands of rows: one wake of the
  // workers for many small triangles. Each row is drawn by one band, its triangles in order, so
  // the bytes are those of drawing them one by one. Drawn before anything else touches the frame,
  // its masks or the pictures they read.
  std::vector<SetUpTriangle> pendingTriangles;
  std::int64_t pendingTrianglePixels = 0;
  void flushTriangles();
  // Drawn now, or (`unread`) set up as drawn and kept to be drawn once needed.
  void drawIntoTarget(const RenderCameraPass& pass, const Size& design, bool unread = false);
  // The clear (where it clears) and the pass over the target's picture.
  void paintTarget(Target& t, const RenderCameraPass& pass, const Size& design, bool clears, const std::uint8_t (&c)[4]);
  // Its unread passes drawn, in their order.
  void drawUnread(Target& t);
  void drawAllUnread() {
    for (auto& [texture, t] : targets) drawUnread(t);
  }
  // Before a frame is drawn: the unread passes of each target that the frame needs drawn,
  // the others dropped.
  void settleUnread(const Renderer& frameRecorded, const Size& design, const std::vector<const Texture2D*>& kept);
  bool digestPass(Digest& d, const RenderCameraPass& pass, const Size& design, const Texture2D* self);
  bool digestGroup(Digest& d, int group, const Texture2D* self, int depth);
  bool digestTexture(Digest& d, const Texture2D* texture, const Texture2D* self);
  void planTargets(const Renderer& recorded, const Size& design, std::vector<const Texture2D*>& kept);
  void drawGroup(int group);
  // Where, among the command's triangles (each two of them a sprite), the last two lie that lay
  // opaque pixels over the whole clip rectangle whatever lies under them: one rectangle past
  // every edge of it, opaque corners, an over blend and only opaque texels within its texture
  // coordinates (a file's picture, not a target's). Only on the frame itself, outside any clip
  // or stencil.
  // The first index of the command's last two such triangles, or the largest size_t.
  std::size_t coverInside(const RenderCommand& command);
  // Whether the two triangles from index `first` of a command that may cover (see coverInside)
  // make one rectangle of opaque pixels whatever lies under them; `painted`, the pixels they
  // paint. `entry` is the command's texture, if any.
  bool opaqueQuad(const TextureEntry* entry, std::size_t first, Box& painted);
  // Whether a group's commands, or those of the clips in it, draw 3D (and so read depth).
  bool drawsDepth(int group, int depth) const;
  // Of a group's commands in their drawing order, those that cannot show: everything under the
  // last two triangles that cover the clip rectangle. With 3D after them (which would read the
  // depth of what lies under), only 2D commands and texts before them are passed over.
  // `skipped` marks the commands passed over; coverAt is the place of the covering one, whose
  // first index drawn is returned (0 and no coverAt when nothing covers).
  std::size_t hiddenBefore(const std::vector<std::uint32_t>& order, std::vector<bool>& skipped);
  std::size_t coverAt = 0;
  // The commands of a group in drawing order.
  void drawingOrder(int group, std::vector<std::uint32_t>& order) const;
  // From index `from` on (its triangles before it hidden), when past the command's first.
  void drawTriangles(const RenderCommand& command, std::size_t from = 0);
  const TextureEntry* greyedFor(const TextureEntry& entry, float rate);
  void drawText(const RenderCommand& command);
  void drawClip(const RenderCommand& command);
  void drawClipWithin(const RenderCommand& command, std::size_t n);
};

}  // namespace tovix2d
