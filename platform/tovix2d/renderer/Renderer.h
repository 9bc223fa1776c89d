#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tovix2d/base/Color.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/math/Mat4.h"
#include "tovix2d/math/Vec2.h"
#include "tovix2d/renderer/BlendFunc.h"
#include "tovix2d/renderer/Quad.h"
#include "tovix2d/renderer/Texture2D.h"

namespace tovix2d {

class Node;

// One corner of a recorded triangle, already in world points.
struct RenderVertex {
  Vec2 position;
  Color4B color;
  Tex2F texCoords;
};

// One letter of a recorded text: the pen position on the baseline, in the label's space.
struct RenderGlyph {
  char32_t character = 0;
  float x = 0.0f;
  float baseline = 0.0f;
};

// What a node asked to be drawn. Triangles index the renderer's vertex list; a text names
// its font and lays its letters out in the node's space; a clip holds two groups, the
// stencil's drawing and the clipped content.
struct RenderCommand {
  enum class Kind { TRIANGLES, TEXT, CLIP };

  Kind kind = Kind::TRIANGLES;
  float globalZ = 0.0f;
  RefPtr<Texture2D> texture;
  BlendFunc blend = BlendFunc::ALPHA_PREMULTIPLIED;
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;

  Mat4 transform;
  std::string fontFile;
  float fontSize = 0.0f;
  Color4B textColor;
  Color4B outlineColor;
  float outlineSize = 0.0f;
  // A shadow is the letters again in its colour, moved by the offset (no blur).
  Color4B shadowColor;
  Vec2 shadowOffset;
  std::uint32_t firstGlyph = 0;
  std::uint32_t glyphCount = 0;

  float alphaThreshold = 1.0f;
  bool inverted = false;
  int stencilGroup = -1;
  int contentGroup = -1;
};

// Where a visit draws. It always counts the visited nodes and draw calls of the frame, so
// tests and benchmarks see that a node was reached; only while recording is on do the nodes
// also hand over their geometry, which a drawing back end then turns into pixels. Commands
// sit in groups: group 0 is the frame, each clip adds two of its own.
class Renderer {
public:
  void beginFrame() {
    m_visitedNodes = 0;
    m_drawCalls = 0;
    if (m_recording) clearRecording();
  }
  void noteVisit() { ++m_visitedNodes; }
  void addDrawCall() { ++m_drawCalls; }

  std::uint64_t visitedNodes() const { return m_visitedNodes; }
  std::uint64_t drawCalls() const { return m_drawCalls; }

  // Off by default: then nodes build no geometry and a frame costs what it did headless.
  void setRecording(bool recording);
  bool isRecording() const { return m_recording; }

  // Triangles of one texture and blend; `indices` index `vertices`. Counted as a draw call.
  void addTriangles(Texture2D* texture, const BlendFunc& blend, float globalZ, const RenderVertex* vertices,
                    std::size_t vertexCount, const unsigned short* indices, std::size_t indexCount);
  void addText(RenderCommand command, const std::vector<RenderGlyph>& glyphs);
  // Everything recorded between beginClip and beginClipContent is the stencil's drawing,
  // then up to endClip the clipped content. Clips nest.
  void beginClip(float globalZ, float alphaThreshold, bool inverted);
  void beginClipContent();
  void endClip();

  const std::vector<RenderCommand>& commands() const { return m_commands; }
  // The command numbers of a group, in the order they arrived.
  const std::vector<std::vector<std::uint32_t>>& groups() const { return m_groups; }
  const std::vector<RenderVertex>& vertices() const { return m_vertices; }
  const std::vector<std::uint32_t>& indices() const { return m_indices; }
  const std::vector<RenderGlyph>& glyphs() const { return m_glyphs; }

private:
  void clearRecording();
  std::uint32_t push(RenderCommand command);

  std::uint64_t m_visitedNodes = 0;
  std::uint64_t m_drawCalls = 0;
  bool m_recording = false;
  std::vector<RenderCommand> m_commands;
  std::vector<std::vector<std::uint32_t>> m_groups;
  std::vector<int> m_groupStack;
  std::vector<int> m_openClips;
  std::vector<RenderVertex> m_vertices;
  std::vector<std::uint32_t> m_indices;
  std::vector<RenderGlyph> m_glyphs;
};

}  // namespace tovix2d
