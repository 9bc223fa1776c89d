#pragma once

#include "Corvane/Menu/WindowBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace List {
class RadioButton;
}
}  // namespace Menu
namespace Field {
namespace Menu {
namespace Item {

// The window in which a monster with every skill slot in use forgets one skill set for the one
// a skill book teaches. Deciding a row replaces that set at once and uses the book.
class SkillForgetWindow : public Corvane::Menu::WindowBase {
public:
  static constexpr const char* kSceneFile = "2D/scene/item/kz_menu_skill_forget.ccreator";

  static tovix2d::RefPtr<SkillForgetWindow> create(int item, unsigned int uid);

  virtual Corvane::Menu::List::RadioButton* getSkillList() const = 0;

protected:
  SkillForgetWindow() = default;
};

}  // namespace Item
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
