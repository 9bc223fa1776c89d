#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "tovix2d/renderer/PngImage.h"

namespace tovix2d {

class GLView;
class Renderer;

// Turns what a frame's visit recorded into an RGBA8 picture of the view's frame size: the
// commands of each group in global z order (equal z in the order they arrived), the design
// resolution's scale and offset, bilinear texture filtering and the GL blend factors in
// integer maths, clips through a coverage mask per level. Each camera's visit is drawn over
// the ones before it; its 3D meshes go through its matrices into its viewport, with a depth
// buffer cleared for it, perspective-correct bilinear texturing, linear skinning by the bone
// palette and Lambert lighting (each directional light plus the ambient) per vertex. Textures
// are decoded from their PNG files on first use; one that cannot be read draws as nothing,
// with one warning.
class SoftwareRenderer {
public:
  using Warning = std::function<void(const std::string&)>;

  SoftwareRenderer();
  ~SoftwareRenderer();
  SoftwareRenderer(const SoftwareRenderer&) = delete;
  SoftwareRenderer& operator=(const SoftwareRenderer&) = delete;

  // Where warnings go (the error stream without one).
  void setWarningHandler(Warning warning);
  // The colour the frame starts from (opaque black by default).
  void setClearColor(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);

  // Draws the recorded frame; the picture takes the view's frame size.
  void render(const Renderer& recorded, const GLView& view);
  const Image& frame() const;
  // How many camera passes the last frame drew into frame buffers' targets (passes kept as they
  // were or left for a later frame are not counted): what keeping targets saved.
  int targetPassesDrawn() const;
  // Forgets decoded textures and glyphs (a texture file may have changed).
  void clearCaches();
  // On by default: spans that need no filter or blend factors take a direct path, the others
  // under the over blends a loop made for their kind, and clips work within their stencil's
  // bounds. Off, every pixel goes the general way; tests and benchmarks compare the two.
  void setFastSpans(bool on);
  // On by default: where the CPU has lanes of eight floats, the direct paths may use them for
  // the same bytes. Off, they keep to lanes of four; tests compare the two.
  void setWideLanes(bool on);
  // On by default: a frame buffer's picture whose drawing this frame (its camera, commands,
  // vertices, textures, matrices and lights, the pictures of the targets it reads) is the same
  // as the last time it was drawn is kept as it is rather than drawn again: a still 3D view and
  // the blur passes over it cost nothing. A pass whose picture nothing reads in its frame is
  // drawn only once a later frame needs it, and not at all when its target is cleared first (a
  // shadow map no drawing samples). Off, every target is drawn each frame, as it comes.
  void setReuseTargets(bool on);
  // How many threads draw a big triangle's or mesh's rows and clear big pictures, each its own
  // bands of rows: the picture is the same bytes for any number. By default each frame uses the
  // count (of up to eight, no more than the cores the process may use) that recent frames drew
  // fastest, one thread where the others do not pay; a count set here is kept.
  void setDrawThreads(int n);
  // The count of threads the default has chosen so far (a frame that tries another count
  // aside), or the count set.
  int drawThreads() const;

private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace tovix2d
