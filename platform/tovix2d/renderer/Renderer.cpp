/*
 * Records what a frame's visit draws as numbered commands sorted into groups, and separately
 * queues custom callbacks. The add methods append their geometry to shared lists and pass a
 * command holding indices into them to push, which files it under the group on top of
 * m_groupStack. Clips and cameras steer recording by changing that stack, so their begin and end
 * calls must come in order. Custom commands bypass groups and are queued whether or not recording
 * is on.
 */
#include "tovix2d/renderer/Renderer.h"

#include <algorithm>

#include "tovix2d/2d/Camera.h"
#include "tovix2d/3d/Bundle3DData.h"
#include "tovix2d/renderer/CustomCommand.h"
#include "tovix2d/renderer/FrameBuffer.h"

namespace tovix2d {

// Clears in both directions, so switching on starts with group 0 in place, which push relies on,
// and switching off drops the recorded data.
void Renderer::setRecording(bool recording) {
  m_recording = recording;
  clearRecording();
}

// Leaves the counters and the custom command queue alone.
void Renderer::clearRecording() {
  m_commands.clear();
  m_groups.assign(1, {});
  m_groupStack.assign(1, 0);
  m_openClips.clear();
  m_vertices.clear();
  m_indices.clear();
  m_glyphs.clear();
  m_meshes.clear();
  m_lines.clear();
  m_cameraPasses.clear();
  m_targetFlags.clear();
}

// The number is the command's index in m_commands; groups store these numbers, not the commands.
// The stack must not be empty.
std::uint32_t Renderer::push(RenderCommand command) {
  const auto number = static_cast<std::uint32_t>(m_commands.size());
  m_commands.push_back(std::move(command));
  m_groups[static_cast<std::size_t>(m_groupStack.back())].push_back(number);
  return number;
}

void Renderer::addTriangles(Texture2D* texture, const BlendFunc& blend, float globalZ, const RenderVertex* vertices,
                            std::size_t vertexCount, const unsigned short* indices, std::size_t indexCount,
                            float grayRate) {
  addDrawCall();
  if (!m_recording || vertexCount == 0 || indexCount < 3) return;
  // Indices are rebased onto the shared list: with 4 vertices already stored, 0, 1, 2 become 4, 5,
  // 6.
  const auto base = static_cast<std::uint32_t>(m_vertices.size());
  RenderCommand c;
  c.kind = RenderCommand::Kind::TRIANGLES;
  c.globalZ = globalZ;
  c.texture = texture;
  c.blend = blend;
  c.grayRate = grayRate;
  c.firstIndex = static_cast<std::uint32_t>(m_indices.size());
  m_vertices.insert(m_vertices.end(), vertices, vertices + vertexCount);
  // A triangle naming a vertex the node did not give is dropped whole.
  for (std::size_t i = 0; i + 2 < indexCount; i += 3) {
    if (indices[i] >= vertexCount || indices[i + 1] >= vertexCount || indices[i + 2] >= vertexCount) continue;
    for (std::size_t k = 0; k < 3; ++k) m_indices.push_back(base + indices[i + k]);
  }
  c.indexCount = static_cast<std::uint32_t>(m_indices.size()) - c.firstIndex;
  // When every triangle was dropped no command is recorded, though the vertices stay in the list.
  if (c.indexCount > 0) push(std::move(c));
}

// The caller fills in font, colours and transform; only the kind and the glyph range are set here.
void Renderer::addText(RenderCommand command, const std::vector<RenderGlyph>& glyphs) {
  addDrawCall();
  if (!m_recording || glyphs.empty()) return;
  command.kind = RenderCommand::Kind::TEXT;
  command.firstGlyph = static_cast<std::uint32_t>(m_glyphs.size());
  command.glyphCount = static_cast<std::uint32_t>(glyphs.size());
  m_glyphs.insert(m_glyphs.end(), glyphs.begin(), glyphs.end());
  push(std::move(command));
}

void Renderer::beginClip(float globalZ, float alphaThreshold, bool inverted) {
  if (!m_recording) return;
  RenderCommand c;
  c.kind = RenderCommand::Kind::CLIP;
  c.globalZ = globalZ;
  c.alphaThreshold = alphaThreshold;
  c.inverted = inverted;
  // The first clip outside any camera takes group 1 for its stencil and 2 for its content, while
  // its CLIP command is filed in group 0, the group open around it.
  c.stencilGroup = static_cast<int>(m_groups.size());
  c.contentGroup = c.stencilGroup + 1;
  m_groups.emplace_back();
  m_groups.emplace_back();
  const std::uint32_t number = push(std::move(c));
  m_openClips.push_back(static_cast<int>(number));
  m_groupStack.push_back(m_commands[number].stencilGroup);
}

void Renderer::beginClipContent() {
  if (!m_recording || m_openClips.empty() || m_groupStack.size() < 2) return;
  // Replaces the top entry instead of pushing one, so each clip owns a single stack entry and
  // endClip pops just one. An inner clip must be ended before this is called for the outer one.
  m_groupStack.back() = m_commands[static_cast<std::size_t>(m_openClips.back())].contentGroup;
}

void Renderer::endClip() {
  // After a camera change the open clips are gone, so a late endClip does nothing and the camera's
  // group stays on the stack.
  if (!m_recording || m_openClips.empty() || m_groupStack.size() < 2) return;
  m_openClips.pop_back();
  m_groupStack.pop_back();
}

}  // namespace tovix2d

namespace tovix2d {

void Renderer::addMesh(RenderMesh mesh) {
  if (!m_recording || !mesh.data || mesh.part >= mesh.data->subMeshIndices.size()) return;
  RenderCommand c;
  c.kind = RenderCommand::Kind::MESH;
  // A mesh carries its render priority in globalZ. It is read, like the blend, before the mesh is
  // moved away.
  c.globalZ = static_cast<float>(mesh.renderPriority);
  c.blend = mesh.blend;
  c.mesh = static_cast<std::uint32_t>(m_meshes.size());
  m_meshes.push_back(std::move(mesh));
  push(std::move(c));
}

void Renderer::beginCamera(const Camera& camera) {
  if (!m_recording) return;
  RenderCameraPass pass;
  pass.group = static_cast<int>(m_groups.size());
  pass.flag = camera.getCameraFlagBits();
  pass.viewport = camera.getViewport();
  pass.orthographic = camera.getType() == Camera::Type::ORTHOGRAPHIC;
  if (pass.orthographic) pass.viewProjection = camera.getViewProjectionMatrix();
  const FrameBuffer* fbo = camera.getFrameBufferObject();
  // A frame buffer without a colour texture still marks the pass offscreen, but leaves its target
  // null.
  pass.offscreen = fbo != nullptr;
  if (fbo != nullptr && fbo->getRenderTarget() != nullptr && fbo->getRenderTarget()->getTexture() != nullptr) {
    pass.target = fbo->getRenderTarget()->getTexture();
    pass.targetWidth = fbo->getWidth();
    pass.targetHeight = fbo->getHeight();
    pass.targetClear = fbo->getClearColor();
    pass.targetNeverClear = fbo->isNeverClear();
  }
  m_groups.emplace_back();
  m_cameraPasses.push_back(pass);
  // A clip left open by the camera before ends with its visit.
  m_openClips.clear();
  // The stack is replaced, not extended: a camera's group is a new base and never nests in the
  // previous camera's.
  m_groupStack.assign(1, pass.group);
}

void Renderer::endCameras() {
  if (!m_recording) return;
  m_openClips.clear();
  m_groupStack.assign(1, 0);
  // Flags are gathered anew here, after the visits, so a change made during them is seen.
  m_targetFlags.clear();
  for (const FrameBuffer* fbo : FrameBuffer::all()) {
    const RenderTarget* target = fbo->getRenderTarget();
    if (target != nullptr && target->getTexture() != nullptr) {
      m_targetFlags.push_back({target->getTexture(), fbo->isNeverClear()});
    }
  }
}

void Renderer::addLines(RenderLines lines) {
  // Needs one colour for each point.
  if (!m_recording || lines.points.size() < 2 || lines.colors.size() != lines.points.size()) return;
  RenderCommand c;
  c.kind = RenderCommand::Kind::LINES;
  c.blend = lines.blend;
  // The same field numbers meshes and line sets; the command's kind tells which list it indexes.
  c.mesh = static_cast<std::uint32_t>(m_lines.size());
  m_lines.push_back(std::move(lines));
  push(std::move(c));
}

void Renderer::addCommand(CustomCommand* command) {
  if (command != nullptr) m_custom.push_back(command);
}

void Renderer::executeCustomCommands() {
  // Works on a copy, so a callback that queues another command cannot disturb the loop; the new
  // one does not run in this call. The queue itself is not emptied here.
  std::vector<CustomCommand*> order = m_custom;
  auto queue = [](const CustomCommand* c) { return c->is3D() ? (c->isTransparent() ? 1 : 0) : 2; };
  std::stable_sort(order.begin(), order.end(), [&](const CustomCommand* a, const CustomCommand* b) {
    if (queue(a) != queue(b)) return queue(a) < queue(b);
    // Global order counts for 2D commands only: a 2D command at -1 still runs after all 3D ones.
    if (!a->is3D() && a->getGlobalOrder() != b->getGlobalOrder()) return a->getGlobalOrder() < b->getGlobalOrder();
    return a->getOrderingValue() < b->getOrderingValue();
  });
  for (const CustomCommand* c : order) c->execute();
}

}  // namespace tovix2d
