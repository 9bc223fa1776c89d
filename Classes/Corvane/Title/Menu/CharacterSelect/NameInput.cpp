/*
 * Lays the name window over a menu and turns its result into the fixed-size code field that the
 * player setting takes. The window's finish call-back sets the state, which the owner polls
 * through isDecided() and isCancelled(). Nothing reaches the setting before finish(true);
 * finish(false) just takes the window away.
 */
#include "Corvane/Title/Menu/CharacterSelect/NameInput.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

#include "Corvane/Menu/Input/NameEditPlayer.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Ui/Utils.h"
#include "OldMenu/PlayerSetting.h"
#include "Script/MsgText.h"

namespace Corvane {
namespace Title {
namespace Menu {
namespace CharacterSelect {
namespace {

class NameInputImpl final : public NameInput {
public:
  explicit NameInputImpl(int32_t select) : m_select(select) {}

  ~NameInputImpl() override {
    if (m_screen) m_screen->removeFromParent();
  }

  // Fails without a menu to lie on, and create() then gives null. The window goes on the last
  // menu: with three of them, index 2.
  bool init(Corvane::Menu::Manager* manager) override {
    if (manager == nullptr || manager->getMenuCount() == 0) return false;
    Corvane::Menu::Input::NameEditPlayer::Config config;
    config.finish = [this](const std::optional<Corvane::Menu::Input::SingleTextInput::ResultInfo>& result) {
      onFinish(result);
    };
    config.character = m_select;
    m_screen = Corvane::Menu::Input::NameEditPlayer::create(config);
    m_manager = manager;
    manager->getMenu(manager->getMenuCount() - 1)->addChild(m_screen.get());
    start();
    return true;
  }

  void onFinish(const std::optional<Corvane::Menu::Input::SingleTextInput::ResultInfo>& result) override {
    // No result and an empty name both count as cancelled, and m_name stays as it was.
    if (!result || result->gameCode.empty()) {
      m_state.SetNext(Cancelled);
      return;
    }
    // Cut at a whole character with its end code; the rest of the field stays zero.
    std::vector<unsigned char> codes = result->gameCode;
    codes.push_back(0xE3);
    codes.push_back(0x1B);
    m_name.fill(0);
    MsgCpyCut(m_name.data(), static_cast<unsigned>(m_name.size()), codes.data());
    m_state.SetNext(WaitEnd);
  }

  // WaitEnd, and with it isDecided(), lasts for as long as the window is attached.
  void updateWaitEnd() override {
    if (m_screen == nullptr || m_screen->getParent() == nullptr) m_state.SetNext(End);
  }

  void finish(bool apply) override {
    if (m_screen) m_screen->removeFromParent();
    if (!apply) return;
    if (PlayerSetting* setting = PlayerSetting::GetInstance()) {
      // The whole field is cleared first, so nothing of a longer old name is left behind the new
      // one.
      std::fill(std::begin(setting->mName), std::end(setting->mName), 0);
      std::copy(m_name.begin(), m_name.end(), setting->mName);
    }
  }

  std::string getName() const override { return Corvane::Ui::Utils::mesToUtf8(m_name.data()); }
  bool isDecided() const override { return getState() == WaitEnd; }
  bool isCancelled() const override { return getState() == Cancelled; }

private:
  int32_t m_select;
  std::array<unsigned char, PlayerSetting::kNameSize> m_name{};
};

}  // namespace

std::unique_ptr<NameInput> NameInput::create(Corvane::Menu::Manager* manager, int32_t select) {
  auto input = std::make_unique<NameInputImpl>(select);
  if (!input->init(manager)) return nullptr;
  return input;
}

}  // namespace CharacterSelect
}  // namespace Menu
}  // namespace Title
}  // namespace Corvane
