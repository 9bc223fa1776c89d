#pragma once

#include <cstdint>
#include <memory>

#include "tovix2d/base/RefPtr.h"

namespace Corvane {

namespace Menu {
class Manager;
}

// What follows a monster's joining: the name entry, then the party when the monster fits, else
// the standby row when it fits, else (or always, when asked) the organisation menu. A monster
// placed in neither stays among the kept monsters.
class SequenceAfterMonsterJoin {
public:
  struct Config {
    // Already kept.
    uint32_t uid = 0;
    tovix2d::RefPtr<Menu::Manager> manager;
    // Non-zero lets the player leave the name entry without a name.
    int32_t nameEditMode = 0;
    bool showStatus = false;
    // The organisation menu lists every kept monster outside party and standby.
    bool organizeFromKeep = false;
    bool alwaysOrganize = false;
    // Without it the monster keeps its name and is placed at once.
    bool nameInput = true;
  };

  static std::unique_ptr<SequenceAfterMonsterJoin> create(const Config& config);

  // Once a frame; true when the sequence is over.
  bool update();
  int32_t state() const { return m_state; }

private:
  explicit SequenceAfterMonsterJoin(const Config& config) : m_config(config), m_state(config.nameInput ? 0 : 2) {}

  void place();

  Config m_config;
  int32_t m_state;
};

}  // namespace Corvane
