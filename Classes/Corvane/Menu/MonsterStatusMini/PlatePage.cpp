/*
 * Holds what the pages with a plate share: creating the plate, giving it a monster, and opening
 * the full status when it is tapped. A tap asks the getter for a manager at that moment and pushes
 * the status window onto it. The two free functions fill the name and family icon of any page
 * whose scene has those nodes.
 */
#include "Corvane/Menu/MonsterStatusMini/PlatePage.h"

#include <algorithm>
#include <iterator>

#include "Base/Exception.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Menu/Window/TitleAndMonsterStatus.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Scene.h"
#include "tovix2d/2d/Sprite.h"

namespace Corvane {
namespace Menu {
namespace MonsterStatusMini {

// Derived pages call this from initializeCallback; the other plate methods dereference m_plate
// without a check.
void PlatePage::createPlate() {
  // The plate starts without a monster until showOnPlate gives it one.
  m_plate = MonsterPlate::create(MonsterPlateInfo(nullptr, nullptr));
  m_plate->setVisibleSizeIcon(true);
  m_plate->setVisibleGenderIcon(true);
  m_plate->setButtonMode(true);
  m_plate->setButtonCallback([this](MonsterPlate&) { openStatus(); });
  tovix2d::Node& place = Tovix2dEx::child(nodeTree(), "node_monster_plate");
  place.addChild(m_plate.get());
  if (dynamic_cast<tovix2d::Scene*>(&place) == nullptr) Tovix2dEx::adjustPosition(*m_plate);
}

void PlatePage::showOnPlate(const MONSTER_INFO& info) {
  // Copy first, then point the plate at the copy. A tap much later still reads m_monster through
  // the plate.
  m_monster = info;
  m_plate->resetMonsterPlateInfo(MonsterPlateInfo(m_monster, nullptr));
}

void PlatePage::openStatus() {
  if (!m_getter) return;
  Manager* manager = m_getter();
  if (manager == nullptr) return;
  const MONSTER_INFO* info = m_plate->monsterPlateInfo().field;
  // Reached when the plate is tapped before showOnPlate has run.
  if (info == nullptr) ::Vop::Detail::throwCondition("info.field", {}, m_source, __LINE__, "tapCallback");
  // The menu on top is disabled before the status covers it; hasMenu guards the count - 1 index.
  if (manager->hasMenu()) manager->getMenu(manager->getMenuCount() - 1)->enable(false);
  tovix2d::RefPtr<Window::TitleAndMonsterStatus> status =
      Window::TitleAndMonsterStatus::create(Menu::TitleAndMonsterStatus::Field);
  status->setMonster(*info, boost::none);
  manager->push(status);
}

void showName(tovix2d::Node& tree, const MONSTER_INFO& info) {
  // A stored name is not trusted to end within its bytes.
  unsigned char text[sizeof(info.name) + 2] = {};
  std::copy(std::begin(info.name), std::end(info.name), text);
  // The two extra bytes close the text even when the name fills its whole field, so mesToUtf8
  // stops inside the buffer.
  text[sizeof(info.name)] = 0xE3;
  text[sizeof(info.name) + 1] = 0x1B;
  std::string name = Ui::Utils::mesToUtf8(text);
  if (name.empty()) name = Ui::Utils::getMonsterName(info.kind);
  Tovix2dEx::child<tovix2d::Label>(tree, "lab_name").setString(name);
}

void showFamilyIcon(tovix2d::Node& tree, const MONSTER_INFO& info) {
  auto& icon = Tovix2dEx::child<tovix2d::Sprite>(tree, "spr_icon_family");
  Ui::Utils::changeSprite(icon, Utils::getMNSTypeIconPath(info.kind));
  // Name and icon are centred as a pair, so showName must have set the label first.
  Utils::centeringNameAndIcon(Tovix2dEx::child(tree, "lab_name"), icon, false);
}

}  // namespace MonsterStatusMini
}  // namespace Menu
}  // namespace Corvane
