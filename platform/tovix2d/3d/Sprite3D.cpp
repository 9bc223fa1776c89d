/*
 * Turns model data into a tree of sprites with meshes and draws it. Loading runs from initFrom
 * through buildNode to addPartMeshes, which gives each mesh its data, skin, material and texture.
 * The skeleton belongs to the sprite that loaded the model, while skinned meshes may sit on child
 * sprites, so its visit updates the bones before the children are visited. Draw then settles the
 * transform, culls, collects the lights and sets the uniforms pass by pass, and hands the geometry
 * to a recording renderer.
 */
#include "tovix2d/3d/Sprite3D.h"

#include "tovix2d/2d/Camera.h"
#include "tovix2d/2d/NodeSlots.h"
#include "tovix2d/3d/Bundle3D.h"
#include "tovix2d/3d/Light.h"
#include "tovix2d/base/Director.h"
#include "tovix2d/renderer/GLProgramState.h"
#include "tovix2d/renderer/Renderer.h"
#include "tovix2d/renderer/Texture2D.h"
#include "tovix2d/renderer/TextureCache.h"

namespace tovix2d {

namespace {
const std::vector<std::string>& programUniforms(bool skinned) {
  static const std::vector<std::string> plain = {
      "u_MVPMatrix", "u_MVMatrix", "u_PMatrix", "u_NormalMatrix", "u_color", "u_texture",
      "u_DirLightSourceColor", "u_DirLightSourceDirection", "u_AmbientLightSourceColor"};
  // Starts from a copy of the plain list, so a uniform added there reaches the skinned program
  // too.
  static const std::vector<std::string> skin = [] {
    std::vector<std::string> v = plain;
    v.push_back("u_matrixPalette");
    return v;
  }();
  return skinned ? skin : plain;
}

// Every light the mask takes lights the sprite: the directional ones up to the program's limit,
// the ambient ones added up.
RenderLighting lightingFor(const std::vector<BaseLight*>& lights, bool* hasAmbient) {
  RenderLighting out;
  *hasAmbient = false;
  for (BaseLight* light : lights) {
    const Color3B& lc = light->getDisplayedColor();
    // Colour channels run to 255, so this brings them to the 0 to 1 range: channel 255 at
    // intensity 0.5 gives 0.5. Intensities above 1 go past that range.
    const float k = light->getIntensity() / 255.0f;
    const Vec3 lightColor(lc.r * k, lc.g * k, lc.b * k);
    if (light->getLightType() == LightType::DIRECTIONAL) {
      // Skips just this light; ambient ones later in the list must still be added up.
      if (out.directionalCount == RenderLighting::kMaxDirectional) continue;
      out.directional[out.directionalCount++] = {lightColor, static_cast<DirectionLight*>(light)->getDirectionInWorld()};
      out.lit = true;
    } else if (light->getLightType() == LightType::AMBIENT) {
      out.ambientColor += lightColor;
      *hasAmbient = true;
      out.lit = true;
    }
  }
  return out;
}

}  // namespace

GLProgram* Sprite3D::defaultProgram(bool skinned) {
  // Rebuilt when the extra definitions change: programs keep the definitions they were made with.
  static RefPtr<GLProgram> programs[2];
  static std::string defines[2];
  const int i = skinned ? 1 : 0;
  // The two programs are checked apart, so a change of definitions rebuilds one when it is next
  // asked for.
  if (!programs[i] || defines[i] != GLProgram::getExtraDefines()) {
    programs[i] = GLProgram::create(skinned ? "3d_skin_position_normal_texture" : "3d_position_normal_texture",
                                    programUniforms(skinned));
    defines[i] = GLProgram::getExtraDefines();
  }
  // The cache owns this program and lets it go on a rebuild; a caller that keeps it needs a
  // reference of its own.
  return programs[i].get();
}

Sprite3D* Sprite3D::create() { return createAutoreleased<Sprite3D>(); }

Sprite3D* Sprite3D::create(const std::string& modelPath) {
  return createAutoreleasedBy<Sprite3D>([&](Sprite3D& s) { return s.initWithFile(modelPath); });
}

Sprite3D* Sprite3D::createFromData(const MeshDatas& meshes, const NodeDatas& nodes, const MaterialDatas& materials,
                                   const std::string& modelPath) {
  return createAutoreleasedBy<Sprite3D>([&](Sprite3D& s) { return s.initFrom(meshes, nodes, materials, modelPath); });
}

bool Sprite3D::init() { return true; }

bool Sprite3D::initWithFile(const std::string& modelPath) {
  // The deleter hands the bundle back to destroyBundle on the failing return as well.
  std::unique_ptr<Bundle3D, void (*)(Bundle3D*)> bundle(Bundle3D::createBundle(), Bundle3D::destroyBundle);
  MeshDatas meshes;
  NodeDatas nodes;
  MaterialDatas materials;
  // Stops at the first step that fails, before initFrom touches the sprite, so a failed load
  // leaves earlier meshes in place.
  if (!bundle->load(modelPath) || !bundle->loadMeshDatas(meshes) || !bundle->loadNodes(nodes) ||
      !bundle->loadMaterials(materials)) {
    return false;
  }
  return initFrom(meshes, nodes, materials, modelPath);
}

bool Sprite3D::initFrom(const MeshDatas& meshes, const NodeDatas& nodes, const MaterialDatas& materials,
                        const std::string& modelPath) {
  m_modelPath = modelPath;
  // Loading again replaces the meshes and the skeleton; child nodes are the caller's to clear.
  m_meshes.clear();
  m_skeleton = nullptr;
  // The sprite keeps copies, so the caller's model data may go.
  std::vector<std::shared_ptr<const MeshData>> shared;
  // One copy per mesh, shared by the parts drawn from it.
  for (const auto& m : meshes.meshDatas) shared.push_back(std::make_shared<const MeshData>(*m));
  // Must come before the nodes are built: addPartMeshes looks the skins' bone names up in this
  // skeleton.
  if (!nodes.skeleton.empty()) m_skeleton = Skeleton3D::create(nodes.skeleton);
  for (const auto& node : nodes.nodes) buildNode(*node, this, shared, materials, true);
  return true;
}

void Sprite3D::buildNode(const NodeData& node, Sprite3D* parent,
                         const std::vector<std::shared_ptr<const MeshData>>& meshes, const MaterialDatas& materials,
                         bool root) {
  bool skinned = false;
  // One part with bones is enough to make the whole node count as skinned.
  for (const auto& part : node.modelNodeDatas) skinned = skinned || !part->bones.empty();
  // A skinned node at the top gets no sprite of its own: its meshes go to the loading sprite, its
  // children hang directly below that, and its transform is not used, since the bones place the
  // vertices. Further down a skinned node becomes a sprite like the others.
  if (skinned && root) {
    addPartMeshes(node, this, meshes, materials);
    for (const auto& child : node.children) buildNode(*child, this, meshes, materials, false);
    return;
  }
  RefPtr<Sprite3D> sprite = adoptRef(new Sprite3D());
  sprite->setName(node.id);
  // The file's transform goes into the base transform, which leaves the node's own position,
  // rotation and scale free for the caller.
  sprite->setBaseTransform(node.transform);
  addPartMeshes(node, sprite.get(), meshes, materials);
  parent->addChild(sprite.get());
  for (const auto& child : node.children) buildNode(*child, sprite.get(), meshes, materials, false);
}

void Sprite3D::addPartMeshes(const NodeData& node, Sprite3D* owner,
                             const std::vector<std::shared_ptr<const MeshData>>& meshes,
                             const MaterialDatas& materials) {
  for (const auto& part : node.modelNodeDatas) {
    std::shared_ptr<const MeshData> data;
    std::size_t index = 0;
    for (const auto& m : meshes) {
      // The first mesh part with the id wins; once data is set, the remaining rounds do nothing.
      for (std::size_t i = 0; i < m->subMeshIds.size() && !data; ++i) {
        if (m->subMeshIds[i] == part->subMeshId) {
          data = m;
          index = i;
        }
      }
    }
    // A part naming no mesh part is left out, as the engine leaves it.
    if (!data) continue;
    MeshSkin* skin = nullptr;
    // May still give no skin, when a bone is not in the skeleton or the poses do not match the
    // bones in number.
    if (!part->bones.empty() && m_skeleton) skin = MeshSkin::create(m_skeleton.get(), part->bones, part->invBindPose);
    Mesh* mesh = Mesh::create(data, index, node.id, part->materialId, skin);
    if (!mesh) continue;
    // Chosen by the skin that was really made, not by the part's bone list, so a part whose skin
    // failed is drawn with the plain program. Each mesh gets its own state here, which keeps their
    // uniforms apart.
    mesh->setMaterial(Material::createWithGLStateProgram(GLProgramState::create(defaultProgram(skin != nullptr))));
    if (const NMaterialData* md = materials.getMaterialData(part->materialId)) {
      const NTextureData* tex = md->getTextureData(NTextureData::Usage::Diffuse);
      if (tex && !tex->filename.empty()) {
        if (Texture2D* t = TextureCache::getInstance()->addImage(tex->filename)) {
          t->setTexParameters({0x2601, 0x2601, tex->wrapS, tex->wrapT});
          // Set after the material, because the mesh passes the texture on to the material it has
          // at that moment.
          mesh->setTexture(t);
        }
      }
    }
    owner->addMesh(mesh);
  }
}

Mesh* Sprite3D::getMeshByIndex(std::size_t index) const {
  return index < m_meshes.size() ? m_meshes[index].get() : nullptr;
}

// The parts of one node all carry the node's id as their name, so this finds the first;
// getMeshArrayByName returns them all.
Mesh* Sprite3D::getMeshByName(const std::string& name) const {
  for (const auto& m : m_meshes) {
    if (m->getName() == name) return m.get();
  }
  return nullptr;
}

std::vector<Mesh*> Sprite3D::getMeshArrayByName(const std::string& name) const {
  std::vector<Mesh*> out;
  for (const auto& m : m_meshes) {
    if (m->getName() == name) out.push_back(m.get());
  }
  return out;
}

void Sprite3D::addMesh(Mesh* mesh) {
  if (mesh == nullptr) return;
  m_meshes.emplace_back(mesh);
  m_aabbChanged = true;
}

// A negative index means all meshes, which then share one material and its uniform values. An
// index past the end changes nothing.
void Sprite3D::setMaterial(Material* material, int meshIndex) {
  if (meshIndex < 0) {
    for (const auto& m : m_meshes) m->setMaterial(material);
  } else if (Mesh* m = getMeshByIndex(static_cast<std::size_t>(meshIndex))) {
    m->setMaterial(material);
  }
}

void Sprite3D::setTexture(Texture2D* texture) {
  for (const auto& m : m_meshes) m->setTexture(texture);
}

void Sprite3D::setTexture(const std::string& path) { setTexture(TextureCache::getInstance()->addImage(path)); }

void Sprite3D::setBlendFunc(const BlendFunc& f) {
  m_blendFunc = f;
  for (const auto& m : m_meshes) m->setBlendFunc(f);
}

AABB Sprite3D::getAABB() const {
  // A box set by setMergeAABB takes the place of the computed one. Otherwise the meshes of this
  // sprite count, not those of its children.
  if (m_hasMergeAABB) return m_mergeAABB;
  AABB box;
  for (const auto& m : m_meshes) {
    // A skinned mesh moves with its bones; its bind-pose box is what the engine uses too.
    box.merge(m->getAABB());
  }
  return box;
}

void Sprite3D::calculateAABB() {
  // The posed boxes read the bones' world matrices, so these must be current first. A child sprite
  // has no skeleton of its own here and relies on the loading sprite's update.
  if (m_skeleton) m_skeleton->updateBoneMatrix();
  for (const auto& m : m_meshes) m->calculateAABB();
  m_aabbChanged = true;
}

void Sprite3D::setMergeAABB(const AABB& box) {
  m_mergeAABB = box;
  m_hasMergeAABB = true;
  m_aabbChanged = true;
}

void Sprite3D::setBaseTransform(const Mat4& m) {
  m_baseTransform = m;
  // An identity base is noted as none, which saves the extra product later.
  m_hasBaseTransform = !m.isIdentity();
  markTransformDirty();
}

const Mat4& Sprite3D::getNodeToParentTransform() const {
  // Read before the base call, which may bring the transform up to date and clear the flag; read
  // afterwards, a change could be missed and the old product returned.
  const bool dirty = m_transformDirty;
  const Mat4& own = Node::getNodeToParentTransform();
  if (!m_hasBaseTransform) return own;
  // The base transform acts on the model first, then the node's own: a base that moves by 1 under
  // a node scale of 2 ends up moved by 2.
  if (dirty) m_localWithBase = own * m_baseTransform;
  return m_localWithBase;
}

void Sprite3D::visit(Renderer* renderer, const Mat4& parentTransform, std::uint32_t parentFlags) {
  // Bones move once a frame, before any camera draws the meshes.
  const std::uint64_t frame = Camera::getRenderPassId();
  // Several visits with the same pass id update the bones once; id 0 updates on every visit, as it
  // cannot tell frames apart.
  if (m_skeleton && (frame == 0 || m_skeletonFrame != frame)) {
    m_skeleton->updateBoneMatrix();
    m_skeletonFrame = frame;
  }
  // Has to follow the bone update, since the skins of this sprite and its children read the bones
  // when they are drawn.
  Node::visit(renderer, parentTransform, parentFlags);
}

bool Sprite3D::inView(const Mat4& world) const {
  const Camera* camera = Camera::getVisitingCamera();
  const AABB box = getAABB();
  // Without a camera or a box there is nothing to test, so the sprite is drawn rather than
  // dropped.
  if (camera == nullptr || box.empty) return true;
  return camera->isVisibleInFrustum(box, world);
}

namespace {

// The model programs multiply their vertex colour by the constant colour they declare (a
// custom monster part's colour, for one): the drawn picture follows what the draw sent.
Vec4 tintedByProgram(const GLProgramState& state, const Vec4& color) {
  if (!state.hasUniform("u_constant_color1")) return color;
  const Vec4* tint = state.getUniform<Vec4>("u_constant_color1");
  if (tint == nullptr) return color;
  // The tint leaves alpha alone: colour (1, 0.5, 0.5, 0.8) with tint (0.5, 1, 1, 0.3) gives (0.5,
  // 0.5, 0.5, 0.8).
  return Vec4(color.x * tint->x, color.y * tint->y, color.z * tint->z, color.w);
}

}  // namespace

void Sprite3D::draw(Renderer* renderer, const Mat4& transform, std::uint32_t /*flags*/) {
  if (m_meshes.empty()) return;
  const Camera* camera = Camera::getVisitingCamera();
  Mat4 drawTransform = transform;
  bool dummyPalette = false;
  if (BillboardUpdater* updater = getBillboardUpdater()) {
    // The updater starts from the identity and writes the full placement; the node's transform
    // reaches it as an argument and is not applied again.
    drawTransform = Mat4::IDENTITY;
    updater->Invoke(&drawTransform, camera, transform, getNodeToParentTransform());
    dummyPalette = updater->useDummyMatrix();
  }
  // Tested after the updater has run, so the box is checked where the meshes will really be drawn.
  if (m_culling && !inView(drawTransform)) {
    ++m_culled;
    return;
  }
  // With no visiting camera the draw still goes on, with flag 1 and identity view and projection.
  const unsigned short flag = camera ? camera->getCameraFlagBits() : 1;
  const Mat4 view = camera ? camera->getViewMatrix() : Mat4::IDENTITY;
  const Mat4 projection = camera ? camera->getProjectionMatrix() : Mat4::IDENTITY;
  bool hasAmbient = false;
  BaseLight::lightsFor(this, m_lightMask, &m_drawLights);
  const RenderLighting lighting = lightingFor(m_drawLights, &hasAmbient);
  const Color3B& c = getDisplayedColor();
  const Vec4 color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, getDisplayedOpacity() / 255.0f);
  // Only a drawing back end wants the geometry; headless the draw stays uniforms only.
  const bool recording = renderer != nullptr && renderer->isRecording();
  for (const auto& mesh : m_meshes) {
    // Meshes skipped here or for want of a technique do not reach noteDraw, so their draw count
    // stays.
    if (!mesh->isVisible() || !mesh->getMaterial()) continue;
    Technique* technique = mesh->getMaterial()->getTechniqueForCamera(flag);
    if (technique == nullptr) continue;
    // Replaces the view for this mesh alone; the projection and the culling above still follow the
    // visiting camera.
    const Mat4& meshView = mesh->getCameraViewMatrix() ? *mesh->getCameraViewMatrix() : view;
    const Mat4 mv = meshView * drawTransform;
    // Starts afresh from the sprite's colour for each mesh, so one mesh's tint does not carry over
    // to the next.
    Vec4 meshColor = color;
    for (const auto& pass : technique->getPasses()) {
      GLProgramState* state = pass->getGLProgramState();
      if (state == nullptr) continue;
      using U = GLProgramState::DrawUniform;
      state->setUniformMat4(state->getDrawSlot(U::MV_MATRIX), mv);
      state->setUniformMat4(state->getDrawSlot(U::P_MATRIX), projection);
      state->setUniformMat4(state->getDrawSlot(U::MVP_MATRIX), projection * mv);
      state->setUniformVec4(state->getDrawSlot(U::COLOR), color);
      if (MeshSkin* skin = mesh->getSkin()) {
        // The updater placed the mesh itself: each bone gets the identity.
        std::vector<Vec4>& palette = m_drawPalette;
        // Both writers clear the vector and fill it again, so its storage is reused between meshes
        // and frames.
        if (dummyPalette) {
          skin->writeDummyMatrixPalette(&palette);
        } else {
          skin->writeMatrixPalette(&palette);
        }
        // The length counts floats: 2 bones make 6 rows and so 24 floats. An empty palette has no
        // first element to point to, hence the null.
        state->setUniformFloatv(state->getDrawSlot(U::MATRIX_PALETTE), palette.empty() ? nullptr : &palette[0].x,
                                palette.size() * 4);
      }
      // The program's first directional light and the ambient sum.
      if (lighting.directionalCount > 0) {
        state->setUniformVec3(state->getDrawSlot(U::DIR_LIGHT_COLOR), lighting.directional[0].color);
        state->setUniformVec3(state->getDrawSlot(U::DIR_LIGHT_DIRECTION), lighting.directional[0].direction);
      }
      if (hasAmbient) state->setUniformVec3(state->getDrawSlot(U::AMBIENT_LIGHT_COLOR), lighting.ambientColor);
      // Runs after the standard uniforms are set, so a callback can replace them, and before the
      // tint is read below.
      state->applyUniformCallbacks();
      if (renderer) renderer->addDrawCall();
      // Taken from the plain colour each time, so the tints of several passes do not multiply; the
      // last pass's tint is the one recorded.
      if (recording) meshColor = tintedByProgram(*state, color);
    }
    // Once per mesh, however many passes it has, while the draw calls above are counted per pass.
    if (recording) recordMesh(*renderer, *mesh, drawTransform, mv, projection, lighting, meshColor, dummyPalette);
    mesh->noteDraw(drawTransform, flag);
  }
}

}  // namespace tovix2d

namespace tovix2d {

void Sprite3D::recordMesh(Renderer& renderer, const Mesh& mesh, const Mat4& world, const Mat4& modelView,
                          const Mat4& projection, const RenderLighting& lighting, const Vec4& color,
                          bool dummyPalette) const {
  RenderMesh r;
  // Sharing the data keeps the vertices alive for the renderer even if the mesh goes first.
  r.data = mesh.getSharedMeshData();
  r.part = mesh.getPartIndex();
  r.world = world;
  r.modelView = modelView;
  r.projection = projection;
  // Built as a new vector because the record takes it along; the reused m_drawPalette must stay
  // with the sprite. The dummy choice has to match the one made for the uniforms.
  if (MeshSkin* skin = mesh.getSkin()) r.palette = dummyPalette ? skin->getDummyMatrixPalette() : skin->getMatrixPalette();
  r.lighting = lighting;
  r.color = color;
  r.texture = mesh.getTexture();
  r.blend = mesh.getBlendFunc();
  r.transparent = mesh.isTransparent();
  r.renderPriority = m_renderPriority;
  // Moved to avoid copying the palette; the record is not used after this.
  renderer.addMesh(std::move(r));
}

}  // namespace tovix2d
