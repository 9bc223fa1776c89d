#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "tovix2d/2d/Node.h"

namespace Corvane {
namespace Battle {
namespace Menu {

class Member;

// The plates of one side, placed so that the occupied slots are centred: a row of three
// places for odd counts, of four for even ones. The members come from the factory.
class Party {
public:
  static std::shared_ptr<Party> create(std::function<Member*()> factory);
  virtual ~Party() = default;

  // A count outside 1-4 shows nothing and leaves every member's visibility as it was.
  virtual void setup(tovix2d::Node* parent, unsigned count, const std::array<std::string, 4>& fourNames,
                     const std::array<std::string, 3>& threeNames) = 0;
  // The member showing monster slot `slot`; none outside the shown slots.
  virtual Member* getMember(int slot) const = 0;

protected:
  Party() = default;
};

}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
