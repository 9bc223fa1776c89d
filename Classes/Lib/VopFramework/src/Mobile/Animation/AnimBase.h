#pragma once

#include <string>

#include "Mobile/MathType.h"

namespace Resource {
class AnimSettingBase;
}

namespace Vop {
namespace Mobile {

// One animation frame in seconds, as the settings convert frames.
constexpr float kAnimFrameTime = 0.033333335f;

// Plays one key-frame curve of a settings record (not owned): advances the play position,
// loops or stops at the end and samples the curve into one value.
class AnimBase {
public:
  // A negative total time takes the record's end time.
  AnimBase(Resource::AnimSettingBase* setting, bool loop, float totalTime);
  virtual ~AnimBase();
  AnimBase(const AnimBase&) = delete;
  AnimBase& operator=(const AnimBase&) = delete;

  // True when the value was set by this call.
  virtual bool update(float dt);
  virtual void reset();
  virtual void setUnformVec2(std::string name, Vector2& value);
  virtual void setUnformVec4(std::string name, Vector4& value);
  virtual void setUniformMatrix4fv(std::string name, Matrix44& value);
  virtual void setVisible(bool visible);
  virtual bool isLoop() const { return m_loop; }
  virtual void setLoop(bool loop) { m_loop = loop; }
  virtual bool isEnd() const;
  virtual bool isPause() const { return m_pause; }
  virtual void setPause(bool pause) { m_pause = pause; }
  // The value is sampled again only by the next update.
  virtual void setFrame(float frame);
  virtual float getTotalTime() const { return m_totalTime; }
  virtual int getProgressFrame() const;
  virtual int getTotalFrame() const;

  Resource::AnimSettingBase* getAnimSetting() const { return m_setting; }
  bool isInitialLoop() const { return m_initialLoop; }
  float getTime() const { return m_time; }
  float getValue() const { return m_value; }
  int getKeyIndex() const { return m_keyIndex; }

private:
  Resource::AnimSettingBase* m_setting;
  bool m_initialLoop;
  bool m_loop;
  bool m_pause = false;
  float m_time = 0.0f;
  float m_value = 0.0f;
  int m_keyIndex = -1;
  float m_totalTime;
};

// Seconds as whole frames, truncated, held to the int range.
int secondsToFrames(float seconds);

}  // namespace Mobile
}  // namespace Vop
