/*
 * Plays one of three transitions, advanced one step by each Update call until it returns true.
 * FieldEncountEffect owns the services and the chosen effect, which reads them by reference. Zoom
 * and Rotate share the state machine in BlurBase and supply just their fade and camera motion,
 * while Bar runs its own sequence of fades and sounds. Timing counts Update calls, not elapsed
 * time.
 */
#include "Tarno/Field/FieldEncountEffect.h"

#include <cmath>

#include "Corvane/Common/GameFade.h"
#include "Graphics/BlurManager.h"
#include "Mobile/Animation/Camera.h"
#include "Mobile/MathMatrix.h"

using Vop::Mobile::Vector3;

// Peaks at 17 on frames 14 and 15 and is back at 0 on frame 30.
const float FieldEncountEffect::MOTION_JUMP_ADD_Y[31] = {0,    2,    4,  6,    8,    10,   12,   14,   15, 16, 16.2f,
                                                         16.4f, 16.6f, 16.8f, 17, 17, 16.8f, 16.6f, 16.4f, 16.2f, 16, 15,
                                                         14,   12,   10, 8,    6,    6,    4,    2,    0};

namespace {

constexpr uint32_t kSeZoom = 0x1000304;
constexpr uint32_t kSeRotate = 0x100031c;
constexpr uint32_t kSeBar = 0x1000141;
constexpr float kPi = 3.14159265358979f;

float sinDeg(float d) { return std::sin(d * kPi / 180.0f); }
Vector3 lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }

// The zoom and the rolling zoom share their start, camera path set-up and end.
class BlurBase : public FieldEncountEffect::EncountEffect {
public:
  BlurBase(const FieldEncountEffect::Services& s, uint32_t se, uint8_t firstState, int fadeAt, int endAt,
           bool heightAdjust)
      : EncountEffect(s), m_se(se), m_firstState(firstState), m_fadeAt(fadeAt), m_endAt(endAt),
        m_heightAdjust(heightAdjust) {}

  // Zoom starts its fade on the 32nd call, when the counter is 31, and ends on the 46th. Ending
  // sets m_active back to 0, so another call would start the effect again from its sound; stop
  // calling at the first true.
  bool Update() override {
    if (m_active == 0) {
      if (m_s.sePlay) m_s.sePlay(m_se);
      m_counter = 0;
      m_finished = 0;
      m_active = 10;
      m_cameraStep = 0;
      if (m_s.blur != nullptr) {
        m_s.blur->SetEnable(true);
        m_s.blur->ClearTexture();
      }
      m_state = m_firstState;
    } else if (m_state == m_firstState) {
      m_state = 10;
    } else if (m_state == 10 && m_counter >= m_fadeAt) {
      startFade();
      m_state = 15;
    } else if (m_state == 15 && m_counter >= m_endAt) {
      m_active = 20;
    }
    Vop::Mobile::Base::CameraBase* camera = m_s.camera;
    // The first call only records the path, and movement starts with the second. Without a camera
    // the sound, fade and timing still run.
    if (camera != nullptr) {
      if (m_cameraStep == 0) {
        setUpPath(*camera);
        m_cameraStep = 10;
      } else {
        moveCamera(*camera);
      }
    }
    // The last camera step has already run in this call; writing the start pose over it leaves the
    // camera where the effect found it.
    if (m_active == 20) {
      if (m_s.blur != nullptr) m_s.blur->SetEnable(false);
      if (camera != nullptr) {
        camera->transform.SetTranslate(m_startEye);
        camera->SetTargetPosition(m_startTarget);
        restoreCamera(*camera);
      }
      ++m_counter;
      m_finished = 1;
      m_active = 0;
      return true;
    }
    ++m_counter;
    return m_finished != 0;
  }

protected:
  virtual void startFade() = 0;
  virtual void moveCamera(Vop::Mobile::Base::CameraBase& camera) = 0;
  virtual void restoreCamera(Vop::Mobile::Base::CameraBase&) {}

  void setUpPath(Vop::Mobile::Base::CameraBase& camera) {
    m_startEye = camera.transform.GetTranslate();
    m_startTarget = camera.GetTarget();
    const Vector3 focus = m_s.focus ? m_s.focus() : m_startTarget;
    Vector3 dir = focus - m_startEye;
    const float len = std::sqrt(dir.x * dir.x + dir.y * dir.y + dir.z * dir.z);
    if (len > 0.0f) dir = dir * (1.0f / len);
    // Stops 10 units short of the focus on the line of sight: an eye at z 100 looking at the
    // origin ends at z 10. If eye and focus coincide, the direction stays zero and the end is the
    // focus itself.
    m_endEye = focus - dir * 10.0f;
    m_endTarget = focus;
    // Puts eye and target at one height so the path ends level. A player at 50 on jump frame 14
    // gives 50 + 10 + 17 = 77.
    if (m_heightAdjust && (!m_s.cameraMode || m_s.cameraMode() == 0)) {
      float y = (m_s.playerHeight ? m_s.playerHeight() : 0.0f) + 10.0f;
      const int frame = m_s.jumpFrame ? m_s.jumpFrame() : -1;
      // The range test keeps the -1 for "not jumping" and later frames out of the 31-entry table.
      if (frame >= 0 && frame <= 30) y += FieldEncountEffect::MOTION_JUMP_ADD_Y[frame];
      m_endEye.y = y;
      m_endTarget.y = y;
    }
  }

  uint32_t m_se;
  uint8_t m_firstState;
  int m_fadeAt;
  int m_endAt;
  bool m_heightAdjust;
};

class Zoom : public BlurBase {
public:
  explicit Zoom(const FieldEncountEffect::Services& s) : BlurBase(s, kSeZoom, 5, 31, 45, true) {}

private:
  void startFade() override {
    if (m_s.fadeMain != nullptr) m_s.fadeMain->startFromCurrent(255, 15);
    if (m_s.bgmPause) m_s.bgmPause(true, 19);
  }
  void moveCamera(Vop::Mobile::Base::CameraBase& camera) override {
    // Two nested sines make the move fast at first and slow at the end. Counter 45 gives sin 80°,
    // about 0.985, so the camera stops slightly short of the end point.
    const float t = sinDeg(80.0f * sinDeg(90.0f * static_cast<float>(m_counter) / 45.0f));
    camera.transform.SetTranslate(lerp(m_startEye, m_endEye, t));
    camera.SetTargetPosition(lerp(m_startTarget, m_endTarget, t));
  }
};

class Rotate : public BlurBase {
public:
  explicit Rotate(const FieldEncountEffect::Services& s) : BlurBase(s, kSeRotate, 1, 61, 90, false) {}

private:
  void startFade() override {
    if (m_s.fadeMain != nullptr) m_s.fadeMain->start(m_s.fadeMain->getColor(), 0xFFFFFFFFu, 30, true);
    if (m_s.bgmPause) m_s.bgmPause(true, 34);
  }
  void moveCamera(Vop::Mobile::Base::CameraBase& camera) override {
    const float d = static_cast<float>(m_counter) / 90.0f;
    const Vector3 eye = lerp(m_startEye, m_endEye, d);
    const Vector3 target = lerp(m_startTarget, m_endTarget, d);
    const Vector3 axis = eye - target;
    Vop::Mobile::Matrix34 m;
    // The roll grows with the fourth power of progress up to three full turns: halfway it is only
    // 1080 / 16 = 67.5 degrees. Turning about the line of sight changes the up vector and leaves
    // eye and target alone.
    Vop::Mobile::Math::MTX34RotAxisDeg(&m, &axis, d * d * d * d * 360.0f * 3.0f);
    const Vector3 up0(0.0f, 1.0f, 0.0f);
    Vector3 up;
    Vop::Mobile::Math::VEC3Transform(&up, &m, &up0);
    camera.transform.SetTranslate(eye);
    camera.SetTargetPosition(target);
    camera.SetUp(up);
  }
  // Sets the world's up axis rather than a saved vector, so any tilt the camera had before is not
  // brought back.
  void restoreCamera(Vop::Mobile::Base::CameraBase& camera) override { camera.SetUp(Vector3(0.0f, 1.0f, 0.0f)); }
};

class Bar : public FieldEncountEffect::EncountEffect {
public:
  explicit Bar(const FieldEncountEffect::Services& s) : EncountEffect(s) {}

  bool Update() override {
    switch (m_state) {
      case 0:
        if (m_s.fadeMain != nullptr) m_s.fadeMain->startFromCurrent(255, 30);
        if (m_s.fadeSub != nullptr) m_s.fadeSub->startFromCurrent(255, 30);
        m_state = 1;
        break;
      case 1:
        // An equality test is enough because the counter rises by exactly one per call.
        if (m_counter == 20) {
          if (m_s.sePlay) m_s.sePlay(kSeBar);
          m_state = 2;
        }
        break;
      case 2:
        if (!m_s.sePlaying || !m_s.sePlaying(kSeBar)) {
          // The sound's length isn't known here, so the count restarts when it stops and the next
          // sound follows ten calls later.
          m_counter = 0;
          m_state = 3;
        }
        break;
      case 3:
        if (m_counter == 10) {
          if (m_s.sePlay) m_s.sePlay(kSeZoom);
          m_state = 4;
        }
        break;
      default:
        // A missing fade counts as ended. m_finished then stays set, so later calls keep returning
        // true, unlike the blur effects.
        if ((m_s.fadeMain == nullptr || m_s.fadeMain->isEnd()) && (m_s.fadeSub == nullptr || m_s.fadeSub->isEnd()))
          m_finished = 1;
        break;
    }
    ++m_counter;
    return m_finished != 0;
  }
};

}  // namespace

// Effects keep a reference to the services, so they must get the member and not the parameter,
// which is gone after construction. m_services is declared before m_effect and so outlives it.
FieldEncountEffect::FieldEncountEffect(EffectType type, Services services) : m_services(std::move(services)) {
  switch (type) {
    case BlurZoom: m_effect = std::make_unique<Zoom>(m_services); break;
    case BlurRotate: m_effect = std::make_unique<Rotate>(m_services); break;
    case FadeBar: m_effect = std::make_unique<Bar>(m_services); break;
    default: break;
  }
}

FieldEncountEffect::~FieldEncountEffect() = default;

bool FieldEncountEffect::Update() { return m_effect == nullptr || m_effect->Update(); }
