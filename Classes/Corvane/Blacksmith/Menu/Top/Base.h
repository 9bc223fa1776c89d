#pragma once

#include <string>

#include "Corvane/Menu/ChoiceTop.h"

namespace Corvane {
namespace Blacksmith {
namespace Menu {
namespace Top {

// The blacksmith's choice window: a header and a list of choices, greyed while the player owns
// no equipment at all.
class Base : public Corvane::Menu::ChoiceTop {
public:
  virtual bool canSelectIcon() const { return true; }

  InitializationParameter initializationParameter() override {
    return "2D/scene/blacksmith/kz_menu_blacksmith_top.ccreator";
  }

  // A plain box with the decision button; nothing follows its closing.
  void noticeWindow(const std::string& text);

  static std::string getTextTitleName();
  static std::string getTextForge();
  static std::string getTextEquip();
  static std::string getTextNoEquip();

protected:
  Base() : ChoiceTop(true) {}
  ~Base() override;
};

}  // namespace Top
}  // namespace Menu
}  // namespace Blacksmith
}  // namespace Corvane
