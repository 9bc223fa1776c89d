#pragma once

#include <cstdint>
#include <memory>

namespace Corvane {
namespace Sound {

// One playback channel over one kit player: fades in frames of 1/30 s, fade-out stops and
// pauses, a start held back to the next update, pitch as a ratio and pan as a position.
// Main thread only.
class Handle {
public:
  static std::unique_ptr<Handle> create(int index);
  // The kit's 3D pan angle in degrees of a pan position; positions beyond -1..1 count as the
  // nearest end.
  static float panToPan3DAngle(float pan);

  virtual ~Handle() = default;
  virtual void reset() = 0;
  virtual void update() = 0;
  virtual void setVolume(float volume, int frames) = 0;
  virtual void setPitch(float ratio) = 0;
  virtual void setPan(float pan) = 0;
  // The kit's playback id, or 0 when the id names no sound or its cue sheet cannot be loaded.
  virtual uint32_t play(unsigned int id) = 0;
  virtual bool isPlay() const = 0;
  virtual void stop(int frames) = 0;
  virtual void pause(bool on, int frames) = 0;
  virtual bool isPause() const = 0;
  virtual uint32_t getSoundId() const = 0;
  // Milliseconds, as the kit reports them (-1 when nothing plays).
  virtual int64_t getPlayTime() const = 0;
  // Advances a fade only.
  virtual void update_volume() = 0;
};

}  // namespace Sound
}  // namespace Corvane
