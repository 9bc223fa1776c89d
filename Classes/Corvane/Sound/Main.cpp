/*
 * Connects a set of sound handles to the shared sound system. The constructor registers the set,
 * init creates the handles and claims the user's sound data, and release gives both back from exit
 * or the destructor. saveState and loadState treat the loaded cue sheets as a stack, remembering
 * counts and not names.
 */
#include "Corvane/Sound/Main.h"

#include "Corvane/Sound/SoundData.h"
#include "Corvane/Sound/System.h"

namespace Corvane {
namespace Sound {

Main::Main() { System::getInstance().registSound(this, true); }

Main::~Main() {
  release();
  System::getInstance().registSound(this, false);
}

void Main::init(const char*, int, unsigned int count) {
  System::getInstance().init(System::kUserSoundSet);
  m_user = true;
  m_handles.clear();
  m_handles.reserve(count);
  // Each handle is created with its own index as its number.
  for (unsigned int i = 0; i < count; ++i) m_handles.push_back(Handle::create(static_cast<int>(i)));
  m_levels.clear();
  m_levels.reserve(8);
}

void Main::exit() { release(); }

// Removing the user twice would free the kit's resources a second time.
void Main::release() {
  m_handles.clear();
  m_levels.clear();
  if (m_user) System::getInstance().removeData(System::kUserSoundSet);
  m_user = false;
}

void Main::update() {
  for (const auto& h : m_handles) h->update();
}

void Main::update_volume() {
  for (const auto& h : m_handles) h->update_volume();
}

bool Main::loadData(unsigned int id) { return System::getInstance().loadData(findSoundInfo(id)); }

int Main::saveState() {
  m_levels.push_back(static_cast<uint32_t>(System::getInstance().getLoadCueSize()));
  return static_cast<int>(m_levels.size());
}

void Main::loadState(int level) {
  if (level < 0) return;
  // With counts 3, 5 and 8 saved, loadState(2) cuts back to 8 and then to 5 sheets, leaving one
  // save. Level 0 undoes every save; the empty check ends that loop.
  while (static_cast<int>(m_levels.size()) >= level && !m_levels.empty()) {
    System::getInstance().removeCueSize(static_cast<int>(m_levels.back()));
    m_levels.pop_back();
  }
}

int Main::getCurrentLevel() const { return static_cast<int>(m_levels.size()); }

int Main::getSoundType(unsigned int id) const {
  const Info* info = findSoundInfo(id);
  // Only ids outside classes 1 and 6, or lookups without the fallback entry, end here; other
  // unknown ids get the fallback sound's type.
  return info != nullptr ? info->type : 2;
}

Handle& Main::getHandle(unsigned int index) const {
  return *m_handles.at(index < m_handles.size() ? index : 0);
}

void initializeMain() {}
void finalizeMain() {}

}  // namespace Sound
}  // namespace Corvane
