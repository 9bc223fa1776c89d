#pragma once

#include <cstdint>

#include "sound/cri_atom_ex.h"

namespace Corvane {
namespace Sound {

class Main;
struct Info;

// The one owner of the audio kit: its library context for the whole run, the configuration
// file and the voice pool while a user needs them, the cue sheets, the two category volumes
// and the background and foreground events. Main thread only.
class System {
public:
  // A bit naming a user of the kit; the sound sets are kUserSoundSet.
  enum User : uint32_t { kUserSoundSet = 1 };

  // Made at the first call and kept to the end of the run.
  static System& getInstance();

  virtual ~System() = default;
  virtual void registSound(Main* set, bool add) = 0;
  virtual void init(User user) = 0;
  virtual void removeData(User user) = 0;
  // nullptr for no row or a sheet that is not loaded.
  virtual CriAtomExAcbHn getAcbHandle(const Info* row) = 0;
  // Loads the row's cue sheet now; false for no row or a failed load.
  virtual bool loadData(const Info* row) = 0;
  virtual void removeCueSize(int count) = 0;
  virtual int getLoadCueSize() = 0;
  // Clamped to 0..1; a changed value goes to the kit's category 0 (BGM) or 1 (SE).
  virtual void setMasterVolumeBGM(float volume) = 0;
  virtual void setMasterVolumeSE(float volume) = 0;
  virtual float getMasterVolumeBGM() = 0;
  virtual float getMasterVolumeSE() = 0;
  virtual void onApplicationDidEnterBackground() = 0;
  virtual void onApplicationWillEnterForeground() = 0;
};

}  // namespace Sound
}  // namespace Corvane
