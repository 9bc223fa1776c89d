#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Corvane/Sound/SoundHandle.h"

namespace Corvane {
namespace Sound {

// A sound set: a fixed number of handles by index, updated once a frame, and a stack of
// saved cue-sheet counts for releasing what was loaded after a save. Main thread only.
class Main {
public:
  Main();
  virtual ~Main();
  Main(const Main&) = delete;
  Main& operator=(const Main&) = delete;

  // The name and the int are not used.
  void init(const char* name, int, unsigned int count);
  void exit();
  void update();
  void update_volume();
  // Loads the cue sheet of an id now; false when the id names no sound or the load fails.
  bool loadData(unsigned int id);
  // Depth of the stack after pushing the current count of loaded sheets.
  int saveState();
  // Back to the sheets of the level-th save, popping down to depth level - 1.
  void loadState(int level);
  int getCurrentLevel() const;
  // 0 ordinary, 1 stream, 2 no sound.
  int getSoundType(unsigned int id) const;

  // An index past the last is handle 0; a set without handles throws std::out_of_range.
  Handle& getHandle(unsigned int index) const;
  void setVolume(unsigned int index, float volume, int frames) { getHandle(index).setVolume(volume, frames); }
  void setPitch(unsigned int index, float ratio) { getHandle(index).setPitch(ratio); }
  void setPan(unsigned int index, float pan) { getHandle(index).setPan(pan); }
  uint32_t play(unsigned int index, unsigned int id) { return getHandle(index).play(id); }
  bool isPlay(unsigned int index) const { return getHandle(index).isPlay(); }
  void stop(unsigned int index, int frames) { getHandle(index).stop(frames); }
  void pause(unsigned int index, bool on, int frames) { getHandle(index).pause(on, frames); }
  bool isPause(unsigned int index) const { return getHandle(index).isPause(); }
  uint32_t getSoundId(unsigned int index) const { return getHandle(index).getSoundId(); }

  bool isDataLoaded(unsigned int) const { return false; }
  void finalize() {}

private:
  void release();

  std::vector<std::unique_ptr<Handle>> m_handles;
  std::vector<uint32_t> m_levels;
  bool m_user = false;  // this set's user bit is registered with the sound system
};

void initializeMain();
void finalizeMain();

}  // namespace Sound
}  // namespace Corvane
