#include "Corvane/Coupling/Demo/Coupling3DAnimation.h"

#include "App/MainSlots.h"
#include "App/StaticInstance.h"
#include "Corvane/Common/GameFade.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Corvane/System/SceneRenderTree.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Coupling {
namespace Demo {

namespace {

constexpr int kFadeFrames = 10;
constexpr uint32_t kOpaque = 0x000000FFu;
constexpr int kShowMonsterFrame = 50;
constexpr int kMixTail = 30;
constexpr int kSecretBookTail = 90;
constexpr int kCrestEffectBase = 946;
// The 3D scene (camera, effects, model) is not built yet: each effect is stood in by a clip of
// this many frames, so the timing of the states around it holds.
constexpr int kStandInEffectFrames = 100;

Common::GameFade* fade() { return StaticInstance::GetGameFadeMain(); }
bool fadeEnded() { return fade() == nullptr || fade()->isEnd(); }
void startFade(uint32_t to) {
  if (Common::GameFade* f = fade()) f->startFromCurrent(to, kFadeFrames);
}
void showLayer0(bool visible) {
  if (!StaticInstance::mSceneRenderTree) return;
  if (auto* layer = StaticInstance::mSceneRenderTree->getLayer(System::SceneRenderTree::eLAYER_3D)) {
    layer->setVisible(visible);
  }
}

// A started effect: its frame counts up once a frame until it ends.
struct EffectClip {
  int id = 0;
  int frame = -1;
  void start(int effect) {
    id = effect;
    frame = 0;
  }
  bool running() const { return frame >= 0 && frame < kStandInEffectFrames; }
  bool ended() const { return frame >= kStandInEffectFrames; }
  void step() {
    if (running()) ++frame;
  }
};

class Coupling3DAnimationImpl final : public Coupling3DAnimation {
public:
  Coupling3DAnimationImpl(eType type, unsigned char crest) : m_type(type), m_crest(crest) {}

  bool setup() override {
    m_state = 0;
    m_countdown = 0;
    m_end = false;
    m_closeStep = 0;
    m_monsterShown = false;
    m_camera = {};
    m_crestEffect = {};
    return true;
  }

  void update() override {
    m_camera.step();
    m_crestEffect.step();
    switch (m_state) {
      case 0:
        showLayer0(false);
        startFade(0);
        if (m_type == Mix) {
          m_state = 1;
        } else if (m_type == SecretBook) {
          m_camera.start(m_cameraEffectId);
          m_monsterShown = true;
          m_state = 5;
        } else {
          m_monsterShown = true;
          m_state = m_type == Crest ? 9 : 8;
        }
        break;
      case 1:
        if (fadeEnded()) {
          m_camera.start(m_cameraEffectId);
          m_state = 2;
        }
        break;
      case 2:
        if (::SoundPlayer* sound = Main::SoundPlayer()) sound->sePlay(kMixSe);
        m_state = 3;
        break;
      case 3:
        if (m_camera.frame == kShowMonsterFrame) {
          m_monsterShown = true;
          m_state = 4;
        }
        break;
      case 4:
        if (m_camera.ended()) {
          m_countdown = kMixTail;
          m_state = 6;
        }
        break;
      case 5:
        if (fadeEnded()) {
          m_countdown = kSecretBookTail;
          m_state = 6;
        }
        break;
      case 6:
        if (--m_countdown <= 0) {
          m_end = true;
          m_state = 7;
        }
        break;
      case 9:
        if (fadeEnded()) {
          Corvane::Menu::Se::playCrestCouplingDemoStart();
          m_crestEffect.start(kCrestEffectBase + m_crest);
          m_state = 10;
        }
        break;
      case 10:
        if (m_crestEffect.ended()) m_end = true;
        break;
      default:
        break;
    }
  }

  bool isEnd() const override { return m_end; }

  void setMonster(int kind, const OPTIONAL_FEAT* feat, const CUSTOMMONSTER_PARAM* custom) override {
    m_kind = kind;
    m_feat = feat;
    m_custom = custom;
  }

  bool finish() override {
    switch (m_closeStep) {
      case 0:
        startFade(kOpaque);
        m_closeStep = 1;
        return false;
      case 1:
        if (fadeEnded()) {
          m_monsterShown = false;
          m_closeStep = 2;
        }
        return false;
      default:
        showLayer0(true);
        return true;
    }
  }

  void setCameraEffectId(int id) override { m_cameraEffectId = id; }
  int cameraEffectId() const override { return m_cameraEffectId; }
  eType type() const override { return m_type; }
  int32_t state() const override { return m_state; }
  bool monsterShown() const override { return m_monsterShown; }
  int shownKind() const override { return m_kind; }
  int crestEffectId() const override { return m_crestEffect.id; }

private:
  eType m_type;
  unsigned char m_crest;
  int m_kind = 0;
  const OPTIONAL_FEAT* m_feat = nullptr;
  const CUSTOMMONSTER_PARAM* m_custom = nullptr;
  int m_cameraEffectId = kDefaultCameraEffect;
  int32_t m_state = 0;
  int32_t m_countdown = 0;
  bool m_end = false;
  int32_t m_closeStep = 0;
  bool m_monsterShown = false;
  EffectClip m_camera;
  EffectClip m_crestEffect;
};

}  // namespace

tovix2d::Rect Coupling3DAnimation::viewportOf(const tovix2d::Rect& gl, float heightRate, float aspect) {
  const float h = gl.size.height * heightRate;
  const float w = h * aspect;
  const float k = w > gl.size.width ? gl.size.width / w : 1.0f;
  return tovix2d::Rect(gl.origin.x + (gl.size.width - w * k) / 2.0f, gl.origin.y + gl.size.height - h, w * k, h * k);
}

int Coupling3DAnimation::characterIdOfKind(int kind) { return (kind < 1 ? 1 : kind) + 136; }

tovix2d::RefPtr<Coupling3DAnimation> Coupling3DAnimation::createMix() {
  return Tovix2dEx::createNode<Coupling3DAnimationImpl, Coupling3DAnimation>(Mix, 0);
}
tovix2d::RefPtr<Coupling3DAnimation> Coupling3DAnimation::createSecretBook() {
  return Tovix2dEx::createNode<Coupling3DAnimationImpl, Coupling3DAnimation>(SecretBook, 0);
}
tovix2d::RefPtr<Coupling3DAnimation> Coupling3DAnimation::createCrest(unsigned char crest) {
  return Tovix2dEx::createNode<Coupling3DAnimationImpl, Coupling3DAnimation>(Crest, crest);
}
tovix2d::RefPtr<Coupling3DAnimation> Coupling3DAnimation::createRitual() {
  return Tovix2dEx::createNode<Coupling3DAnimationImpl, Coupling3DAnimation>(Ritual, 0);
}

}  // namespace Demo
}  // namespace Coupling
}  // namespace Corvane
