/*
 * Runs the shared shadow map: a light camera draws casters into a texture, and receivers' program
 * states get the uniforms needed to read it. The shader file is loaded first; until
 * buildPrograms() has made the skinned and static programs, caster meshes wait in m_pending. After
 * that, a caster's material gets an extra technique for the light camera. update() drops receivers
 * nobody else holds and sends changed values to the rest. Uniforms with an empty name are skipped,
 * so setUniformName() belongs before receive().
 */
#include "Tovix2dEx/ShadowMapping.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "Base/DataFileReport.h"
#include "Base/Exception.h"
#include "Tovix2dEx/FrameBuffer.h"
#include "Tovix2dEx/Sprite3DHelper.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/renderer/Material.h"

namespace Tovix2dEx {

// Holds a reference of its own, so the instance outlives its callers until this is cleared.
tovix2d::RefPtr<ShadowMapping> ShadowMapping::s_shadow_mapping;

namespace {

constexpr const char* kSource = "Classes/Lib/Tovix2dEx/ShadowMapping";
// Indexed by DepthAccuracy; the newline ends the #define line that buildPrograms() begins.
constexpr const char* kDepthAccuracyDefine[] = {"LOW\n", "HIGH\n"};
// Leaves nothing in shadow: every depth passes the comparison.
constexpr float kNoShadowBias = 10000.0f;
// A high number runs late, after nodes with lower priorities have had the chance to move the light
// camera.
constexpr int kUpdatePriority = 10000;

// Clip space to texture space: x, y and z from -1..1 to 0..1.
tovix2d::Mat4 textureBias() {
  tovix2d::Mat4 b;
  // Elements 0, 5 and 10 scale and 12 to 14 shift: -1 becomes -0.5 + 0.5 = 0, and 1 becomes 1.
  b.m[0] = 0.5f;
  b.m[5] = 0.5f;
  b.m[10] = 0.5f;
  b.m[12] = 0.5f;
  b.m[13] = 0.5f;
  b.m[14] = 0.5f;
  return b;
}

// A sprite without meshes passes, since there is nothing for the filter to refuse.
bool allMeshesPass(const tovix2d::Sprite3D& sprite, const ShadowMapping::MeshFilter& filter) {
  for (const auto& mesh : sprite.getMeshes()) {
    if (!filter(*mesh)) return false;
  }
  return true;
}

}  // namespace

ShadowMapping::Receiver::~Receiver() {
  // The states are shared with the materials and can outlive the receiver, so the bias is written
  // into them here.
  if (!m_names || m_names->shadow_depth_bias.empty()) return;
  for (const auto& state : m_states) state->setUniformFloat(m_names->shadow_depth_bias, kNoShadowBias);
}

ShadowMapping::ShadowMapping(const std::string& shaderFile, const std::string& techniqueName, DepthAccuracy accuracy,
                             std::size_t pendingReserve, std::size_t receiverReserve,
                             const CameraWithFrameBuffer::CreationParameter& lightCamera)
    : m_technique_name(techniqueName), m_accuracy(accuracy), m_shader_file(sharedBinaryFile(shaderFile)) {
  tovix2d::Node::init();
  m_light_camera = createNode<CameraWithFrameBuffer>(lightCamera);
  addChild(m_light_camera.get());
  m_pending.reserve(pendingReserve);
  m_receivers.reserve(receiverReserve);
  // The completion sees the shared mark, never a destroyed instance.
  std::shared_ptr<bool> destroyed = m_destroyed;
  runWithLoaded(
      m_shader_file,
      [this, destroyed, shaderFile](std::shared_ptr<BinaryFile> file) {
        // Has to come before any use of a member, because this may already be gone; the mark and
        // the file name are the lambda's own copies.
        if (*destroyed) return;
        const tovix2d::Data& data = file->loaded();
        Vop::CheckTextParts(shaderFile, std::string(reinterpret_cast<const char*>(data.getBytes()), data.getSize()),
                            {"SHADOW_MAP_VERTEX_SHADER", "SHADOW_MAP_FRAGMENT_SHADER"}, "shadow caster shader");
        buildPrograms(data);
      },
      [](std::exception_ptr e) { std::rethrow_exception(e); });
}

ShadowMapping::~ShadowMapping() {
  *m_destroyed = true;
  // The mark is set before the wait, so a completion that runs meanwhile returns without touching
  // this instance.
  if (!m_loaded && m_shader_file) m_shader_file->wait();
  for (const auto& r : m_receivers) {
    // The names are shared by the receivers, so one empty name ends the loop for them all.
    // Receivers held elsewhere live on after this node, hence the write here as well as in their
    // destructor.
    if (m_names->shadow_depth_bias.empty()) break;
    for (const auto& state : r->m_states) state->setUniformFloat(m_names->shadow_depth_bias, kNoShadowBias);
  }
}

tovix2d::RefPtr<ShadowMapping> ShadowMapping::retainOrNew(const std::string& shaderFile,
                                                          const std::string& techniqueName, DepthAccuracy accuracy,
                                                          std::size_t pendingReserve, std::size_t receiverReserve,
                                                          const CameraWithFrameBuffer::CreationParameter& lightCamera) {
  if (!s_shadow_mapping) {
    // adoptRef takes over the reference that new starts with instead of adding another.
    s_shadow_mapping = tovix2d::adoptRef(
        new ShadowMapping(shaderFile, techniqueName, accuracy, pendingReserve, receiverReserve, lightCamera));
  }
  return s_shadow_mapping;
}

void ShadowMapping::buildPrograms(const tovix2d::Data& data) {
  const int accuracy = static_cast<int>(m_accuracy);
  // An enum can carry a value outside its names, and this one is used as an array index.
  if (accuracy < 0 || accuracy >= static_cast<int>(std::size(kDepthAccuracyDefine))) {
    ::Vop::Detail::throwCondition(
        "static_cast<int>(depth_accuracy) < 0 || static_cast<int>(depth_accuracy) >= "
        "ArraySize(depth_accuracy_define)",
        {}, kSource, __LINE__, "operator()");
  }
  const std::string text(reinterpret_cast<const char*>(data.getBytes()), data.getSize());
  const std::string accuracyDefine = std::string("#define DEPTH_ACCURACY_") + kDepthAccuracyDefine[accuracy];
  const std::string skinnedLine = "#define SKELETAL_ANIMATION\n";
  // skinnedLine must stay the first part of both sources: the static program is made by cutting
  // exactly its length off the front.
  const std::string vertex = skinnedLine + "#define SHADOW_MAP_VERTEX_SHADER\n" + accuracyDefine + text;
  const std::string fragment = skinnedLine + "#define SHADOW_MAP_FRAGMENT_SHADER\n" + accuracyDefine + text;
  m_skinned_program = &::refOfThrow(tovix2d::GLProgram::createWithByteArrays(vertex, fragment),
                                    "tovix2d::GLProgram::createWithByteArrays(vertex, fragment)", kSource, __LINE__,
                                    "operator()");
  m_static_program = &::refOfThrow(
      tovix2d::GLProgram::createWithByteArrays(vertex.substr(skinnedLine.size()), fragment.substr(skinnedLine.size())),
      "tovix2d::GLProgram::createWithByteArrays(vertex without skinning, fragment without skinning)", kSource,
      __LINE__, "operator()");
  // Reached only with both programs made; an exception before this point leaves the waiting meshes
  // and m_loaded as they were.
  std::vector<tovix2d::RefPtr<tovix2d::Mesh>> pending;
  pending.swap(m_pending);
  m_loaded = true;
  for (const auto& mesh : pending) addCasterTechniqueWithoutCameraMask(*mesh);
}

// Replaces the contents of the shared object, so existing receivers see the new names too; nothing
// is sent from here.
void ShadowMapping::setUniformName(UniformName names) { *m_names = std::move(names); }

void ShadowMapping::setDepthBias(float bias) {
  if (bias == m_depth_bias) return;
  m_depth_bias = bias;
  // Only marks the change: several calls within one frame end in a single send from update().
  m_depth_bias_changed = true;
}

void ShadowMapping::setColor(const tovix2d::Color4F& color) {
  if (color == m_color) return;
  m_color = color;
  m_color_changed = true;
}

// Either program counts, so a material shared by several meshes is not given a second caster
// technique.
bool ShadowMapping::hasCasterProgram(const tovix2d::Material& material) const {
  for (std::size_t t = 0; t < material.getTechniqueCount(); ++t) {
    const tovix2d::Technique& technique = *material.getTechniqueByIndex(t);
    if (hasGLProgram(technique, m_skinned_program.get()) || hasGLProgram(technique, m_static_program.get())) return true;
  }
  return false;
}

void ShadowMapping::addCasterTechniqueWithoutCameraMask(tovix2d::Mesh& mesh) {
  tovix2d::Material* material = mesh.getMaterial();
  // Before the programs exist this returns without queueing the mesh; the queue is filled by
  // addCasterTechnique().
  if (material == nullptr || !m_skinned_program || !m_static_program || hasCasterProgram(*material)) return;
  tovix2d::GLProgramState* state =
      tovix2d::GLProgramState::create(mesh.getSkin() ? m_skinned_program.get() : m_static_program.get());
  tovix2d::Technique* technique = tovix2d::Technique::create(m_technique_name);
  tovix2d::Pass* pass = state != nullptr ? tovix2d::Pass::create(state) : nullptr;
  if (technique == nullptr || pass == nullptr) return;
  tovix2d::RenderState& rs = pass->getStateBlock();
  rs.cullFace = true;
  // Dropping front faces stores the depth of the back sides, which helps to keep lit surfaces from
  // shadowing themselves.
  rs.cullFaceSide = tovix2d::RenderState::CullFaceSide::FRONT;
  rs.depthWrite = true;
  rs.depthTest = true;
  rs.depthFunction = tovix2d::RenderState::DepthFunction::LESS;
  rs.blend = false;
  technique->addPass(pass);
  technique->setCameraFlag(m_light_camera->getCameraFlagBits());
  material->addTechnique(technique);
  mesh.setMaterial(material);
}

void ShadowMapping::deleteCasterTechniqueWithoutCameraMask(tovix2d::Mesh& mesh) {
  tovix2d::Material* material = mesh.getMaterial();
  if (material == nullptr) return;
  material->deleteTechnique(m_technique_name);
  mesh.setMaterial(material);
}

void ShadowMapping::addCasterTechnique(tovix2d::Sprite3D& sprite, const MeshFilter& filter) {
  foreachMeshAll(sprite, [&](tovix2d::Mesh& mesh) {
    if (filter && !filter(mesh)) return;
    if (m_loaded) {
      addCasterTechniqueWithoutCameraMask(mesh);
    } else {
      // The reference keeps the mesh alive until the load ends. The filter has already been
      // applied and is not asked again.
      m_pending.emplace_back(&mesh);
    }
  });
  setCameraMask(sprite, filter, true);
}

void ShadowMapping::setCameraMask(tovix2d::Sprite3D& sprite, const MeshFilter& filter, bool enable) {
  const unsigned short flag = m_light_camera->getCameraFlagBits();
  foreachChildAll<tovix2d::Sprite3D>(sprite, [&](tovix2d::Sprite3D& s) {
    // The flag belongs to a whole sprite, so one refused mesh takes it from the sprite. With flag
    // 4, a mask of 1 becomes 5 when added, and 5 becomes 1 when removed.
    const bool add = enable && (!filter || allMeshesPass(s, filter));
    const unsigned short mask = s.getCameraMask();
    // Not passed on to children, because the walk visits them and decides for each by its own
    // meshes.
    s.setCameraMask(static_cast<unsigned short>(add ? (mask | flag) : (mask & ~flag)), false);
  });
}

void ShadowMapping::clearCameraMask(tovix2d::Node& node, const MeshFilter& filter) {
  // Unlike setCameraMask(), this only takes the flag away; an empty filter refuses nothing, so
  // there is nothing to do.
  if (!filter) return;
  const unsigned short flag = m_light_camera->getCameraFlagBits();
  foreachChildAll<tovix2d::Sprite3D>(node, [&](tovix2d::Sprite3D& s) {
    if (!allMeshesPass(s, filter)) s.setCameraMask(static_cast<unsigned short>(s.getCameraMask() & ~flag), false);
  });
}

void ShadowMapping::deleteCasterTechnique(tovix2d::Sprite3D& sprite) {
  if (m_loaded) {
    foreachMeshAll(sprite, [&](tovix2d::Mesh& mesh) {
      if (mesh.getMaterial() == nullptr) return;
      mesh.getMaterial()->deleteTechnique(m_technique_name);
      mesh.setMaterial(mesh.getMaterial());
    });
  }
  setCameraMask(sprite, [](const tovix2d::Mesh&) { return false; }, true);
}

tovix2d::RefPtr<ShadowMapping::Receiver> ShadowMapping::receive(tovix2d::Sprite3D& sprite, const MeshFilter& filter) {
  // The count must be exact, as update() reads a count of 1 as held by m_receivers alone.
  tovix2d::RefPtr<Receiver> r = tovix2d::adoptRef(new Receiver(m_names));
  foreachChildAll<tovix2d::Sprite3D>(sprite, [&](tovix2d::Sprite3D& s) {
    for (const auto& mesh : s.getMeshes()) {
      if ((filter && !filter(*mesh)) || mesh->getMaterial() == nullptr) continue;
      const tovix2d::Material& material = *mesh->getMaterial();
      for (std::size_t t = 0; t < material.getTechniqueCount(); ++t) {
        const tovix2d::Technique& technique = *material.getTechniqueByIndex(t);
        // The caster technique draws the map itself and takes no shadow uniforms.
        if (technique.getName() == m_technique_name) continue;
        for (const auto& pass : technique.getPasses()) {
          if (pass->getGLProgramState() != nullptr) r->m_states.emplace_back(pass->getGLProgramState());
        }
      }
    }
  });
  m_receivers.push_back(r);
  // Sends everything once, the texture included, because update() does not send the texture.
  send(*r, true, true, true, true);
  return r;
}

void ShadowMapping::receiveAndSetUserObject(tovix2d::Sprite3D& sprite, const MeshFilter& filter) {
  tovix2d::RefPtr<Receiver> r = receive(sprite, filter);
  // While the sprite keeps this object the count stays above 1, so update() leaves the receiver in
  // the list.
  sprite.setUserObject(r.get());
}

void ShadowMapping::send(Receiver& r, bool matrix, bool bias, bool color, bool texture) const {
  const UniformName& n = *m_names;
  // The bias stands on the left so that it is applied after the light's projection.
  const tovix2d::Mat4 light = textureBias() * m_light_matrix;
  for (const auto& state : r.m_states) {
    if (matrix && !n.light_vpmatrix.empty()) state->setUniformMat4(n.light_vpmatrix, light);
    if (bias && !n.shadow_depth_bias.empty()) state->setUniformFloat(n.shadow_depth_bias, m_depth_bias);
    if (color && !n.shadow_color.empty()) {
      state->setUniformVec4(n.shadow_color, tovix2d::Vec4(m_color.r, m_color.g, m_color.b, m_color.a));
    }
    if (texture && !n.shadow_map_sampler.empty()) {
      state->setUniformTexture(n.shadow_map_sampler, &m_light_camera->texture());
    }
  }
}

void ShadowMapping::onEnter() {
  tovix2d::Node::onEnter();
  scheduleUpdateWithPriority(kUpdatePriority);
}

void ShadowMapping::update(float delta) {
  tovix2d::Node::update(delta);
  // Erasing the last reference runs ~Receiver(), which takes its materials out of the shadow. Done
  // first, so the sends below reach only receivers still in use.
  m_receivers.erase(std::remove_if(m_receivers.begin(), m_receivers.end(),
                                   [](const tovix2d::RefPtr<Receiver>& r) { return r->getReferenceCount() == 1; }),
                    m_receivers.end());
  const tovix2d::Mat4 current = m_light_camera->getViewProjectionMatrix();
  // An exact comparison without tolerance: the smallest movement of the light sends the matrix
  // again.
  const bool matrixChanged = !std::equal(std::begin(current.m), std::end(current.m), std::begin(m_light_matrix.m));
  if (matrixChanged) m_light_matrix = current;
  if (!matrixChanged && !m_depth_bias_changed && !m_color_changed) return;
  for (const auto& r : m_receivers) send(*r, matrixChanged, m_depth_bias_changed, m_color_changed, false);
  // Cleared only after the loop, so that each receiver gets the change. Both flags start as true,
  // so the first update sends bias and colour.
  m_depth_bias_changed = false;
  m_color_changed = false;
}

void ShadowMapping::changeResolution(int id, int width, int height) {
  FrameBuffer::CreationParameter param(id, width, height, tovix2d::Texture2D::PixelFormat::RGBA8888, true,
                                       tovix2d::Color4F(0.0f, 0.0f, 0.0f, 1.0f));
  // The format, depth-stencil setting and clear colour given above are overwritten by the rewrite;
  // id and size are what remain.
  m_light_camera->recreateFrameBuffer(param.rewriteForDepthTexture());
  if (m_names->shadow_map_sampler.empty()) return;
  // The light camera has a new buffer now, so the receivers' samplers are pointed at its texture
  // here; update() would not do it.
  for (const auto& r : m_receivers) {
    for (const auto& state : r->m_states) state->setUniformTexture(m_names->shadow_map_sampler, &m_light_camera->texture());
  }
}

}  // namespace Tovix2dEx
