#pragma once

#include <cstdint>
#include <memory>

namespace Corvane {
namespace Menu {
class Manager;
}

// What follows a monster joining (naming, the party question). The monster widgets are not
// built yet: the sequence records what it was started with and finishes on its first update.
class SequenceAfterMonsterJoin {
public:
  static std::unique_ptr<SequenceAfterMonsterJoin> create(unsigned uid, Menu::Manager* manager, uint32_t word,
                                                          bool naming, bool party, bool message);
  virtual ~SequenceAfterMonsterJoin() = default;

  // True once the sequence has finished.
  virtual bool update() = 0;
  virtual unsigned uid() const = 0;

protected:
  SequenceAfterMonsterJoin() = default;
};

}  // namespace Corvane
