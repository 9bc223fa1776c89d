#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Mobile/Animation/AnimBase.h"
#include "Mobile/Animation/AnimManager.h"
#include "Mobile/TextureMtx.h"

namespace tovix2d {
class GLProgramState;
class Material;
}  // namespace tovix2d

namespace Vop {
namespace Mobile {

// A mesh's fixed records of its three samplers' texture matrices, owned by the model's mesh.
using TextureMtxArray = std::array<TextureMtx, 3>;

// One material curve and the meshes of its material: texture values go into the meshes'
// texture-matrix records, colours into their program states as uniforms.
class MaterialAnim : public AnimBase {
public:
  MaterialAnim(Resource::AnimSettingBase* setting, bool loop, float totalTime);
  ~MaterialAnim() override;

  bool update(float dt) override;
  // Registers a mesh whose material's program state declares the curve's uniform; other
  // meshes are left out. Neither the material nor the records are retained.
  void pushBack(tovix2d::Material* material, TextureMtxArray* textureMtx);

  // With targets, a sampler outside 0 to 2 raises std::out_of_range.
  void SetTextureMtxRotate(int sampler, float angle);
  void SetTextureMtxTranslateX(int sampler, float s);
  void SetTextureMtxTranslateY(int sampler, float t);
  void SetTextureMtxSRT(int sampler, Vector3& translate, float angle, Vector3& scale);

  void setUnformVec2(std::string name, Vector2& value) override;
  void setUnformVec4(std::string name, Vector4& value) override;
  void setUniformMatrix4fv(std::string name, Matrix44& value) override;

  std::size_t targetCount() const { return m_targets.size(); }

private:
  struct Target {
    tovix2d::GLProgramState* state;
    TextureMtxArray* textureMtx;
  };
  template <class Fn>
  void eachRecord(int sampler, Fn&& fn);

  std::vector<Target> m_targets;
};

// Material curves grouped by sampler (0 to 2) or colour (4 diffuse, 5 constant colour 0,
// 6 constant colour 1), then by material name and channel.
class MaterialAnimManager : public AnimManager {
public:
  MaterialAnimManager();
  ~MaterialAnimManager() override;

  bool update(float dt) override;
  // Takes material curves of kind 1 or 2 whose parameter is 0 to 2; drops any other.
  void pushBack(std::unique_ptr<AnimBase> curve) override;
};

}  // namespace Mobile
}  // namespace Vop
