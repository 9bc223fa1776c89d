#pragma once

#include <cstddef>
#include <cstdint>

#include "tovix2d/2d/Node.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/math/Geometry.h"

struct OPTIONAL_FEAT;
struct CUSTOMMONSTER_PARAM;
class EffectManager;

namespace Vop {
namespace Mobile {
class ModelBasic;
class RenderNodeMobile;
namespace Base {
class CameraBase;
}
}  // namespace Mobile
}  // namespace Vop

namespace Corvane {
namespace Coupling {
namespace Demo {

// The short scene that shows one monster after a breeding, a crest or the egg ritual. The owner
// calls setMonster, setup, then update once a frame until isEnd, then finish until it answers
// true, and releases the node.
class Coupling3DAnimation : public tovix2d::Node {
public:
  enum eType : int32_t { Mix = 0, SecretBook = 1, Crest = 2, Ritual = 3 };

  static tovix2d::RefPtr<Coupling3DAnimation> createMix();
  static tovix2d::RefPtr<Coupling3DAnimation> createSecretBook();
  static tovix2d::RefPtr<Coupling3DAnimation> createCrest(unsigned char crest);
  static tovix2d::RefPtr<Coupling3DAnimation> createRitual();

  virtual bool setup() = 0;
  // The engine's own per-frame update stays reachable beside the demo's.
  using tovix2d::Node::update;
  virtual void update() = 0;
  virtual bool isEnd() const = 0;
  // The records are borrowed: they must outlive the demo.
  virtual void setMonster(int kind, const OPTIONAL_FEAT* feat, const CUSTOMMONSTER_PARAM* custom) = 0;
  // One closing step; true once everything is put back.
  virtual bool finish() = 0;
  virtual void setCameraEffectId(int id) = 0;
  // Ritual: shows the demo inside the node's child "node_taizyu_all".
  virtual void attachRenderTexture(const tovix2d::RefPtr<tovix2d::Node>& node) = 0;
  virtual int cameraEffectId() const = 0;
  virtual eType type() const = 0;
  virtual int32_t state() const = 0;
  // Read-only views for the owner and tests.
  virtual bool monsterShown() const = 0;
  virtual int shownKind() const = 0;
  virtual int crestEffectId() const = 0;
  // The handle of effect slot 0 (camera), 1 (spot) or 2 (crest); 0 when none started.
  virtual int effectHandle(int slot) const = 0;
  virtual EffectManager* effectManager() const = 0;
  virtual Vop::Mobile::Base::CameraBase* camera() const = 0;
  virtual Vop::Mobile::RenderNodeMobile* renderNode() const = 0;
  virtual Vop::Mobile::ModelBasic* monsterModel() const = 0;
  virtual Vop::Mobile::ModelBasic* backgroundPlane() const = 0;
  virtual bool hasEnvironment() const = 0;

  static constexpr std::size_t kEnvPathSize = 64;
  // The environment file of battle stage `dir`/`model`; false when it does not fit the buffer.
  static bool environmentPath(const char* dir, const char* model, char (&out)[kEnvPathSize]);

  // The 3D view inside the GL viewport: the lower part of the given height rate, as wide as the
  // aspect allows, shrunk to fit the width.
  static tovix2d::Rect viewportOf(const tovix2d::Rect& gl, float heightRate, float aspect);
  // The model's character id; kinds below 1 count as kind 1.
  static int characterIdOfKind(int kind);

  static constexpr int kDefaultCameraEffect = 434;
  static constexpr unsigned kMixSe = 16777509;

protected:
  Coupling3DAnimation() = default;
};

}  // namespace Demo
}  // namespace Coupling
}  // namespace Corvane
