#pragma once

#include <array>
#include <memory>
#include <vector>

#include "Mobile/Animation/AnimManager.h"
#include "tovix2d/2d/Node.h"
#include "tovix2d/base/RefPtr.h"

namespace Resource {
class FogSettingAnalysis;
}

namespace Vop {
namespace Mobile {

// A colour channel curve of a fog.
class FogAnim : public AnimBase {
public:
  FogAnim(Resource::AnimSettingBase* curve, bool loop);
  ~FogAnim() override;
};

// Fog colour curves: kind 0, packet by name, channel 0 red, 1 green, 2 blue.
class FogAnimManager : public AnimManager {
public:
  FogAnimManager();
  ~FogAnimManager() override;

  bool update(float dt) override;
  void pushBack(std::unique_ptr<AnimBase> curve) override;

  Vector4 color;
};

namespace Base {

// One fog in the scene. A visit by a camera of its mask turns kind, depths and density into
// 128 factors by screen depth (first component the factor, second the slope to the next row).
class FogBase : public tovix2d::Node {
public:
  static constexpr int kTableSize = 128;

  // Autoreleased. Without settings or fog entries: a disabled fog. An index beyond the
  // entries is out of range.
  static FogBase* create(const Resource::FogSettingAnalysis* setting, int index);
  ~FogBase() override;

  bool init() override;
  void update(float dt) override;
  void visit(tovix2d::Renderer* renderer, const tovix2d::Mat4& parentTransform, std::uint32_t parentFlags) override;

  void AnalysisAnim(const Resource::FogSettingAnalysis* setting);
  // Negative raises std::out_of_range; beyond the count leaves no current animation.
  void AttachAnim(int i);
  void SetFrame(float frame);
  void SetStepFrame(float speed);
  int GetAnimProgressFrame() const;
  int GetAnimTotalFrame() const;
  void SetBlendFog(tovix2d::Node* fog) { m_blend = fog; }
  // The next visit builds the table again.
  void SetFogInvalid(bool disabled);
  bool IsFogInvalid() const { return m_disabled; }
  int GetAnimNum() const { return static_cast<int>(m_anims.size()); }
  bool HasCurrentAnim() const { return m_current != nullptr; }

  const std::array<Vector2, kTableSize>& GetFactorTable() const { return m_table; }
  float GetTableNear() const { return m_tableNear; }
  float GetTableFar() const { return m_tableFar; }

  Vector4 color;
  int kind = 0;
  float start = 0.0f;
  float end = 0.0f;
  float density = 0.0f;
  unsigned short cameraMask = 2;
  float fieldOfView = 45.0f;
  float startOffset = 0.0f;
  float endOffset = 0.0f;
  float nearOverride = -1.0f;
  float farOverride = -1.0f;
  float weight = 1.0f;

private:
  void buildTable(float nearPlane, float farPlane);

  float m_tableNear = 0.0f;
  float m_tableFar = 0.0f;
  int m_tableKind = 0;
  float m_tableStart = -1.0f;
  float m_tableEnd = -1.0f;
  float m_tableDensity = -1.0f;
  std::array<Vector2, kTableSize> m_table{};
  // The settings' alpha: the animation leaves alpha alone, the weight scales it once.
  float m_alpha = 0.0f;
  std::vector<std::unique_ptr<FogAnimManager>> m_anims;
  FogAnimManager* m_current = nullptr;
  tovix2d::RefPtr<tovix2d::Node> m_blend;
  bool m_disabled = false;
  bool m_updating = false;
};

}  // namespace Base
}  // namespace Mobile
}  // namespace Vop
