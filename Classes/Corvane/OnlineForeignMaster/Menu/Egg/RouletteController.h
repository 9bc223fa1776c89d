#pragma once

#include <cstdint>
#include <memory>

namespace Corvane {
namespace OnlineForeignMaster {
namespace Menu {
namespace Egg {

// The roulette's cursor: a slot index on a ring and the sub-steps inside the slot.
class RouletteController {
public:
  static std::shared_ptr<RouletteController> create();
  virtual ~RouletteController() = default;

  virtual void init(uint32_t slots, uint32_t framesPerStep, uint32_t threshold, uint32_t start);
  // One sub-step forward; the end of a slot moves on to the next.
  virtual void step();
  // The slot shown: the present one up to `threshold`, then the one the cursor moves into.
  virtual uint32_t currentIndex() const;
  virtual void setIndex(uint32_t index, bool reset);
  virtual uint32_t subStep() const { return m_subStep; }
  virtual void setSubStep(uint32_t subStep);
  virtual float position() const;
  virtual float wrappedPosition(float offset) const;
  virtual void setPosition(bool quantize, float position);
  virtual uint32_t slotCount() const { return m_slotCount; }
  virtual uint32_t framesPerStep() const { return m_framesPerStep; }
  virtual uint32_t threshold() const { return m_threshold; }

  float fraction() const { return m_fraction; }

  RouletteController() = default;

private:
  float wrap(float x) const;
  uint32_t next(uint32_t index) const;

  uint32_t m_slotCount = 0;
  uint32_t m_framesPerStep = 0;
  uint32_t m_threshold = 0;
  uint32_t m_index = 0;
  uint32_t m_subStep = 0;
  float m_fraction = 0.0f;
};

// Slot p of the ring shows offering kRing[p]: the top row left to right, then the bottom row
// right to left. The table is its own inverse, so it also gives the slot of an offering.
constexpr uint32_t kRouletteSlotNum = 10;
constexpr uint32_t kRing[kRouletteSlotNum] = {0, 1, 2, 3, 4, 9, 8, 7, 6, 5};
constexpr uint32_t ringOffering(uint32_t slot) { return kRing[slot % kRouletteSlotNum]; }
constexpr uint32_t ringSlotOf(uint32_t offering) { return kRing[offering % kRouletteSlotNum]; }

}  // namespace Egg
}  // namespace Menu
}  // namespace OnlineForeignMaster
}  // namespace Corvane
