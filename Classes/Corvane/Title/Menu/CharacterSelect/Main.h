#pragma once

#include <cstdint>

#include "Corvane/Menu/WindowBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Title {
namespace Menu {
namespace CharacterSelect {

class ChoiceList;
class DecideWindowModalButton;
class NameInput;
class ViewCharacter;

// The hero and name choice of a new game. The player picks one of the two heroes, types the
// name and confirms it; the screen writes the player type, the name and the result (1 decided,
// 2 back to the title) into PlayerSetting and closes through its own state -300. Its states run
// from -290 to -299 and say which step it is in.
class Main : public ::Corvane::Menu::WindowBase {
public:
  enum eState : int32_t {
    StateLeave = -290,
    StateCloseQuestion = -291,
    StateOpen = -292,
    StateWait = -293,
    StateChosen = -294,
    StateDecided = -295,
    StateName = -296,
    StateConfirm = -297,
    StateReturn = -298,
    StateClosing = -299,
  };

  static tovix2d::RefPtr<Main> create();

  // The room and hero figures behind the choice, made with the screen.
  virtual ViewCharacter* getViewer() const = 0;
  virtual ChoiceList* getChoiceList() const = 0;
  // Only in the name phase.
  virtual NameInput* getNameInput() const = 0;
  // Only while the confirmation is open.
  virtual DecideWindowModalButton* getDecideWindow() const = 0;
  // -1 while none is chosen.
  virtual int32_t getSelect() const = 0;

protected:
  Main() = default;
};

}  // namespace CharacterSelect
}  // namespace Menu
}  // namespace Title
}  // namespace Corvane
