#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Corvane/Menu/Choice/Item/Basic.h"
#include "Mobile/MathType.h"

struct CUSTOMMONSTER_PARAM;

namespace Corvane {
namespace Common {
namespace Menu {
namespace CharacterMake {
namespace Create {
namespace Parts {

// A row of the parts list on the one-tap row's template: the slot name, its part's name and a
// colour swatch (or the none mark of an empty slot); or a text row.
class ListTap : public ::Corvane::Menu::Choice::Item::Basic {
public:
  enum eType : int32_t { eType_Parts = 0, eType_Text = 1 };

  static std::shared_ptr<ListTap> create();

  void onSetupSub() override;

  void setType(eType type);
  void setPartsName(unsigned kind, unsigned slot);
  void setPartsNumber(const CUSTOMMONSTER_PARAM* record, unsigned slot);
  void setPartsColor(Vop::Mobile::FloatColor color);
  void setColorGrayout();
  void setNoneIcon(bool none);
  void setText(const std::string& text);

  tovix2d::Label* getPartsLabel() const { return m_parts; }
  tovix2d::Label* getNumberLabel() const { return m_number; }
  tovix2d::Node* getColorNode() const { return m_color; }
  tovix2d::Node* getNoneSprite() const { return m_none; }

  // Message numbers of a slot's name and of the part at a display slot (-1 outside the tables).
  static int slotNameNumber(int kind, int slot);
  static int partNameNumber(int kind, int slot, int displaySlot);

protected:
  ListTap() = default;

private:
  tovix2d::Node* m_charamake = nullptr;
  tovix2d::Label* m_parts = nullptr;
  tovix2d::Label* m_number = nullptr;
  tovix2d::Node* m_color = nullptr;
  tovix2d::Node* m_none = nullptr;
};

}  // namespace Parts
}  // namespace Create
}  // namespace CharacterMake
}  // namespace Menu
}  // namespace Common
}  // namespace Corvane
