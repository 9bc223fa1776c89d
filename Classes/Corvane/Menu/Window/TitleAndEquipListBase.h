#pragma once

#include "Corvane/Field/Menu/Equip/PageControl.h"
#include "Corvane/Menu/Header.h"
#include "Corvane/Menu/Window/TitleAndListBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace Window {

// The equipment window: a header, the tabbed list of equipment, the status page control and
// the equipment button row.
class TitleAndEquipListBase : public TitleAndListBase {
public:
  static constexpr const char* kSceneFile = "2D/scene/equip/kz_win_weapon.ccreator";

  InitializationParameter initializationParameter() override { return kSceneFile; }
  void setup() override;

  Field::Menu::Equip::PageControl* getPageControl() const { return m_pages.get(); }

protected:
  TitleAndEquipListBase() = default;
  explicit TitleAndEquipListBase(unsigned int monsterUid) : TitleAndListBase(monsterUid) {}

private:
  tovix2d::RefPtr<Header> m_header;
  tovix2d::RefPtr<Field::Menu::Equip::PageControl> m_pages;
};

}  // namespace Window
}  // namespace Menu
}  // namespace Corvane
