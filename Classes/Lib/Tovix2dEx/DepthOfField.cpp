/*
 * Applies a mask-guided depth effect to part of a frame buffer by drawing it into a scaled texture
 * and back. The input sprite carries the target's colour through the blur camera into that
 * texture, and the result sprite carries it back through the output camera. Mask cameras draw the
 * registered sprites into one mask buffer, which the result sprite's program reads. The programs
 * come from a shader file that may finish loading late, so buildPrograms adds the techniques for
 * masks and sprites registered before then.
 */
#include "Tovix2dEx/DepthOfField.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <mutex>
#include <utility>
#include <vector>

#include "Base/DataFileReport.h"
#include "Base/Exception.h"
#include "Tovix2dEx/BinaryFile.h"
#include "Tovix2dEx/CameraWithFrameBuffer.h"
#include "Tovix2dEx/FrameBuffer.h"
#include "Tovix2dEx/Sprite3DHelper.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/renderer/GLProgramState.h"
#include "tovix2d/renderer/Material.h"

namespace Tovix2dEx {

// addMask makes the camera a child of the effect node, so without this it would stay in the tree
// after its mask is gone.
DepthOfField::Mask::~Mask() {
  if (camera) camera->removeFromParentAndCleanup(true);
}

namespace {

constexpr const char* kSource = "Classes/Lib/Tovix2dEx/DepthOfField";
// After ordinary updates, so the masks follow where the scene camera ended the frame.
constexpr int kUpdatePriority = 10000;

// Only the low byte of the flag goes into the name, so 0x41 and 0x141 both give DofMaskA. Masks
// alive together need flags that differ in that byte, because removeTechnique deletes by name.
std::string maskName(unsigned short flag) { return std::string("DofMask") + static_cast<char>(flag & 0xFF); }

class DepthOfFieldImpl final : public DepthOfField {
public:
  DepthOfFieldImpl(tovix2d::Camera& camera, tovix2d::FrameBuffer* target, const tovix2d::Rect& rect,
                   const tovix2d::Vec2& scale, unsigned short blurCameraFlag, unsigned short outputCameraFlag,
                   int depth, const std::string& shaderFile)
      : m_target(target), m_camera(&camera), m_rect(rect), m_scale(scale), m_blur_camera_flag(blurCameraFlag),
        m_output_camera_flag(outputCameraFlag), m_depth(depth), m_shader_file(sharedBinaryFile(shaderFile)),
        m_shader_name(shaderFile) {}

  bool init() override {
    if (!tovix2d::Node::init()) return false;
    // The blur pass works at the rectangle's size times the scale: 960 by 640 at 0.5 gives 480 by
    // 320.
    const float w = m_rect.size.width * m_scale.x;
    const float h = m_rect.size.height * m_scale.y;

    m_blur_camera = createNode<CameraWithFrameBuffer>(
        Projection::Orthographic, m_blur_camera_flag, w, h, 0.0f, 1.0f, m_depth,
        FrameBuffer::CreationParameter(0, static_cast<int>(std::floor(w)), static_cast<int>(std::floor(h)),
                                       tovix2d::Texture2D::PixelFormat::RGB888, false,
                                       tovix2d::Color4F(0.0f, 0.0f, 0.0f, 1.0f)));
    addChild(m_blur_camera.get());

    m_input_sprite = &::refOfThrow(tovix2d::Sprite::create(), "tovix2d::Sprite::create()", kSource, __LINE__, "init");
    m_input_sprite->setCameraMask(m_blur_camera_flag, true);
    m_input_sprite->setAnchorPoint(tovix2d::Vec2(0.0f, 0.0f));
    m_input_sprite->setFlippedY(true);
    addChild(m_input_sprite.get());

    tovix2d::Texture2D& reduced = m_blur_camera->texture();
    reduced.setAntiAliasTexParameters();
    m_result_sprite = &::refOfThrow(tovix2d::Sprite::createWithTexture(&reduced),
                                    "tovix2d::Sprite::createWithTexture(&m_blur_camera->texture())", kSource,
                                    __LINE__, "init");
    m_result_sprite->setCameraMask(m_output_camera_flag, true);
    m_result_sprite->setAnchorPoint(tovix2d::Vec2(0.0f, 0.0f));
    m_result_sprite->setFlippedY(true);
    addChild(m_result_sprite.get());

    m_output_camera = &::refOfThrow(tovix2d::Camera::createOrthographic(w, h, 0.0f, 1.0f),
                                    "tovix2d::Camera::createOrthographic(w, h, 0, 1)", kSource, __LINE__, "init");
    // One above the blur and mask cameras, so that this camera draws after their buffers are
    // filled. The cast to eight bits makes 126 the largest depth that keeps this order.
    m_output_camera->setDepth(static_cast<std::int8_t>(m_depth + 1));
    m_output_camera->setCameraFlagBits(m_output_camera_flag);
    m_output_camera->setVisible(false);
    addChild(m_output_camera.get());

    // The small addition keeps a size just below a whole number, such as 639.99995, from being
    // floored to 639.
    m_mask_frame_buffer = &createNodeRef<FrameBuffer>(FrameBuffer::CreationParameter(
        0, static_cast<int>(std::floor(m_rect.size.width + 0.0001f)),
        static_cast<int>(std::floor(m_rect.size.height + 0.0001f)), tovix2d::Texture2D::PixelFormat::RGB888, true,
        tovix2d::Color4F(1.0f, 1.0f, 1.0f, 1.0f)));

    // The load may end after this effect is gone: the completion checks the token first.
    std::weak_ptr<int> alive = m_alive;
    // Comes after the result sprite and the mask buffer are made, because buildPrograms uses both
    // whenever the load ends. The text is checked for its four named parts before it is compiled.
    runWithLoaded(
        m_shader_file,
        [this, alive](std::shared_ptr<BinaryFile> file) {
          if (alive.expired()) return;
          const tovix2d::Data& data = file->loaded();
          Vop::CheckTextParts(m_shader_name, std::string(reinterpret_cast<const char*>(data.getBytes()), data.getSize()),
                              {"MASK", "BOKEH", "VERTEX_SHADER", "FRAGMENT_SHADER"}, "depth of field shader");
          buildPrograms(data);
        },
        [](std::exception_ptr e) { std::rethrow_exception(e); });

    // applyTarget changes the input sprite's texture and the output camera's buffer, so layout
    // runs again to set the texture rectangle and the viewport on them.
    layout();
    applyTarget();
    layout();
    scheduleUpdateWithPriority(kUpdatePriority);
    return true;
  }

  ~DepthOfFieldImpl() override { m_alive.reset(); }

  bool isLoaded() const override { return m_bokeh_gl_program != nullptr; }
  const tovix2d::Vec2& scale() const override { return m_scale; }

  // The caller must keep the returned pointer: update drops a mask once m_masks holds the last
  // reference. Sprites registered earlier get the new mask's technique here, or in buildPrograms
  // if the shader is not loaded yet.
  std::shared_ptr<Mask> addMask(unsigned short cameraFlag, Mask::eRange range, float alpha,
                                float startDistance) override {
    std::lock_guard<std::mutex> lock(m_mutex);
    tovix2d::Camera& camera =
        ::refOfThrow(tovix2d::Camera::create(), "tovix2d::Camera::create()", kSource, __LINE__, "addMask");
    camera.setDepth(static_cast<std::int8_t>(m_depth));
    camera.setCameraFlagBits(cameraFlag);
    camera.setName(maskName(cameraFlag));
    camera.setFrameBufferObject(m_mask_frame_buffer.get());
    addChild(&camera);
    auto mask = std::make_shared<Mask>(camera, range, alpha, startDistance);
    m_masks.push_back(mask);
    for (Record& r : m_records) setupTechnique(mask, r);
    return mask;
  }

  void setFrameBuffer(tovix2d::FrameBuffer* target, const tovix2d::Rect* rect) override {
    // Null is accepted as a target: applyTarget then clears the input texture and hides the output
    // camera.
    if (target != m_target.get()) {
      m_target = target;
      applyTarget();
    }
    if (rect != nullptr && rect->origin.x == m_rect.origin.x && rect->origin.y == m_rect.origin.y &&
        rect->size.width == m_rect.size.width && rect->size.height == m_rect.size.height) {
      m_rect = *rect;
      layout();
    }
  }

  // A sprite already recorded is ignored, so the filter of its first call stands. The meshes are
  // picked once, here, and an empty filter takes them all. The filter runs under m_mutex and must
  // not call a method that locks it.
  void addMaskTechnique(tovix2d::Sprite3D& sprite, MeshFilter filter) override {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (findRecord(sprite) != m_records.end()) return;
    Record r{&sprite, {}};
    foreachMeshAll(sprite, [&](tovix2d::Mesh& mesh) {
      if (!filter || filter(mesh)) r.meshes.push_back(&mesh);
    });
    m_records.push_back(std::move(r));
    if (m_enabled) {
      for (const auto& mask : m_masks) setupTechnique(mask, m_records.back());
    }
  }

  void deleteMaskTechnique(tovix2d::Sprite3D& sprite) override {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = findRecord(sprite);
    if (found == m_records.end()) return;
    for (const auto& mask : m_masks) removeTechnique(*mask, *found);
    m_records.erase(found);
  }

  // Adds or removes the techniques of each pair of mask and sprite. The records stay, so enabling
  // again works on the same meshes.
  void setEnabled(bool enabled) override {
    if (enabled == m_enabled) return;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_enabled) forEachPair([this](const std::shared_ptr<Mask>& m, Record& r) { removeTechnique(*m, r); });
    m_enabled = enabled;
    if (m_enabled) forEachPair([this](const std::shared_ptr<Mask>& m, Record& r) { setupTechnique(m, r); });
  }
  bool isEnabled() const override { return m_enabled; }

  void update(float delta) override {
    tovix2d::Node::update(delta);
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto it = m_masks.begin(); it != m_masks.end();) {
      // A count of 1 means that only m_masks still holds the mask. Its techniques go first, since
      // removeTechnique reads the flag from the mask's camera, and erasing the mask takes that
      // camera out of the tree.
      if (it->use_count() > 1) {
        ++it;
        continue;
      }
      for (Record& r : m_records) removeTechnique(**it, r);
      it = m_masks.erase(it);
    }
    float level = 0.0f;
    for (const auto& mask : m_masks) {
      // These are local values, so the two cameras agree in the world only when this node and the
      // scene camera's parent have the same transform.
      mask->camera->setPosition3D(m_camera->getPosition3D());
      mask->camera->setRotationQuat(m_camera->getRotationQuat());
      // The start distance becomes the far plane, so a mask camera draws only what lies nearer
      // than that.
      mask->camera->initPerspective(m_camera->getFOV(), m_camera->getAspectRatio(), m_camera->getNearPlane(),
                                    mask->start_distance);
      // A Far mask sets the buffer's clear level, and its sprites get u_alpha 0. With alpha 0.8
      // and start distance 500, a sprite at 300 is drawn with 0, while one at 700 is clipped and
      // leaves 0.8. A Near mask does the reverse: its sprites get the mask's alpha, over a clear
      // level of 0 if there is no Far mask. With several Far masks the last one added sets the
      // level.
      if (mask->range == Mask::Far) level = mask->alpha;
    }
    m_mask_frame_buffer->setClearColor(tovix2d::Color4F(level, level, level, 1.0f));
  }

  tovix2d::Camera& outputCamera() const override { return *m_output_camera; }
  tovix2d::Camera& blurCamera() const override { return *m_blur_camera; }
  tovix2d::FrameBuffer& maskFrameBuffer() const override { return *m_mask_frame_buffer; }
  tovix2d::GLProgram* maskProgram(bool skinned) const override {
    return skinned ? m_skinned_mask_program.get() : m_static_mask_program.get();
  }

private:
  // Holding the sprite keeps the plain mesh pointers usable until deleteMaskTechnique drops the
  // record.
  struct Record {
    tovix2d::RefPtr<tovix2d::Sprite3D> sprite;
    // The sprite keeps its meshes.
    std::vector<tovix2d::Mesh*> meshes;
  };

  std::vector<Record>::iterator findRecord(const tovix2d::Sprite3D& sprite) {
    return std::find_if(m_records.begin(), m_records.end(), [&](const Record& r) { return r.sprite.get() == &sprite; });
  }

  template <class Fn>
  void forEachPair(Fn fn) {
    for (const auto& mask : m_masks) {
      for (Record& r : m_records) fn(mask, r);
    }
  }

  // One text serves all programs, and the defines put in front select the part to compile. The
  // skinned mask's vertex shader starts with VERTEX_SHADER, MASK and SKELETAL_ANIMATION, its
  // fragment shader with FRAGMENT_SHADER and MASK only, since the second define goes to the vertex
  // side alone.
  tovix2d::GLProgram* compile(const std::string& text, const char* first, const char* second) {
    const std::string vertex = std::string("#define VERTEX_SHADER\n") + first + second + text;
    const std::string fragment = std::string("#define FRAGMENT_SHADER\n") + first + text;
    return &::refOfThrow(tovix2d::GLProgram::createWithByteArrays(vertex, fragment),
                         "tovix2d::GLProgram::createWithByteArrays(vertex, fragment)", kSource, __LINE__,
                         "operator()");
  }

  void buildPrograms(const tovix2d::Data& data) {
    const std::string text(reinterpret_cast<const char*>(data.getBytes()), data.getSize());
    m_static_mask_program = compile(text, "#define MASK\n", "");
    m_skinned_mask_program = compile(text, "#define MASK\n", "#define SKELETAL_ANIMATION\n");
    tovix2d::GLProgram* bokeh = compile(text, "#define BOKEH\n", "");
    tovix2d::GLProgramState& state = ::refOfThrow(tovix2d::GLProgramState::create(bokeh),
                                                  "tovix2d::GLProgramState::create(m_bokeh_gl_program)", kSource,
                                                  __LINE__, "operator()");
    state.setUniformTexture("u_mask_texture", &static_cast<FrameBuffer&>(*m_mask_frame_buffer).texture());
    m_result_sprite->setGLProgramState(&state);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bokeh_gl_program = bokeh;
    // Catches up on pairs made during the load, for which setupTechnique returned early. Both mask
    // programs must be set by now, or it would return again.
    if (m_enabled) forEachPair([this](const std::shared_ptr<Mask>& m, Record& r) { setupTechnique(m, r); });
    m_loaded = true;
  }

  // The target is sampled only into the blur buffer, so the output camera can draw back into it
  // without reading it in the same pass.
  void applyTarget() {
    if (m_output_camera->getFrameBufferObject() == m_target.get()) return;
    tovix2d::Texture2D* texture = nullptr;
    if (m_target) {
      if (tovix2d::RenderTarget* colour = m_target->getRenderTarget()) texture = colour->getTexture();
    }
    if (texture) texture->setAntiAliasTexParameters();
    m_input_sprite->setTexture(texture);
    m_output_camera->setFrameBufferObject(m_target.get());
    m_output_camera->setVisible(m_target != nullptr);
  }

  void layout() {
    const float w = m_rect.size.width * m_scale.x;
    const float h = m_rect.size.height * m_scale.y;
    m_blur_camera->initOrthographic(w, h, 0.0f, 1.0f);
    m_output_camera->initOrthographic(w, h, 0.0f, 1.0f);
    m_result_sprite->setTextureRect(tovix2d::Rect(0.0f, 0.0f, w, h));
    m_input_sprite->setScale(m_scale.x, m_scale.y);
    m_input_sprite->setTextureRect(tovix2d::Rect(0.0f, 0.0f, m_rect.size.width, m_rect.size.height));
    if (m_target) {
      const float tw = static_cast<float>(m_target->getWidth());
      const float th = static_cast<float>(m_target->getHeight());
      // The viewport is in fractions of the target: a 640 by 480 rectangle at the origin of a 1280
      // by 960 target gives 0, 0, 0.5, 0.5. The camera's view is w by h, the size of the result
      // sprite, so the scaled image is stretched over the whole rectangle.
      m_output_camera->setViewport(tovix2d::Vec4(m_rect.origin.x / tw, m_rect.origin.y / th, m_rect.size.width / tw,
                                                 m_rect.size.height / th));
    }
    const tovix2d::FrameBuffer& blur = m_blur_camera->frameBuffer();
    // The buffer's size was floored when it was made, so dividing by its real size keeps one
    // camera unit on one pixel: a w of 480.5 over 480 gives slightly more than 1.
    m_blur_camera->setViewport(tovix2d::Vec4(0.0f, 0.0f, w / static_cast<float>(blur.getWidth()),
                                             h / static_cast<float>(blur.getHeight())));
  }

  void setupTechnique(const std::shared_ptr<Mask>& mask, Record& record) {
    if (!m_static_mask_program || !m_skinned_mask_program) return;
    const unsigned short flag = mask->camera->getCameraFlagBits();
    // The added bit lets the mask camera see the sprite: 0x1 with flag 0x4 gives 0x5, and
    // removeTechnique clears the bit again. The flag must therefore not be one that the sprite
    // already uses for another camera.
    record.sprite->setCameraMask(static_cast<unsigned short>(record.sprite->getCameraMask() | flag), true);
    const std::string name = maskName(flag);
    std::weak_ptr<Mask> weak = mask;
    for (tovix2d::Mesh* mesh : record.meshes) {
      tovix2d::Material& material =
          ::refOfThrow(mesh->getMaterial(), "mesh.getMaterial()", kSource, __LINE__, "setupTechnique");
      tovix2d::GLProgram* program = mesh->getSkin() ? m_skinned_mask_program.get() : m_static_mask_program.get();
      tovix2d::GLProgramState* state = tovix2d::GLProgramState::create(program);
      tovix2d::Technique* technique = tovix2d::Technique::create(name);
      if (state == nullptr || technique == nullptr) continue;
      tovix2d::Pass* pass = tovix2d::Pass::create(state);
      if (pass == nullptr) continue;
      // Without blending, a mask value replaces what is in the buffer instead of mixing with it.
      pass->getStateBlock().blend = false;
      technique->addPass(pass);
      // The mask may go before the material does; then nothing is masked.
      state->setUniformCallback("u_alpha", [weak](tovix2d::GLProgramState& s, const std::string& uniform) {
        const std::shared_ptr<Mask> m = weak.lock();
        s.setUniformFloat(uniform, m && m->range == Mask::Near ? m->alpha : 0.0f);
      });
      technique->setCameraFlag(flag);
      material.addTechnique(technique);
      mesh->setMaterial(&material);
    }
  }

  void removeTechnique(const Mask& mask, Record& record) {
    const unsigned short flag = mask.camera->getCameraFlagBits();
    record.sprite->setCameraMask(static_cast<unsigned short>(record.sprite->getCameraMask() & ~flag), true);
    const std::string name = maskName(flag);
    for (tovix2d::Mesh* mesh : record.meshes) {
      tovix2d::Material* material = mesh->getMaterial();
      if (material == nullptr) continue;
      material->deleteTechnique(name);
      mesh->setMaterial(material);
    }
  }

  tovix2d::RefPtr<tovix2d::FrameBuffer> m_target;
  tovix2d::RefPtr<tovix2d::Camera> m_camera;
  tovix2d::RefPtr<tovix2d::Sprite> m_input_sprite;
  tovix2d::Rect m_rect;
  tovix2d::Vec2 m_scale;
  tovix2d::RefPtr<CameraWithFrameBuffer> m_blur_camera;
  tovix2d::RefPtr<tovix2d::Sprite> m_result_sprite;
  tovix2d::RefPtr<tovix2d::Camera> m_output_camera;
  unsigned short m_blur_camera_flag;
  unsigned short m_output_camera_flag;
  int m_depth;
  tovix2d::RefPtr<FrameBuffer> m_mask_frame_buffer;
  std::vector<std::shared_ptr<Mask>> m_masks;
  tovix2d::RefPtr<tovix2d::GLProgram> m_static_mask_program;
  tovix2d::RefPtr<tovix2d::GLProgram> m_skinned_mask_program;
  tovix2d::RefPtr<tovix2d::GLProgram> m_bokeh_gl_program;
  std::shared_ptr<BinaryFile> m_shader_file;
  std::string m_shader_name;
  std::vector<Record> m_records;
  // Guards m_masks and m_records. It is not recursive, so setupTechnique and removeTechnique do
  // not lock it themselves and rely on their callers to hold it.
  std::mutex m_mutex;
  bool m_enabled = true;
  bool m_loaded = false;
  // The number is not used; only whether the token still exists counts. The destructor drops it,
  // and a load that ends later then returns before touching a member.
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace

DepthOfField* DepthOfField::create(tovix2d::Camera& camera, tovix2d::FrameBuffer* target, const tovix2d::Rect& rect,
                                   const tovix2d::Vec2& scale, unsigned short blurCameraFlag,
                                   unsigned short outputCameraFlag, int depth, const std::string& shaderFile) {
  return &createNodeRef<DepthOfFieldImpl>(camera, target, rect, scale, blurCameraFlag, outputCameraFlag, depth,
                                          shaderFile);
}

}  // namespace Tovix2dEx
