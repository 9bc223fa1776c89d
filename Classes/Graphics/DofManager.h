#pragma once

#include <memory>

#include "Tovix2dEx/DepthOfField.h"
#include "Tovix2dEx/RenderTextureHistory.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/math/Geometry.h"
#include "tovix2d/math/Vec2.h"

// The depth of field of the field and battle views: an effect over the frame the blur
// manager's history has just drawn, with one far mask whose alpha and start distance the
// views set each frame. Models attached to the 3D layer are registered with the effect
// through that layer's callbacks.
class DofManager {
public:
  DofManager();
  virtual ~DofManager();
  DofManager(const DofManager&) = delete;
  DofManager& operator=(const DofManager&) = delete;

  // The default forms work on the blur manager's history; without one they build nothing.
  void Initialize();
  void Initialize(Tovix2dEx::RenderTextureHistory& history, const tovix2d::Rect& rect, const tovix2d::Vec2& scale);
  void Initialize_sub1();
  void Initialize_sub1(Tovix2dEx::RenderTextureHistory& history, const tovix2d::Rect& rect,
                       const tovix2d::Vec2& scale);
  // Clears the 3D layer's callbacks; false without a layer or when both are set.
  bool Initialize_sub2();
  bool Initialize_sub2(Tovix2dEx::RenderTextureHistory& history, const tovix2d::Rect& rect,
                       const tovix2d::Vec2& scale);
  void Initialize_sub3();
  void Initialize_sub3(Tovix2dEx::RenderTextureHistory& history, const tovix2d::Rect& rect,
                       const tovix2d::Vec2& scale);
  void Finalize();

  void SetEnable(bool on);
  // False while a running script has switched depth of field off.
  bool IsEnable() const;
  void SetStartDistance(float d);
  void SetAlpha(float a);
  // Level 0 is 1.0, each level 0.04 less.
  void SetAlphaLevel(int level);
  void Update();

  void LoadResource() {}
  void StartLoadResource() {}
  void WaitLoadResource() {}
  void ReleaseResource() {}

  Tovix2dEx::DepthOfField* GetDepthOfField() const { return m_effect.get(); }
  const Tovix2dEx::DepthOfField::Mask* GetMask() const { return m_mask.get(); }

private:
  // Whether it built a new effect.
  bool setUpEffect(Tovix2dEx::RenderTextureHistory& history, const tovix2d::Rect& rect, const tovix2d::Vec2& scale);
  void installLayerCallbacks();
  Tovix2dEx::RenderTextureHistory* defaultHistory() const;

  tovix2d::RefPtr<Tovix2dEx::DepthOfField> m_effect;
  std::shared_ptr<Tovix2dEx::DepthOfField::Mask> m_mask;
  tovix2d::RefPtr<Tovix2dEx::RenderTextureHistory> m_history;
  tovix2d::Rect m_rect{0.0f, 0.0f, 0.0f, 0.0f};
  bool m_enabled = true;
};
