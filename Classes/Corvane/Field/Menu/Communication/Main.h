#pragma once

#include <cstdint>

#include "Corvane/Menu/WindowBase.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Communication {

enum eSelectCommunication : int32_t { OnlineBattle = 0, OnlineLobby = 1 };

// The communication entry of the field menu: the game is saved, then the field is left for the
// online battle or the lobby.
class Main : public Corvane::Menu::WindowBase {
public:
  enum eState : int32_t { Idle = 0, Leaving = 1, Saving = 2, Result = 3 };

  static tovix2d::RefPtr<Main> create();

  virtual eState getState() const = 0;
  // What a press of button 1 (mode 0) or button 2 (mode 1) does.
  virtual void onDecided(eSelectCommunication mode) = 0;

protected:
  Main() = default;
};

}  // namespace Communication
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
