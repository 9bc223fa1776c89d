#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Corvane/Field/PlayerNameInput.h"

namespace Corvane {
namespace Title {
namespace Menu {
namespace CharacterSelect {

// The hero's name entry of a new game: the player-name window lies on the hero choice itself
// and stays there, decided, until the choice is confirmed or given up.
class NameInput : public Corvane::Field::PlayerNameInput {
public:
  // The window offers the default name of that hero; null without a manager or a menu on it.
  static std::unique_ptr<NameInput> create(Corvane::Menu::Manager* manager, int32_t select);

  // Takes the window away; with apply the typed name goes into the player setting.
  virtual void finish(bool apply) = 0;
  virtual std::string getName() const = 0;
  virtual bool isDecided() const = 0;
  virtual bool isCancelled() const = 0;

  Corvane::Menu::Input::NameEditPlayer* getWindow() const { return m_screen.get(); }

protected:
  NameInput() = default;
};

}  // namespace CharacterSelect
}  // namespace Menu
}  // namespace Title
}  // namespace Corvane
