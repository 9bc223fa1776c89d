#pragma once

#include <memory>

#include "Corvane/Menu/List/Item/Panel.h"
#include "GameData/KeyRecords.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Sprite.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Door {

// One row of a key list: the key's icon, name, level (custom and network keys) and the mark
// of a cleared world.
class KeyPanel : public Corvane::Menu::List::Item::Panel {
public:
  // Empty when the row cannot be made.
  static std::shared_ptr<KeyPanel> create();
  ~KeyPanel() override;

  tovix2d::Node* getResource() override;
  // Makes the shared row template afresh from "2D/scene/common/kz_list_1tap.ccreator".
  void load() override;
  void onSetupSub() override;

  void setupKeyInfo(const KEY_INFO* info);

protected:
  KeyPanel() = default;

private:
  tovix2d::Sprite* m_icon = nullptr;
  tovix2d::Label* m_name = nullptr;
  tovix2d::Label* m_level = nullptr;
  tovix2d::Label* m_value = nullptr;
  tovix2d::Label* m_star = nullptr;
};

}  // namespace Door
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
