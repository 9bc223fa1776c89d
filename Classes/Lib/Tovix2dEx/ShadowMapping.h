#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Tovix2dEx/BinaryFile.h"
#include "Tovix2dEx/CameraWithFrameBuffer.h"
#include "tovix2d/2d/Node.h"
#include "tovix2d/3d/Mesh.h"
#include "tovix2d/3d/Sprite3D.h"
#include "tovix2d/base/Color.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/math/Mat4.h"
#include "tovix2d/renderer/GLProgramState.h"

namespace Tovix2dEx {

// The one shadow map of the 3D scene: a light camera draws the casters (meshes given an extra
// technique bound to its flag) into a colour texture holding depth; receivers' program states
// get the light's texture-space matrix, the map, a depth bias and a shadow colour.
class ShadowMapping : public tovix2d::Node {
public:
  struct UniformName {
    std::string light_vpmatrix;
    std::string shadow_map_sampler;
    std::string shadow_depth_bias;
    std::string shadow_color;
  };
  enum class DepthAccuracy { Low = 0, High = 1 };

  // The program states of the receiving materials; when the last outside holder lets go, the
  // next update drops it and its materials leave the shadow (depth bias 10000).
  class Receiver : public tovix2d::Ref {
  public:
    explicit Receiver(std::shared_ptr<const UniformName> names) : m_names(std::move(names)) {}
    ~Receiver() override;
    const std::vector<tovix2d::RefPtr<tovix2d::GLProgramState>>& states() const { return m_states; }

  private:
    friend class ShadowMapping;
    std::vector<tovix2d::RefPtr<tovix2d::GLProgramState>> m_states;
    std::shared_ptr<const UniformName> m_names;
  };

  using MeshFilter = std::function<bool(const tovix2d::Mesh&)>;

  static tovix2d::RefPtr<ShadowMapping> s_shadow_mapping;
  static constexpr tovix2d::Color4F s_default_color{0.8f, 0.8f, 0.8f, 1.0f};

  ShadowMapping(const std::string& shaderFile, const std::string& techniqueName, DepthAccuracy accuracy,
                std::size_t pendingReserve, std::size_t receiverReserve,
                const CameraWithFrameBuffer::CreationParameter& lightCamera);
  ~ShadowMapping() override;

  // The one instance; the arguments only count when there is none.
  static tovix2d::RefPtr<ShadowMapping> retainOrNew(const std::string& shaderFile, const std::string& techniqueName,
                                                    DepthAccuracy accuracy, std::size_t pendingReserve,
                                                    std::size_t receiverReserve,
                                                    const CameraWithFrameBuffer::CreationParameter& lightCamera);

  void setUniformName(UniformName names);
  CameraWithFrameBuffer& lightCamera() const { return *m_light_camera; }
  void setDepthBias(float bias);
  // The shadow colour; the node's own colour and mask stay reachable.
  using tovix2d::Node::setColor;
  void setColor(const tovix2d::Color4F& color);
  bool isLoaded() const { return m_loaded; }

  void addCasterTechnique(tovix2d::Sprite3D& sprite, const MeshFilter& filter);
  using tovix2d::Node::setCameraMask;
  void setCameraMask(tovix2d::Sprite3D& sprite, const MeshFilter& filter, bool enable);
  void clearCameraMask(tovix2d::Node& node, const MeshFilter& filter);
  void deleteCasterTechnique(tovix2d::Sprite3D& sprite);
  void addCasterTechniqueWithoutCameraMask(tovix2d::Mesh& mesh);
  void deleteCasterTechniqueWithoutCameraMask(tovix2d::Mesh& mesh);

  tovix2d::RefPtr<Receiver> receive(tovix2d::Sprite3D& sprite, const MeshFilter& filter);
  // The sprite keeps the receiver as its user object.
  void receiveAndSetUserObject(tovix2d::Sprite3D& sprite, const MeshFilter& filter);

  void changeResolution(int id, int width, int height);

  tovix2d::GLProgram* casterProgram(bool skinned) const {
    return skinned ? m_skinned_program.get() : m_static_program.get();
  }
  std::size_t pendingCount() const { return m_pending.size(); }
  std::size_t receiverCount() const { return m_receivers.size(); }

  void onEnter() override;
  void update(float delta) override;

private:
  void buildPrograms(const tovix2d::Data& data);
  void send(Receiver& r, bool matrix, bool bias, bool color, bool texture) const;
  bool hasCasterProgram(const tovix2d::Material& material) const;

  // Shared with the pending load, which may end after this instance is gone.
  std::shared_ptr<bool> m_destroyed = std::make_shared<bool>(false);
  bool m_loaded = false;
  std::string m_technique_name;
  DepthAccuracy m_accuracy;
  std::shared_ptr<BinaryFile> m_shader_file;
  tovix2d::RefPtr<tovix2d::GLProgram> m_skinned_program;
  tovix2d::RefPtr<tovix2d::GLProgram> m_static_program;
  tovix2d::RefPtr<CameraWithFrameBuffer> m_light_camera;
  std::vector<tovix2d::RefPtr<tovix2d::Mesh>> m_pending;
  std::vector<tovix2d::RefPtr<Receiver>> m_receivers;
  tovix2d::Mat4 m_light_matrix;
  float m_depth_bias = 0.001f;
  bool m_depth_bias_changed = true;
  tovix2d::Color4F m_color = s_default_color;
  bool m_color_changed = true;
  std::shared_ptr<UniformName> m_names = std::make_shared<UniformName>();
};

}  // namespace Tovix2dEx
