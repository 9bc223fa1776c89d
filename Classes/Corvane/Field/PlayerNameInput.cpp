/*
 * Runs the hero's name entry as a small state machine around a screen on the menu manager.
 * create() makes and pushes the screen, start() starts it, and its finish callback stores the name
 * and requests WaitEnd. From then on update() looks through the manager until no name edit screen
 * is left, and requests End.
 */
#include "Corvane/Field/PlayerNameInput.h"

#include <vector>

#include "Corvane/Menu/Input/NameEditPlayer.h"
#include "Corvane/Menu/Manager.h"
#include "GameData/PlayerRecords.h"
#include "GameData/SynGamePlayer.h"
#include "Script/MsgText.h"

namespace Corvane {
namespace Field {

namespace {

class PlayerNameInputImpl final : public PlayerNameInput {};

}  // namespace

std::unique_ptr<PlayerNameInput> PlayerNameInput::create(Menu::Manager* manager) {
  if (manager == nullptr) return nullptr;
  std::unique_ptr<PlayerNameInput> input = std::make_unique<PlayerNameInputImpl>();
  if (!input->init(manager)) return nullptr;
  return input;
}

PlayerNameInput::~PlayerNameInput() = default;

bool PlayerNameInput::init(Menu::Manager* manager) {
  Menu::Input::NameEditPlayer::Config config;
  // The callback captures this, so the object must still exist whenever the screen reports its
  // result.
  config.finish = [this](const std::optional<Menu::Input::SingleTextInput::ResultInfo>& result) { onFinish(result); };
  // Any value but 0 gives the hero's own guide text.
  config.character = -1;
  m_screen = Menu::Input::NameEditPlayer::create(config);
  m_manager = manager;
  m_manager->push(m_screen);
  return true;
}

void PlayerNameInput::start() { m_screen->start(); }

bool PlayerNameInput::update() {
  m_state.Update();
  if (m_state.Current() == WaitEnd) updateWaitEnd();
  return !isEnd();
}

void PlayerNameInput::onFinish(const std::optional<Menu::Input::SingleTextInput::ResultInfo>& result) {
  // Without a result nothing is stored and no state is requested; in this class only an entered
  // name leads to WaitEnd.
  if (!result) return;
  // The setter reads the whole field: the name is cut at a whole character, ends with its end
  // code and is zero-padded.
  unsigned char name[sizeof(PLAYER_INFO::name)] = {};
  std::vector<unsigned char> codes = result->gameCode;
  codes.push_back(0xE3);
  codes.push_back(0x1B);
  MsgCpyCut(name, sizeof name, codes.data());
  SynGame_SetPlayerName(name);
  m_state.SetNext(WaitEnd);
}

void PlayerNameInput::updateWaitEnd() {
  // One name edit screen at any depth of the stack is enough to keep waiting.
  for (int32_t i = 0; i < m_manager->getMenuCount(); ++i) {
    if (dynamic_cast<Menu::Input::NameEditPlayer*>(m_manager->getMenu(i)) != nullptr) return;
  }
  m_state.SetNext(End);
}

}  // namespace Field
}  // namespace Corvane
