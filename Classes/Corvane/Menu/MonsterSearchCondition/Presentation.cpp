/*
 * Gives the filter windows their shared header, list placement, opening settings and family names
 * and icons.
 */
#include "Corvane/Menu/MonsterSearchCondition/Presentation.h"

#include "Corvane/Menu/Utils.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Scene.h"

namespace Corvane {
namespace Menu {
namespace MonsterSearchCondition {

tovix2d::RefPtr<Header> makeHeader(Tovix2dEx::CreatorHelper& node, const std::string& title) {
  tovix2d::RefPtr<Header> header = Header::create();
  Tovix2dEx::child(node, "prefab_header").addChild(header.get());
  header->setTitleName(title);
  return header;
}

void addAdjusted(tovix2d::Node& slot, tovix2d::Node& node) {
  slot.addChild(&node);
  // The position is adjusted only after the node has been attached to its slot.
  if (dynamic_cast<tovix2d::Scene*>(&slot) == nullptr) Tovix2dEx::adjustPosition(node);
}

void setFilterPresentation(Base& menu) {
  menu.m_openEffect = 3;
  menu.m_closeEffect = 3;
  menu.m_forceBackButton = true;
  menu.m_keepLowerVisible = true;
  menu.m_ownTouchBlock = true;
}

std::string familyName(int index) { return Ui::Utils::message(2, 4, static_cast<unsigned short>(index)); }
// The icon lookup counts families from 1 while the name lookup counts from 0, so entry 0 uses text
// 0 and icon 1.
std::string familyIcon(int index) { return Utils::getMNSTypeIconPathByTribe(index + 1); }

}  // namespace MonsterSearchCondition
}  // namespace Menu
}  // namespace Corvane
