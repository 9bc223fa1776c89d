#pragma once

#include <cstdint>
#include <vector>

#include "tovix2d/2d/Node.h"
#include "tovix2d/base/Ref.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Battle {
namespace Menu {
namespace Object {

// The target lines of the party's decided orders, drawn into a layout it is given: from under
// the actor's plate to its lane, along it and to each target, ending in a bobbing head. Lines
// are revealed piece by piece, 30 ticks a second.
class ActionArrow : public tovix2d::Ref {
public:
  static constexpr int kActorNum = 4;
  // Kinds 0-3 are the acting ally's colour, 4 scouting.
  static constexpr int kScoutKind = 4;

  static tovix2d::RefPtr<ActionArrow> create(tovix2d::Node* root);
  ~ActionArrow() override = default;

  virtual void tick() = 0;
  // side 0 targets the allies' lanes, 1 the enemies'; targetNodes holds count plates.
  virtual void drawLines(int actor, tovix2d::Node& actorNode, int side, int count, const int* targets,
                         tovix2d::Node* const* targetNodes) = 0;
  virtual void drawScoutLines(int actor, tovix2d::Node& actorNode, int side, int count, const int* targets,
                              tovix2d::Node* const* targetNodes) = 0;
  virtual void clearLines(int actor) = 0;
  virtual void clearAllLines() = 0;
  virtual void setGray(bool gray) = 0;

  // The actor's pieces in drawing order, for the HUD tests and the host's trace.
  virtual const std::vector<tovix2d::RefPtr<tovix2d::Node>>& pieces(int actor) const = 0;

protected:
  ActionArrow() = default;
};

}  // namespace Object
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
