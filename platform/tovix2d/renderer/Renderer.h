#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tovix2d/base/Color.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/math/Mat4.h"
#include "tovix2d/math/Vec2.h"
#include "tovix2d/math/Vec3.h"
#include "tovix2d/math/Vec4.h"
#include "tovix2d/renderer/BlendFunc.h"
#include "tovix2d/renderer/Quad.h"
#include "tovix2d/renderer/Texture2D.h"

namespace tovix2d {

class Camera;
class CustomCommand;
class Node;
struct MeshData;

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

// The lights of a mesh: each directional light its mask takes, up to the program's limit (the
// first ones in order), and the ambient lights added up. Without any light it is drawn unlit.
struct RenderLighting {
  static constexpr std::size_t kMaxDirectional = 4;
  struct Directional {
    Vec3 color;
    Vec3 direction;
  };
  bool lit = false;
  std::size_t directionalCount = 0;
  std::array<Directional, kMaxDirectional> directional;
  Vec3 ambientColor;
};

// One 3D mesh part as its draw set it up: the vertices stay in the shared mesh data; the
// matrices, bone palette, lights and colour are what the draw sent its program.
struct RenderMesh {
  std::shared_ptr<const MeshData> data;
  std::size_t part = 0;
  // Model to world (lighting), model to view and view to clip (placing).
  Mat4 world;
  Mat4 modelView;
  Mat4 projection;
  // Three rows per bone; empty for a mesh without skin.
  std::vector<Vec4> palette;
  RenderLighting lighting;
  Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
  RefPtr<Texture2D> texture;
  BlendFunc blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
  bool transparent = false;
  int renderPriority = 0;
};

// The segments of a 3D line node, two points each with a colour each, in the node's space;
// placed like a mesh and drawn depth-tested.
struct RenderLines {
  std::vector<Vec3> points;
  std::vector<Color4B> colors;
  Mat4 modelView;
  Mat4 projection;
  BlendFunc blend = BlendFunc::ALPHA_PREMULTIPLIED;
};

// One camera's visit: its commands sit in their own group, drawn after the cameras before
// it, with a depth buffer cleared for it.
struct RenderCameraPass {
  int group = 0;
  unsigned short flag = 1;
  // Fractions of the view (x, y from the bottom, width, height).
  Vec4 viewport{0.0f, 0.0f, 1.0f, 1.0f};
  // A camera drawing into a frame buffer of its own does not land on the screen; with a colour
  // target it lands in that target's texture (its size, its clear colour, kept when never cleared).
  bool offscreen = false;
  RefPtr<Texture2D> target;
  int targetWidth = 0;
  int targetHeight = 0;
  Color4F targetClear{0.0f, 0.0f, 0.0f, 1.0f};
  bool targetNeverClear = false;
  // An orthographic camera maps its own volume over its viewport, as GL does; the others
  // place 2D drawing by the design resolution.
  bool orthographic = false;
  Mat4 viewProjection;
};

// What a node asked to be drawn. Triangles index the renderer's vertex list; a text names
// its font and lays its letters out in the node's space; a clip holds two groups, the
// stencil's drawing and the clipped content.
struct RenderCommand {
  enum class Kind { TRIANGLES, TEXT, CLIP, MESH, LINES };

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
  // Triangles: how far the texture's colours go towards grey (the grey-scale sprite program).
  float grayRate = 0.0f;
  int stencilGroup = -1;
  int contentGroup = -1;

  // Meshes: the mesh number; lines: the line set's number.
  std::uint32_t mesh = 0;
};

// Where a visit draws. It always counts the visited nodes and draw calls of the frame, so
// tests and benchmarks see that a node was reached; only while recording is on do the nodes
// also hand over their geometry, which a drawing back end then turns into pixels. Commands
// sit in groups: group 0 holds what came outside any camera, each camera's visit has one, and
// each clip adds two of its own.
class Renderer {
public:
  void beginFrame() {
    m_visitedNodes = 0;
    m_drawCalls = 0;
    m_custom.clear();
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
                    std::size_t vertexCount, const unsigned short* indices, std::size_t indexCount,
                    float grayRate = 0.0f);
  void addText(RenderCommand command, const std::vector<RenderGlyph>& glyphs);
  // Everything recorded between beginClip and beginClipContent is the stencil's drawing,
  // then up to endClip the clipped content. Clips nest.
  void beginClip(float globalZ, float alphaThreshold, bool inverted);
  void beginClipContent();
  void endClip();
  // A 3D mesh part; counted as a draw call by its pass, not here.
  void addMesh(RenderMesh mesh);
  void addLines(RenderLines lines);
  // Queued for the frame in arrival order; the caller keeps the command alive until then.
  void addCommand(CustomCommand* command);
  const std::vector<CustomCommand*>& customCommands() const { return m_custom; }
  // Runs the queued callbacks: 3D opaque, 3D transparent, then the 2D ones by global order,
  // each by ordering value, ties in arrival order.
  void executeCustomCommands();
  // What follows is the camera's visit, until the next camera or endCameras.
  void beginCamera(const Camera& camera);
  void endCameras();

  const std::vector<RenderCommand>& commands() const { return m_commands; }
  // The command numbers of a group, in the order they arrived.
  const std::vector<std::vector<std::uint32_t>>& groups() const { return m_groups; }
  const std::vector<RenderVertex>& vertices() const { return m_vertices; }
  const std::vector<std::uint32_t>& indices() const { return m_indices; }
  const std::vector<RenderGlyph>& glyphs() const { return m_glyphs; }
  const std::vector<RenderMesh>& meshes() const { return m_meshes; }
  const std::vector<RenderLines>& lines() const { return m_lines; }
  // The cameras' visits in the order they ran; group 0 holds what came outside any.
  const std::vector<RenderCameraPass>& cameraPasses() const { return m_cameraPasses; }
  // The never-cleared flag of every frame buffer with a colour target as the frame's visits
  // ended, whether a camera drew into it or not.
  struct TargetFlag {
    RefPtr<Texture2D> target;
    bool neverClear = false;
  };
  const std::vector<TargetFlag>& targetFlags() const { return m_targetFlags; }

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
  std::vector<RenderMesh> m_meshes;
  std::vector<RenderLines> m_lines;
  std::vector<RenderCameraPass> m_cameraPasses;
  std::vector<TargetFlag> m_targetFlags;
  std::vector<CustomCommand*> m_custom;
};

}  // namespace tovix2d
