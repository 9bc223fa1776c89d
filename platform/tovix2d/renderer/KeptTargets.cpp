// The record of kept targets: each pass's digest, the plan of which targets a frame may keep as
// they are, passes left unread for a later frame, and the drawing into a target. Relies on
// SoftwareRendererImpl.h and PassDigest.h.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "tovix2d/renderer/SoftwareRendererImpl.h"

namespace tovix2d {

// Whether the texture can be told apart by what the drawing reads of it: a file's by its path
// and sampling (decoded once), a target's by the digest of its picture. A target drawing
// itself reads nothing of it.
bool SoftwareRenderer::Impl::digestTexture(Digest& d, const Texture2D* texture, const Texture2D* self) {
  if (texture == nullptr) {
    d.word(0);
    return true;
  }
  const Texture2D::TexParams& p = texture->getTexParameters();
  d.word(p.magFilter);
  d.word(static_cast<std::uint64_t>(p.wrapS) << 32 | p.wrapT);
  if (texture == self) {
    d.word(2);
    return true;
  }
  if (planning) {
    const auto planned = plan.find(texture);
    if (planned != plan.end()) {
      reads.push_back(Read{texture, planned->second.chain.size(), reader});
      d.word(1);
      d.word(planned->second.content);
      return planned->second.known;
    }
    reads.push_back(Read{texture, 0, reader});
  }
  const auto target = targets.find(texture);
  if (target != targets.end()) {
    d.word(1);
    d.word(target->second.content);
    return target->second.known && target->second.entry.ok;
  }
  d.word(3);
  d.text(texture->getPath());
  d.word(texture->hasPremultipliedAlpha() ? 1 : 0);
  return true;
}

bool SoftwareRenderer::Impl::digestGroup(Digest& d, int group, const Texture2D* self, int depth) {
  const auto& groups = recorded->groups();
  const auto& commands = recorded->commands();
  // Clips nest a few levels at most; a deeper chain is not worth telling apart.
  if (depth > 64) {
    readsHidden = readsHidden || planning;
    return false;
  }
  if (group < 0 || static_cast<std::size_t>(group) >= groups.size()) {
    d.word(0xFFFFFFFFu);
    return true;
  }
  bool ok = true;
  const auto& vertices = recorded->vertices();
  const auto& indices = recorded->indices();
  const auto& glyphs = recorded->glyphs();
  const auto& meshes = recorded->meshes();
  const auto& lines = recorded->lines();
  d.word(groups[static_cast<std::size_t>(group)].size());
  // On the screen, what drawing will pass over reads no target: the passes into it can wait.
  std::vector<std::uint32_t> hidden;
  if (planning && reader == nullptr && depth == 0) {
    std::vector<std::uint32_t> order;
    drawingOrder(group, order);
    std::vector<bool> skipped;
    hiddenBefore(order, skipped);
    for (std::size_t at = 0; at < order.size(); ++at) {
      if (skipped[at]) hidden.push_back(order[at]);
    }
    std::sort(hidden.begin(), hidden.end());
  }
  for (std::uint32_t number : groups[static_cast<std::size_t>(group)]) {
    if (number >= commands.size()) {
      d.word(0xFFFFFFFEu);
      continue;
    }
    if (!hidden.empty() && std::binary_search(hidden.begin(), hidden.end(), number)) continue;
    const RenderCommand& c = commands[number];
    d.word(static_cast<std::uint64_t>(c.kind));
    d.value(c.globalZ);
    switch (c.kind) {
      case RenderCommand::Kind::TRIANGLES: {
        ok = digestTexture(d, c.texture.get(), self) && ok;
        d.value(c.blend);
        d.value(c.grayRate);
        const std::size_t end = std::min<std::size_t>(indices.size(), std::size_t{c.firstIndex} + c.indexCount);
        d.word(end > c.firstIndex ? end - c.firstIndex : 0);
        for (std::size_t i = c.firstIndex; i < end; ++i) {
          if (indices[i] < vertices.size()) {
            d.value(vertices[indices[i]]);
          } else {
            d.word(0xFFFFFFFDu);
          }
        }
        break;
      }
      case RenderCommand::Kind::TEXT: {
        d.value(c.transform);
        d.text(c.fontFile);
        d.value(c.fontSize);
        d.value(c.textColor);
        d.value(c.outlineColor);
        d.value(c.outlineSize);
        d.value(c.shadowColor);
        d.value(c.shadowOffset);
        const std::size_t end = std::min<std::size_t>(glyphs.size(), std::size_t{c.firstGlyph} + c.glyphCount);
        if (end > c.firstGlyph) d.bytes(glyphs.data() + c.firstGlyph, (end - c.firstGlyph) * sizeof(RenderGlyph));
        d.word(end);
        break;
      }
      case RenderCommand::Kind::CLIP:
        d.value(c.alphaThreshold);
        d.word(c.inverted ? 1 : 0);
        ok = digestGroup(d, c.stencilGroup, self, depth + 1) && ok;
        ok = digestGroup(d, c.contentGroup, self, depth + 1) && ok;
        break;
      case RenderCommand::Kind::MESH: {
        if (c.mesh >= meshes.size()) {
          d.word(0xFFFFFFFCu);
          break;
        }
        const RenderMesh& m = meshes[c.mesh];
        d.word(m.part);
        if (m.data) d.word(meshDataDigest(*m.data, m.part));
        d.value(m.world);
        d.value(m.modelView);
        d.value(m.projection);
        d.values(m.palette);
        d.value(m.color);
        // Lights count by what they make of the pixels; unlit, nothing.
        d.word(m.lighting.lit ? 1 : 0);
        if (m.lighting.lit) {
          const auto [at, fresh] = meshColourDigests.try_emplace(c.mesh, 0);
          if (fresh) {
            Digest colours;
            digestMeshColours(colours, c.mesh, m);
            at->second = colours.h;
          }
          d.word(at->second);
        }
        ok = digestTexture(d, m.texture.get(), self) && ok;
        d.value(m.blend);
        d.word(m.transparent ? 1 : 0);
        break;
      }
      case RenderCommand::Kind::LINES: {
        if (c.mesh >= lines.size()) {
          d.word(0xFFFFFFFBu);
          break;
        }
        const RenderLines& set = lines[c.mesh];
        d.values(set.points);
        d.values(set.colors);
        d.value(set.modelView);
        d.value(set.projection);
        d.value(set.blend);
        break;
      }
    }
  }
  return ok;
}

// With its vertices, matrices, bones and colour digested besides, a lit mesh's pixels differ
// only by the colours its vertices take from the lights. A triangle whose corners leave every
// channel one byte over it (flatColour) shows those bytes at each pixel, whatever the lights
// made of its corners (a sky turning its lights a little each frame); any other is taken by
// its corners' colours as drawing sees them. The corners' 1/w stay well inside flatColour's
// bounds, so every pixel's 1/w does.
void SoftwareRenderer::Impl::digestMeshColours(Digest& d, std::size_t number, const RenderMesh& m) {
  const MeshLayout layout(m);
  if (!layout.ok) {
    d.word(0xFFFFFFFAu);
    return;
  }
  const std::vector<ClipVertex>& digestVertices = stagedMesh(number, m, layout);
  const auto& indices = m.data->subMeshIndices[m.part];
  const std::size_t count = layout.count;
  const auto steady = [](const ScreenVertex& v) { return v.iw >= 1e-29f && v.iw <= 1e29f; };
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    if (indices[i] >= count || indices[i + 1] >= count || indices[i + 2] >= count) continue;
    const ClipVertex in[3] = {digestVertices[indices[i]], digestVertices[indices[i + 1]], digestVertices[indices[i + 2]]};
    ClipVertex poly[4];
    const int n = nearClip(in, poly);
    ScreenVertex sv[4];
    bool ok = n >= 3;
    for (int k = 0; k < n && ok; ++k) {
      ok = poly[k].w > 1e-6f;
      if (ok) overW(poly[k], sv[k]);
    }
    if (!ok) {
      // Not drawn, whatever its colours.
      d.word(1);
      continue;
    }
    for (int k = 1; k + 1 < n; ++k) {
      const ScreenVertex* corners[3] = {&sv[0], &sv[k], &sv[k + 1]};
      unsigned channel[4];
      if (steady(*corners[0]) && steady(*corners[1]) && steady(*corners[2]) &&
          flatColour(*corners[0], *corners[1], *corners[2], channel)) {
        d.word(2);
        for (const unsigned byte : channel) d.word(byte);
      } else {
        d.word(3);
        for (const ScreenVertex* v : corners) d.bytes(v->a + 2, 4 * sizeof(float));
      }
    }
  }
}

std::uint64_t SoftwareRenderer::Impl::meshDataDigest(const MeshData& data, std::size_t part) {
  const auto [at, fresh] = meshDataDigests.try_emplace({&data, part}, 0);
  if (fresh) {
    Digest d;
    d.values(data.vertex);
    d.values(data.attribs);
    if (part < data.subMeshIndices.size()) d.values(data.subMeshIndices[part]);
    at->second = d.h;
  }
  return at->second;
}

bool SoftwareRenderer::Impl::digestPass(Digest& d, const RenderCameraPass& pass, const Size& design,
                                        const Texture2D* self) {
  d.value(pass.viewport);
  d.word(static_cast<std::uint64_t>(static_cast<std::uint32_t>(pass.targetWidth)) << 32 |
         static_cast<std::uint32_t>(pass.targetHeight));
  d.word(pass.orthographic ? 1 : 0);
  d.value(pass.viewProjection);
  d.value(design.width);
  d.value(design.height);
  d.word(fastSpans ? 1 : 0);
  return digestGroup(d, pass.group, self, 0);
}

namespace {

// A pass's target size as drawn (0 when it is not drawn) and its clear colour in bytes.
struct TargetShape {
  int w = 0;
  int h = 0;
  std::uint8_t clear[4] = {};

  TargetShape(const RenderCameraPass& pass, const Size& design) {
    w = std::clamp(pass.targetWidth, 0, static_cast<int>(PngImage::kMaxSide));
    h = std::clamp(pass.targetHeight, 0, static_cast<int>(PngImage::kMaxSide));
    if (w == 0 || h == 0 || design.width <= 0.0f || design.height <= 0.0f) w = h = 0;
    const auto byte = [](float f) { return static_cast<std::uint8_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); };
    clear[0] = byte(pass.targetClear.r);
    clear[1] = byte(pass.targetClear.g);
    clear[2] = byte(pass.targetClear.b);
    clear[3] = byte(pass.targetClear.a);
  }
  // The picture just cleared.
  std::uint64_t cleared() const {
    Digest d;
    d.bytes(clear, 4);
    d.word(static_cast<std::uint64_t>(w) << 32 | static_cast<std::uint32_t>(h));
    return d.h;
  }
};

}  // namespace

void SoftwareRenderer::Impl::planTargets(const Renderer& frameRecorded, const Size& design,
                                         std::vector<const Texture2D*>& kept) {
  plan.clear();
  reads.clear();
  planning = true;
  readsHidden = false;
  recorded = &frameRecorded;
  Digest unused;
  reader = nullptr;
  digestGroup(unused, 0, nullptr, 0);
  const auto& passes = frameRecorded.cameraPasses();
  // Each drawn pass's place among its target's passes and the reads it makes.
  std::vector<std::size_t> passNumber(passes.size(), 0);
  std::vector<std::pair<std::size_t, std::size_t>> passReads(passes.size(), {0, 0});
  std::vector<bool> drawnPass(passes.size(), false);
  for (std::size_t i = 0; i < passes.size(); ++i) {
    const RenderCameraPass& pass = passes[i];
    reader = nullptr;
    if (!pass.offscreen) {
      // Under the mapping and clip it is drawn with, which tell what it hides.
      const Mapping screen = mapping();
      beginCameraPass(pass);
      digestGroup(unused, pass.group, nullptr, 0);
      restore(screen);
      continue;
    }
    const TargetShape shape(pass, design);
    if (!pass.target || shape.w == 0) continue;
    const Texture2D* texture = pass.target.get();
    auto [at, added] = plan.try_emplace(texture);
    Planned& p = at->second;
    if (added) {
      const auto held = targets.find(texture);
      if (held != targets.end()) {
        p.content = held->second.content;
        p.known = held->second.known && held->second.entry.ok;
        p.width = held->second.entry.image.width;
        p.height = held->second.entry.image.height;
      }
    }
    const bool fresh = p.width != shape.w || p.height != shape.h;
    p.fresh = p.fresh || fresh;
    p.width = shape.w;
    p.height = shape.h;
    const bool clears = fresh || (p.chain.empty() && !pass.targetNeverClear);
    Digest after;
    reader = texture;
    drawnPass[i] = true;
    passNumber[i] = p.chain.size();
    passReads[i].first = reads.size();
    const bool known = digestPass(after, pass, design, texture) && (clears || p.known);
    passReads[i].second = reads.size();
    reader = nullptr;
    after.word(clears ? shape.cleared() : p.content);
    p.content = after.h;
    p.known = known;
    p.chain.push_back(after.h);
  }
  planning = false;
  for (const auto& [texture, p] : plan) {
    const auto held = targets.find(texture);
    if (!p.known || p.fresh || held == targets.end() || !held->second.known || !held->second.entry.ok ||
        held->second.lastChain != p.chain) {
      continue;
    }
    kept.push_back(texture);
  }
  // Read between its passes by a pass that is drawn (or by the screen), a target must go
  // through them; a kept pass reads nothing.
  for (bool dropped = true; dropped;) {
    dropped = false;
    for (auto it = kept.begin(); it != kept.end();) {
      const std::size_t passes = plan[*it].chain.size();
      bool between = false;
      for (const Read& r : reads) {
        between = between || (r.texture == *it && r.passes > 0 && r.passes < passes &&
                              (r.by == nullptr || std::find(kept.begin(), kept.end(), r.by) == kept.end()));
      }
      if (between) {
        it = kept.erase(it);
        dropped = true;
      } else {
        ++it;
      }
    }
  }
  // From the last pass back: a target's passes after its last read this frame, each reading
  // only pictures that no pass changes after it, are left unread. A pass before one that is
  // drawn is drawn too.
  unreadPasses.assign(passes.size(), false);
  if (readsHidden) return;
  std::unordered_map<const Texture2D*, bool> laterUnread;
  for (std::size_t i = passes.size(); i-- > 0;) {
    const Texture2D* texture = passes[i].target.get();
    if (!drawnPass[i] || std::find(kept.begin(), kept.end(), texture) != kept.end()) continue;
    bool& later = laterUnread.try_emplace(texture, true).first->second;
    bool unread = later;
    for (const Read& r : reads) unread = unread && !(r.texture == texture && r.passes > passNumber[i]);
    for (std::size_t k = passReads[i].first; unread && k < passReads[i].second; ++k) {
      const Read& r = reads[k];
      if (r.texture == texture) continue;
      const auto planned = plan.find(r.texture);
      if (planned != plan.end()) {
        unread = r.passes > 0 && r.passes == planned->second.chain.size();
      } else {
        unread = targets.find(r.texture) == targets.end();
      }
    }
    later = unread;
    unreadPasses[i] = unread;
  }
}

// The pass is drawn as on the screen, with the target's size in place of the frame's: the
// design resolution stretched over the whole target, no borders; an orthographic camera maps
// its own volume over its viewport.
void SoftwareRenderer::Impl::drawIntoTarget(const RenderCameraPass& pass, const Size& design, bool unread) {
  const int w = std::clamp(pass.targetWidth, 0, static_cast<int>(PngImage::kMaxSide));
  const int h = std::clamp(pass.targetHeight, 0, static_cast<int>(PngImage::kMaxSide));
  if (w == 0 || h == 0 || design.width <= 0.0f || design.height <= 0.0f) return;
  Target& t = targets[pass.target.get()];
  t.texture = pass.target;
  // Cleared once a frame, before the first camera that draws into it: later ones draw over.
  const bool first = !t.seen;
  t.seen = true;
  t.neverClear = pass.targetNeverClear;
  Image& image = t.entry.image;
  const bool fresh = image.width != w || image.height != h;
  const auto byte = [](float f) { return static_cast<std::uint8_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); };
  const std::uint8_t c[4] = {byte(pass.targetClear.r), byte(pass.targetClear.g), byte(pass.targetClear.b),
                             byte(pass.targetClear.a)};
  if (fresh && !takeTarget(t, w, h)) {
    image.width = w;
    image.height = h;
    image.pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
    t.drawn = Box{0, 0, w, h};
    t.byRows = false;
    t.depth.clear();
    t.depthDrawn = RowBox();
  }
  // The picture it would be: the clear (or what it holds), then this pass. The same as the
  // one it holds, it is kept.
  const bool clears = fresh || (first && !pass.targetNeverClear);
  const std::uint64_t cleared = TargetShape(pass, design).cleared();
  Digest after;
  bool known = false;
  if (reuseTargets) {
    known = digestPass(after, pass, design, pass.target.get()) && (clears || t.known);
    after.word(clears ? cleared : t.content);
    t.chain.push_back(after.h);
    if (known && !fresh && t.known && t.entry.ok && t.content == after.h) return;
  }
  if (unread) {
    if (!recordingCopy) recordingCopy = std::make_shared<const Renderer>(*recorded);
    Target::Unread& u = t.unread.emplace_back();
    u.recording = recordingCopy;
    u.pass = pass;
    u.design = design;
    u.clears = clears;
    std::memcpy(u.clear, c, 4);
  } else {
    paintTarget(t, pass, design, clears, c);
  }
  t.content = after.h;
  t.known = known;
}

void SoftwareRenderer::Impl::paintTarget(Target& t, const RenderCameraPass& pass, const Size& design, bool clears,
                                         const std::uint8_t (&c)[4]) {
  ++passesPainted;
  Image& image = t.entry.image;
  const int w = image.width;
  const int h = image.height;
  if (clears) {
    // What lies outside the drawn area still holds the clear colour, unless that changed.
    if (std::memcmp(t.clear, c, 4) != 0) {
      t.drawn = Box{0, 0, w, h};
      t.byRows = false;
    }
    if (t.byRows) {
      clearRows(image.pixels, w, t.drawnRows, c, 4);
    } else {
      clearBox(image.pixels, w, t.drawn, c, 4);
    }
    std::memcpy(t.clear, c, 4);
    t.drawn = Box();
    t.drawnRows.reset();
    t.byRows = true;
  }
  // What the screen's passes use, kept aside while the target is drawn.
  const Rect savedViewport = viewportRect;
  const Mapping saved = mapping();
  const auto swapIn = [&] {
    std::swap(frame, image);
    std::swap(depth, t.depth);
    std::swap(drawn, t.drawn);
    std::swap(drawnRows, t.drawnRows);
    std::swap(byRows, t.byRows);
    std::swap(depthDrawn, t.depthDrawn);
  };
  // Its picture is the frame while it is drawn: drawing it reads nothing of it.
  t.entry.ok = false;
  swapIn();
  viewportRect = Rect(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h));
  scaleX = static_cast<float>(w) / design.width;
  scaleY = static_cast<float>(h) / design.height;
  originX = 0.0f;
  originY = 0.0f;
  designHeight = design.height;
  clipX0 = 0;
  clipY0 = 0;
  clipX1 = w;
  clipY1 = h;
  masks.clear();
  stencil = nullptr;
  beginCameraPass(pass);
  drawGroup(pass.group);
  swapIn();
  viewportRect = savedViewport;
  restore(saved);
  masks.clear();
  stencil = nullptr;
  t.entry.flipped = true;
  t.entry.ok = true;
}

void SoftwareRenderer::Impl::drawUnread(Target& t) {
  if (t.unread.empty()) return;
  const Renderer* saved = recorded;
  const std::vector<Target::Unread> passes = std::move(t.unread);
  t.unread.clear();
  for (const Target::Unread& u : passes) {
    recorded = u.recording.get();
    paintTarget(t, u.pass, u.design, u.clears, u.clear);
  }
  recorded = saved;
}

void SoftwareRenderer::Impl::settleUnread(const Renderer& frameRecorded, const Size& design,
                                          const std::vector<const Texture2D*>& kept) {
  for (auto& [texture, t] : targets) {
    if (t.unread.empty()) continue;
    // Kept, read before this frame draws into it, or drawn over: its picture is needed.
    bool needed = std::find(kept.begin(), kept.end(), texture) != kept.end();
    for (const Read& r : reads) needed = needed || (r.texture == texture && r.passes == 0);
    const RenderCameraPass* first = nullptr;
    for (const RenderCameraPass& pass : frameRecorded.cameraPasses()) {
      if (pass.offscreen && pass.target.get() == texture) {
        first = &pass;
        break;
      }
    }
    if (first == nullptr) {
      // Not drawn: it lasts into the next frame where it is never cleared.
      for (const Renderer::TargetFlag& flag : frameRecorded.targetFlags()) {
        needed = needed || (flag.target.get() == texture && flag.neverClear);
      }
    } else {
      const TargetShape shape(*first, design);
      const bool fresh = shape.w != t.entry.image.width || shape.h != t.entry.image.height;
      needed = needed || shape.w == 0 || (!fresh && first->targetNeverClear);
    }
    if (needed) {
      drawUnread(t);
    } else {
      // Cleared before anything sees it: the picture holds neither them nor what content says.
      t.unread.clear();
      t.known = false;
    }
  }
}

}  // namespace tovix2d
