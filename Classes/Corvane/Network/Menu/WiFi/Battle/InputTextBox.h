#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "Corvane/Menu/Base.h"
#include "Corvane/Menu/Input/SingleTextInput.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace WiFi {
namespace Battle {

// A one-line text entry over the menus: a name, a comment or an ID. The result action hears
// the entered text, or nothing when the player backs out; then the box goes back.
class InputTextBox : public Corvane::Menu::Base {
public:
  static constexpr const char* kSceneFile = "2D/scene/common/kz_menu_monster_name_input.ccreator";

  struct Config {
    int32_t maxLength = 0;  // characters
    std::string initialText;
    // Kept with the configuration; the box does not show it.
    std::string title;
    // The guide text shown with the input.
    std::string description;
    std::function<void(const std::optional<Corvane::Menu::Input::SingleTextInput::ResultInfo>&)> result;
  };

  // digits: a number pad; blankAccepted: a text of spaces counts as entered.
  static tovix2d::RefPtr<InputTextBox> create(const Config& config, bool digits, bool blankAccepted);
  // A text box (not digits) whose entered text goes to `entered`; backing out calls nothing.
  static tovix2d::RefPtr<InputTextBox> createForText(int32_t maxLength, const std::string& initial,
                                                     const std::string& title, const std::string& description,
                                                     bool blankAccepted, std::function<void(const std::string&)> entered);

  virtual Corvane::Menu::Input::SingleTextInput* textInput() const = 0;

protected:
  InputTextBox() = default;
};

}  // namespace Battle
}  // namespace WiFi
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
