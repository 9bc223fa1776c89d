#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Mobile/Animation/AnimBase.h"

namespace Vop {
namespace Mobile {

// Groups curves by kind, name and channel and plays them at a common speed per kind. The
// derived managers decide the keys and what a changed value is applied to. Channel and name
// entries may be null (looked up with insert); every operation skips them.
class AnimManager {
public:
  // The curves of one name, by channel.
  class AnimPacket {
  public:
    // Updates every curve; true when one of them changed.
    bool update(float dt);
    void setLoop(bool loop);
    bool isLoop() const;
    void reset();
    bool isEnd() const;
    void setPause(bool pause);
    bool isPause() const;
    void setFrame(float frame);
    int getProgressFrame() const;
    int getTotalFrame() const;
    // The first curve in channel order; none when the packet has none.
    const AnimBase* first() const;
    // The curve of a channel, or none.
    const AnimBase* find(int channel) const;

    std::map<int, std::unique_ptr<AnimBase>> curves;
  };

  // The named packets of one kind and their speed.
  class MapAnimPacket {
  public:
    // (dt, or one frame when dt is exactly 0) times the speed.
    float getDeltaTime(float dt) const { return (dt != 0.0f ? dt : kAnimFrameTime) * speed; }
    void reset();
    void setLoop(bool loop);
    bool isLoop() const;
    bool isEnd() const;
    void setPause(bool pause);
    bool isPause() const;
    void setFrame(float frame);
    int getProgressFrame() const;
    int getTotalFrame() const;
    const AnimBase* first() const;

    std::map<std::string, std::unique_ptr<AnimPacket>> packets;
    float speed = 1.0f;
  };

  AnimManager();
  virtual ~AnimManager();
  AnimManager(const AnimManager&) = delete;
  AnimManager& operator=(const AnimManager&) = delete;

  virtual bool update(float dt);
  // Takes the curve or drops it; the base drops every curve.
  virtual void pushBack(std::unique_ptr<AnimBase> curve);
  virtual void reset();
  virtual void setSpeed(float speed);
  virtual void setSpeed(float speed, int kind);
  virtual float getSpeed() const;
  virtual void setLoop(bool loop);
  virtual bool isLoop() const;
  virtual bool isEnd() const;
  virtual void setPause(bool pause);
  virtual bool isPause() const;
  virtual void setFrame(float frame);
  virtual void setFrame(float frame, int kind);
  virtual int getProgressFrame() const;
  virtual int getTotalFrame() const;
  virtual int typeNum() const;
  virtual void pushBackType(int type);

protected:
  // Puts a curve at (kind, name, channel), creating the groups; a curve already there goes.
  void place(int kind, const std::string& name, int channel, std::unique_ptr<AnimBase> curve);
  // The curve that answers the one-curve queries: first kind, first named packet, first channel.
  const AnimBase* firstCurve() const;
  // Steps the colour curves of kind 0 and writes channels 0 to 2 into r, g, b (lights, fog).
  void updateColor(float dt, float& r, float& g, float& b);

  std::map<int, std::unique_ptr<MapAnimPacket>> m_groups;
  std::vector<int> m_types;
};

}  // namespace Mobile
}  // namespace Vop
