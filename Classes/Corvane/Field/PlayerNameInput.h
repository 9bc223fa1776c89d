#pragma once

#include <memory>
#include <optional>

#include "Corvane/Menu/Input/SingleTextInput.h"
#include "Script/State.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
class Manager;
namespace Input {
class NameEditPlayer;
}
}  // namespace Menu
namespace Field {

// Lets the player name the hero from the field: pushes the name edit screen, stores the
// entered name and ends once the screen has left the manager. The owner calls update once a
// frame until it answers false.
class PlayerNameInput {
public:
  // Cancelled only where the owner keeps the name window after a backed-out entry.
  enum eState : int32_t { Input = 0, Cancelled = 2, WaitEnd = 3, End = 4 };

  // Null without a manager.
  static std::unique_ptr<PlayerNameInput> create(Corvane::Menu::Manager* manager);
  virtual ~PlayerNameInput();
  PlayerNameInput(const PlayerNameInput&) = delete;
  PlayerNameInput& operator=(const PlayerNameInput&) = delete;

  virtual void start();
  virtual bool update();
  virtual bool isEnd() const { return m_state.Current() == End; }
  eState getState() const { return m_state.Current(); }

protected:
  PlayerNameInput() = default;
  virtual bool init(Corvane::Menu::Manager* manager);
  virtual void onFinish(const std::optional<Corvane::Menu::Input::SingleTextInput::ResultInfo>& result);
  virtual void updateWaitEnd();

  tovix2d::RefPtr<Corvane::Menu::Input::NameEditPlayer> m_screen;
  Vop::State<eState> m_state;
  tovix2d::RefPtr<Corvane::Menu::Manager> m_manager;
};

}  // namespace Field
}  // namespace Corvane
