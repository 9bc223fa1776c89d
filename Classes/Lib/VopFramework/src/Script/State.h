#pragma once

#include <cstdint>

namespace Vop {

// The frame-driven state holder: the step of a frame writes the state to enter into nextState,
// and Update at the end of the frame moves to it and counts frames.
template <class E, E Initial = static_cast<E>(0)>
class State {
public:
  State() = default;
  virtual ~State() = default;

  E Current() const { return static_cast<E>(state); }
  E Previous() const { return static_cast<E>(prevState); }
  E Next() const { return static_cast<E>(nextState); }
  void SetNext(E next) { nextState = static_cast<int32_t>(next); }

  void Update() {
    const int32_t old = state;
    prevState = state;
    state = nextState;
    ++frameCount;
    sameStateCount = state == old ? sameStateCount + 1 : 0;
  }

  int32_t state = static_cast<int32_t>(Initial);
  int32_t prevState = 0;
  int32_t nextState = 0;
  uint64_t frameCount = 0;
  uint64_t sameStateCount = 0;
};

}  // namespace Vop
