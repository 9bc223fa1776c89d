// SoftwareRenderer itself: its settings, the frame's drawing (thread choice, passes, groups in z
// order, what covered sprites hide). The passes' work is in Triangles2D.cpp, MeshPass.cpp and
// KeptTargets.cpp, over the state of SoftwareRendererImpl.h.
#include "tovix2d/renderer/SoftwareRenderer.h"

#if defined(__linux__)
#include <sched.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "tovix2d/platform/GLView.h"
#include "tovix2d/renderer/SoftwareRendererImpl.h"

namespace tovix2d {

namespace {

// The cores this process may run on (those of its affinity mask, where the system has one).
int usableCores() {
  int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
#if defined(__linux__)
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) cores = std::min(cores, std::max(1, CPU_COUNT(&set)));
#endif
  return cores;
}

}  // namespace

void SoftwareRenderer::Impl::drawGroup(int group) {
  const auto& groups = recorded->groups();
  const auto& commands = recorded->commands();
  if (group < 0 || static_cast<std::size_t>(group) >= groups.size()) return;
  std::vector<std::uint32_t> order;
  drawingOrder(group, order);
  std::vector<bool> skipped;
  coverAt = order.size();
  const std::size_t coverFrom = hiddenBefore(order, skipped);
  const std::size_t coverPlace = coverAt;
  for (std::size_t at = 0; at < order.size(); ++at) {
    const std::uint32_t number = order[at];
    if (number >= commands.size()) continue;
    const RenderCommand& command = commands[number];
    if (skipped[at]) {
      // Hidden, though a texture that cannot be read still warns as when drawn.
      if (command.kind == RenderCommand::Kind::TRIANGLES && command.texture) textureFor(command.texture.get());
      continue;
    }
    // Meshes one after another are drawn together; anything else first sees them drawn.
    if (command.kind != RenderCommand::Kind::MESH) {
      flushMeshes();
      // Only meshes note what they draw row by row; a stencil's triangles draw into it alone.
      if (command.kind == RenderCommand::Kind::LINES ||
          (stencil == nullptr && command.kind != RenderCommand::Kind::CLIP)) {
        byRows = false;
      }
    }
    if (command.kind != RenderCommand::Kind::TRIANGLES && command.kind != RenderCommand::Kind::TEXT) flushTriangles();
    switch (command.kind) {
      case RenderCommand::Kind::TRIANGLES: drawTriangles(command, at == coverPlace ? coverFrom : 0); break;
      case RenderCommand::Kind::TEXT: drawText(command); break;
      case RenderCommand::Kind::CLIP: drawClip(command); break;
      case RenderCommand::Kind::MESH: drawMesh(command); break;
      case RenderCommand::Kind::LINES: drawLines(command); break;
    }
  }
  flushMeshes();
  flushTriangles();
}

void SoftwareRenderer::Impl::drawingOrder(int group, std::vector<std::uint32_t>& order) const {
  const auto& groups = recorded->groups();
  const auto& commands = recorded->commands();
  order = groups[static_cast<std::size_t>(group)];
  // As the engine's queues: 2D below global z 0, opaque 3D, transparent 3D (each by render
  // priority), then the rest of 2D.
  const auto& meshes = recorded->meshes();
  const auto queue = [&](const RenderCommand& c) {
    if (c.kind == RenderCommand::Kind::MESH) return c.mesh < meshes.size() && meshes[c.mesh].transparent ? 2 : 1;
    if (c.kind == RenderCommand::Kind::LINES) return 1;
    return c.globalZ < 0.0f ? 0 : 3;
  };
  std::stable_sort(order.begin(), order.end(), [&](std::uint32_t l, std::uint32_t r) {
    const int ql = queue(commands[l]);
    const int qr = queue(commands[r]);
    if (ql != qr) return ql < qr;
    if (commands[l].globalZ != commands[r].globalZ) return commands[l].globalZ < commands[r].globalZ;
    // Transparent meshes of one priority from the farthest (view z most negative) on, as
    // they write no depth.
    return ql == 2 && commands[l].kind == RenderCommand::Kind::MESH && commands[r].kind == RenderCommand::Kind::MESH &&
           meshes[commands[l].mesh].modelView.m[14] < meshes[commands[r].mesh].modelView.m[14];
  });
}

bool SoftwareRenderer::Impl::drawsDepth(int group, int depth) const {
  const auto& groups = recorded->groups();
  const auto& commands = recorded->commands();
  if (group < 0 || static_cast<std::size_t>(group) >= groups.size()) return false;
  if (depth > 64) return true;
  for (std::uint32_t number : groups[static_cast<std::size_t>(group)]) {
    if (number >= commands.size()) continue;
    const RenderCommand& c = commands[number];
    if (c.kind == RenderCommand::Kind::MESH || c.kind == RenderCommand::Kind::LINES) return true;
    if (c.kind == RenderCommand::Kind::CLIP && (drawsDepth(c.stencilGroup, depth + 1) || drawsDepth(c.contentGroup, depth + 1))) {
      return true;
    }
  }
  return false;
}

bool SoftwareRenderer::Impl::opaqueQuad(const TextureEntry* entry, std::size_t first, Box& painted) {
  const auto& vertices = recorded->vertices();
  const auto& indices = recorded->indices();
  float x[6], y[6];
  bool ok = true;
  for (int k = 0; k < 6 && ok; ++k) {
    const std::uint32_t n = indices[first + static_cast<std::size_t>(k)];
    if (n >= vertices.size()) return false;
    const RenderVertex& v = vertices[n];
    toPixel(v.position, x[k], y[k]);
    // Far corners are dropped by the triangle setup.
    ok = v.color.a == 255 && std::fabs(x[k]) <= 1.0e6f && std::fabs(y[k]) <= 1.0e6f && std::isfinite(v.texCoords.u) &&
         std::isfinite(v.texCoords.v);
  }
  if (!ok) return false;
  const float left = *std::min_element(x, x + 6);
  const float right = *std::max_element(x, x + 6);
  const float top = *std::min_element(y, y + 6);
  const float bottom = *std::max_element(y, y + 6);
  // The pixels whose centres lie inside the rectangle, within the clip, by more than the
  // corners' rounding to the triangle setup's fixed point may move its edges.
  constexpr float kInside = 1.0f / 64.0f;
  painted.x0 = std::max(clipX0, static_cast<int>(std::floor(left - 0.5f + kInside)) + 1);
  painted.y0 = std::max(clipY0, static_cast<int>(std::floor(top - 0.5f + kInside)) + 1);
  painted.x1 = std::min(clipX1, static_cast<int>(std::ceil(right - 0.5f - kInside)));
  painted.y1 = std::min(clipY1, static_cast<int>(std::ceil(bottom - 0.5f - kInside)));
  if (painted.empty()) return false;
  // Each triangle is three of the rectangle's corners (bit 0: right, bit 1: bottom); the two
  // leave out opposite corners, so they meet on a diagonal and cover it once between them.
  int missing[2] = {0, 0};
  for (int t = 0; t < 2 && ok; ++t) {
    unsigned seen = 0;
    for (int k = 3 * t; k < 3 * t + 3; ++k) {
      ok = ok && (x[k] == left || x[k] == right) && (y[k] == top || y[k] == bottom);
      seen |= 1u << ((x[k] == right ? 1 : 0) | (y[k] == bottom ? 2 : 0));
    }
    ok = ok && __builtin_popcount(seen) == 3;
    missing[t] = __builtin_ctz(~seen & 15u);
  }
  if (!ok || (missing[0] ^ missing[1]) != 3) return false;
  if (entry == nullptr) return true;
  // The texels a filtered fetch may weigh at those pixels' centres (a stretched part of a
  // sheet reads a little of its neighbours near its own edges): each triangle's plane of
  // texture coordinates at the corners of those centres, widened by what the drawing's
  // stepped float sums may drift.
  const double w = entry->image.width;
  const double h = entry->image.height;
  double lo[2] = {0, 0}, hi[2] = {0, 0};
  for (int t = 0; t < 2; ++t) {
    const int a = 3 * t;
    const double ax = x[a], ay = y[a];
    const double bx = x[a + 1] - ax, by = y[a + 1] - ay, cx = x[a + 2] - ax, cy = y[a + 2] - ay;
    const double det = bx * cy - by * cx;
    if (det == 0.0) return false;
    for (int axis = 0; axis < 2; ++axis) {
      const auto coord = [&](int k) {
        const RenderVertex& v = vertices[indices[first + static_cast<std::size_t>(k)]];
        return axis == 0 ? static_cast<double>(v.texCoords.u) * w - 0.5 : static_cast<double>(v.texCoords.v) * h - 0.5;
      };
      const double base = coord(a), db = coord(a + 1) - base, dc = coord(a + 2) - base;
      const double gx = (db * cy - dc * by) / det;
      const double gy = (dc * bx - db * cx) / det;
      for (int corner = 0; corner < 4; ++corner) {
        const double px = (corner & 1 ? painted.x1 - 0.5 : painted.x0 + 0.5) - ax;
        const double py = (corner & 2 ? painted.y1 - 0.5 : painted.y0 + 0.5) - ay;
        const double value = base + gx * px + gy * py;
        const bool firstValue = t == 0 && corner == 0;
        lo[axis] = firstValue ? value : std::min(lo[axis], value);
        hi[axis] = firstValue ? value : std::max(hi[axis], value);
      }
    }
  }
  if (!(std::fabs(lo[0]) < 1.0e7 && std::fabs(lo[1]) < 1.0e7 && std::fabs(hi[0]) < 1.0e7 && std::fabs(hi[1]) < 1.0e7)) {
    return false;
  }
  constexpr double kDrift = 0.125;
  return entry->opaqueWithin(static_cast<int>(std::floor(lo[0] - kDrift)), static_cast<int>(std::floor(lo[1] - kDrift)),
                             static_cast<int>(std::floor(hi[0] + kDrift)) + 1, static_cast<int>(std::floor(hi[1] + kDrift)) + 1);
}

std::size_t SoftwareRenderer::Impl::coverInside(const RenderCommand& command) {
  constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
  if (!fastSpans || stencil != nullptr || !masks.empty() || command.kind != RenderCommand::Kind::TRIANGLES ||
      command.blend.dst != kOneMinusSrcAlpha || (command.blend.src != kSrcAlpha && command.blend.src != kOne) ||
      clipX0 >= clipX1 || clipY0 >= clipY1) {
    return kNone;
  }
  // A target's picture changes from frame to frame (and has no file: one first drawn this
  // frame is not among the targets yet while the frame is planned).
  if (command.texture && (command.texture->getPath().empty() || targets.count(command.texture.get()) != 0)) return kNone;
  const auto& vertices = recorded->vertices();
  const auto& indices = recorded->indices();
  const std::size_t end = std::min<std::size_t>(indices.size(), std::size_t{command.firstIndex} + command.indexCount);
  const TextureEntry* entry = nullptr;
  // The last two triangles first: a cover hides everything drawn before it.
  for (std::size_t first = command.firstIndex + (end - command.firstIndex) / 6 * 6; first >= command.firstIndex + 6;) {
    first -= 6;
    // A corner of a cover lies beyond the clip's edge pixels' centres both ways: most sprites
    // are passed over on their first corner.
    const std::uint32_t n = indices[first];
    if (n >= vertices.size()) continue;
    float cornerX = 0, cornerY = 0;
    toPixel(vertices[n].position, cornerX, cornerY);
    if (!(cornerX <= static_cast<float>(clipX0) + 0.5f || cornerX >= static_cast<float>(clipX1) - 0.5f) ||
        !(cornerY <= static_cast<float>(clipY0) + 0.5f || cornerY >= static_cast<float>(clipY1) - 0.5f)) {
      continue;
    }
    if (command.texture && entry == nullptr) {
      entry = textureFor(command.texture.get());
      if (entry == nullptr) return kNone;
    }
    Box painted;
    if (opaqueQuad(entry, first, painted) && painted.x0 == clipX0 && painted.y0 == clipY0 &&
        painted.x1 == clipX1 && painted.y1 == clipY1) {
      return first;
    }
  }
  return kNone;
}

std::size_t SoftwareRenderer::Impl::hiddenBefore(const std::vector<std::uint32_t>& order, std::vector<bool>& skipped) {
  skipped.assign(order.size(), false);
  const auto& commands = recorded->commands();
  std::size_t cover = order.size();
  std::size_t from = 0;
  for (std::size_t at = order.size(); at-- > 0;) {
    if (order[at] >= commands.size()) continue;
    from = coverInside(commands[order[at]]);
    if (from != std::numeric_limits<std::size_t>::max()) {
      cover = at;
      break;
    }
  }
  if (cover == order.size()) return 0;
  bool depthAfter = false;
  for (std::size_t at = cover + 1; at < order.size() && !depthAfter; ++at) {
    if (order[at] >= commands.size()) continue;
    const RenderCommand& c = commands[order[at]];
    depthAfter = c.kind == RenderCommand::Kind::MESH || c.kind == RenderCommand::Kind::LINES ||
                 (c.kind == RenderCommand::Kind::CLIP && (drawsDepth(c.stencilGroup, 1) || drawsDepth(c.contentGroup, 1)));
  }
  for (std::size_t at = 0; at < cover; ++at) {
    if (order[at] >= commands.size()) continue;
    const RenderCommand::Kind kind = commands[order[at]].kind;
    skipped[at] = !depthAfter || kind == RenderCommand::Kind::TRIANGLES || kind == RenderCommand::Kind::TEXT;
  }
  coverAt = cover;
  return from;
}

void SoftwareRenderer::Impl::beginPass(const Vec4& fractions) {
  // Camera fractions count y from the bottom; frame rows run from the top.
  viewLeft = viewportRect.origin.x + fractions.x * viewportRect.size.width;
  viewTop = viewportRect.origin.y + (1.0f - fractions.y - fractions.w) * viewportRect.size.height;
  viewWidth = fractions.z * viewportRect.size.width;
  viewHeight = fractions.w * viewportRect.size.height;
  const auto bound = [](float f, int lo, int hi) {
    return std::isfinite(f) ? static_cast<int>(std::lround(std::clamp(f, static_cast<float>(lo), static_cast<float>(hi)))) : lo;
  };
  viewX0 = bound(viewLeft, clipX0, clipX1);
  viewY0 = bound(viewTop, clipY0, clipY1);
  viewX1 = bound(viewLeft + viewWidth, viewX0, clipX1);
  viewY1 = bound(viewTop + viewHeight, viewY0, clipY1);
  depthCleared = false;
}

void SoftwareRenderer::Impl::beginCameraPass(const RenderCameraPass& pass) {
  beginPass(pass.viewport);
  if (!pass.orthographic) return;
  // 2D drawing goes through the camera's volume onto its viewport, and nothing of it lands
  // outside that viewport. Only an unrotated volume maps this way; any other keeps the design's.
  const float* m = pass.viewProjection.m;
  if (m[1] != 0.0f || m[3] != 0.0f || m[4] != 0.0f || m[7] != 0.0f || !(m[15] != 0.0f) || !(m[0] != 0.0f) ||
      !(m[5] != 0.0f)) {
    return;
  }
  const float sx = m[0] / m[15] * 0.5f * viewWidth;
  const float sy = m[5] / m[15] * 0.5f * viewHeight;
  const float ox = viewLeft + (m[12] / m[15] + 1.0f) * 0.5f * viewWidth;
  const float oy = viewTop + (1.0f - m[13] / m[15]) * 0.5f * viewHeight;
  if (!std::isfinite(sx) || !std::isfinite(sy) || !std::isfinite(ox) || !std::isfinite(oy)) return;
  scaleX = sx;
  scaleY = sy;
  originX = ox;
  originY = oy;
  designHeight = 0.0f;
  clipX0 = viewX0;
  clipY0 = viewY0;
  clipX1 = viewX1;
  clipY1 = viewY1;
}

// Up to as many draw threads as the phone has cores, where the process may use them.
SoftwareRenderer::SoftwareRenderer() : m_impl(std::make_unique<Impl>()) {
  const int most = std::min(8, usableCores());
  m_impl->bands.setCount(most);
  m_impl->threadChoice.setMost(most, usableCores());
}
SoftwareRenderer::~SoftwareRenderer() = default;

void SoftwareRenderer::setWarningHandler(Warning warning) { m_impl->warning = std::move(warning); }

void SoftwareRenderer::setClearColor(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  m_impl->clear[0] = r;
  m_impl->clear[1] = g;
  m_impl->clear[2] = b;
  m_impl->clear[3] = a;
}

const Image& SoftwareRenderer::frame() const { return m_impl->frame; }

int SoftwareRenderer::targetPassesDrawn() const { return m_impl->passesPainted; }

// Unread passes are drawn the way they would have been when recorded.
void SoftwareRenderer::setFastSpans(bool on) {
  if (on != m_impl->fastSpans) m_impl->drawAllUnread();
  m_impl->fastSpans = on;
}

void SoftwareRenderer::setWideLanes(bool on) {
  if (on != m_impl->wideLanes) m_impl->drawAllUnread();
  m_impl->wideLanes = on;
}

void SoftwareRenderer::setReuseTargets(bool on) {
  if (!on) m_impl->drawAllUnread();
  m_impl->reuseTargets = on;
}

void SoftwareRenderer::setDrawThreads(int n) {
  m_impl->chooseThreads = false;
  m_impl->bands.setCount(n);
}

int SoftwareRenderer::drawThreads() const {
  return m_impl->chooseThreads ? m_impl->threadChoice.count(m_impl->threadChoice.inUse()) : m_impl->bands.count();
}

void SoftwareRenderer::clearCaches() {
  m_impl->drawAllUnread();
  m_impl->greyed.clear();
  m_impl->textures.clear();
  m_impl->glyphs.clear();
  // What the targets hold was drawn from the old decodes.
  for (auto& [texture, target] : m_impl->targets) target.known = false;
}

void SoftwareRenderer::render(const Renderer& recorded, const GLView& view) {
  Impl& s = *m_impl;
  if (!s.chooseThreads) {
    s.draw(recorded, view);
    s.bands.rest();
    return;
  }
  const std::size_t choice = s.threadChoice.pick();
  s.bands.setActive(s.threadChoice.count(choice));
  // Starting the workers says nothing of what they cost a frame: it is not timed.
  s.bands.start();
  s.sharedPixels = 0;
  const auto t0 = std::chrono::steady_clock::now();
  s.draw(recorded, view);
  s.bands.rest();
  s.threadChoice.spent(choice, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(),
                       s.sharedPixels);
}

void SoftwareRenderer::Impl::draw(const Renderer& recorded, const GLView& view) {
  Impl& s = *this;
  s.passesPainted = 0;
  s.meshDataDigests.clear();
  s.meshColourDigests.clear();
  s.stagedVertices.clear();
  s.stagedFor = &recorded;
  const Size frameSize = view.getFrameSize();
  const int w = std::clamp(static_cast<int>(std::lround(frameSize.width)), 0, static_cast<int>(PngImage::kMaxSide));
  const int h = std::clamp(static_cast<int>(std::lround(frameSize.height)), 0, static_cast<int>(PngImage::kMaxSide));
  if (s.frame.width != w || s.frame.height != h) {
    s.frame.width = w;
    s.frame.height = h;
    s.frame.pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
    // Kept depth is cleared by where it was drawn: a new size starts it again.
    s.depth.clear();
    s.depthDrawn = RowBox();
  }
  // The screen is cleared whole below.
  s.drawn = Box();
  if (w == 0 || h == 0) return;
  s.clearBox(s.frame.pixels, w, Box{0, 0, w, h}, s.clear, 4);
  const Rect viewport = view.getViewPortRect();
  s.viewportRect = viewport;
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
  if (!recorded.groups().empty()) {
    std::vector<const Texture2D*> kept;
    s.recordingCopy.reset();
    s.unreadPasses.clear();
    if (s.reuseTargets) {
      s.planTargets(recorded, view.getDesignResolutionSize(), kept);
      s.settleUnread(recorded, view.getDesignResolutionSize(), kept);
      s.recorded = &recorded;
    }
    s.beginPass(Vec4(0.0f, 0.0f, 1.0f, 1.0f));
    s.drawGroup(0);
    // Each camera over what the cameras before it drew, in the order they visited.
    for (auto& [texture, target] : s.targets) target.seen = false;
    const Impl::Mapping screen = s.mapping();
    const auto& passes = recorded.cameraPasses();
    for (std::size_t i = 0; i < passes.size(); ++i) {
      const RenderCameraPass& pass = passes[i];
      if (pass.offscreen) {
        if (pass.target && std::find(kept.begin(), kept.end(), pass.target.get()) != kept.end()) {
          Impl::Target& t = s.targets[pass.target.get()];
          t.seen = true;
          t.neverClear = pass.targetNeverClear;
          t.chain = t.lastChain;
        } else if (pass.target) {
          s.drawIntoTarget(pass, view.getDesignResolutionSize(), i < s.unreadPasses.size() && s.unreadPasses[i]);
        }
        continue;
      }
      // An orthographic pass before this one mapped by its own volume.
      s.restore(screen);
      s.beginCameraPass(pass);
      s.drawGroup(pass.group);
    }
    // A target no camera drew this frame reads as cleared, unless its frame buffer is never
    // cleared now, whatever it was when last drawn.
    for (const Renderer::TargetFlag& flag : recorded.targetFlags()) {
      const auto it = s.targets.find(flag.target.get());
      if (it != s.targets.end()) it->second.neverClear = flag.neverClear;
    }
    s.spareTargets.clear();
    for (auto it = s.targets.begin(); it != s.targets.end();) {
      // One no camera drew still holds the picture its last chain made (a ring of targets
      // drawn in turn skips each for a frame): that chain is kept for the frame that draws it.
      if (it->second.seen) it->second.lastChain = std::move(it->second.chain);
      it->second.chain.clear();
      if (!it->second.seen && !it->second.neverClear) {
        s.giveTarget(std::move(it->second));
        it = s.targets.erase(it);
      } else {
        it = std::next(it);
      }
    }
  }
  s.recorded = nullptr;
  s.stagedFor = nullptr;
}

}  // namespace tovix2d
