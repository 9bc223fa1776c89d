/*
 * Fills the equipment scene in a fixed order: header, list, status pages, then finishSetup. The
 * pages come before finishSetup because that calls the subclass's setupCallback, which may already
 * use getPageControl.
 */
#include "Corvane/Menu/Window/TitleAndEquipListBase.h"

#include "Base/Exception.h"
#include "Tovix2dEx/Utility.h"
#include "Corvane/Ui/Utils.h"
#include "tovix2d/2d/Scene.h"

namespace Corvane {
namespace Menu {
namespace Window {

namespace {

using TwoColumnList::TabbedList;

constexpr float kStatusHeight = 450.0f;

void addAdjusted(tovix2d::Node& slot, tovix2d::Node& node) {
  slot.addChild(&node);
  if (dynamic_cast<tovix2d::Scene*>(&slot) == nullptr) Tovix2dEx::adjustPosition(node);
}

}  // namespace

void TitleAndEquipListBase::setup() {
  setupCloseButton(useCloseButton(), false);
  tovix2d::Node& root = Tovix2dEx::child(*this, "node_root");
  m_header = Header::create(InitializationParameter(Tovix2dEx::child(root, "node_root"),
                                                    VOP_REF_OF_THROW(animationManager())));
  m_header->setTitleName(titleName());
  const TabbedList::Config config = makeList();
  tovix2d::Node& status = Tovix2dEx::child(root, "node_win_status");
  // Resized before the page control is created from this node, so create is handed a node of the
  // final height; the scene's width is kept.
  status.setContentSize(tovix2d::Size(status.getContentSize().width, kStatusHeight));
  m_pages = Field::Menu::Equip::PageControl::create(status);
  addAdjusted(status, *m_pages);
  // Starts hidden, and nothing in this class shows it: that is left to whoever uses
  // getPageControl.
  m_pages->setVisible(false);
  finishSetup(config, Ui::Utils::message(4, 40, 57));
}

}  // namespace Window
}  // namespace Menu
}  // namespace Corvane
