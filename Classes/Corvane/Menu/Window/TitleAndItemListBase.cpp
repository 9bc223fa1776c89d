/*
 * Assembles the item window around the shared tabbed list: title, list, then the information pane
 * and value window, both hidden at first, and last finishSetup. The panes exist before finishSetup
 * because the subclass's setupCallback runs inside it. The key page and the dump button are not
 * part of setup; each appears only when its own setup method is called.
 */
#include "Corvane/Menu/Window/TitleAndItemListBase.h"

#include "Base/Exception.h"
#include "Tovix2dEx/Utility.h"
#include "Corvane/Ui/Utils.h"
#include "tovix2d/2d/Scene.h"
#include "Corvane/Menu/Se.h"
#include "tovix2d/2d/Sprite.h"

namespace Corvane {
namespace Menu {
namespace Window {

namespace {

using TwoColumnList::TabbedList;

void addAdjusted(tovix2d::Node& slot, tovix2d::Node& node) {
  slot.addChild(&node);
  if (dynamic_cast<tovix2d::Scene*>(&slot) == nullptr) Tovix2dEx::adjustPosition(node);
}

}  // namespace

TitleAndItemListBase::~TitleAndItemListBase() = default;

void TitleAndItemListBase::setup() {
  setupCloseButton(useCloseButton(), false);
  m_title = Title::Main::create();
  addAdjusted(Tovix2dEx::child(*this, "node_header"), VOP_REF_OF_THROW(m_title->getRootNode()));
  m_title->setTitleName(titleName());
  const TabbedList::Config config = makeList();
  creator::AnimationManager& animation = VOP_REF_OF_THROW(animationManager());
  m_information =
      Information::create(InitializationParameter(Tovix2dEx::child(*this, "prefab_win_information"), animation));
  m_information->setVisible(false);
  m_value = ValueWindow::create(InitializationParameter(Tovix2dEx::child(*this, "node_win_value"), animation));
  m_value->setVisible(false);
  finishSetup(config, Ui::Utils::message(4, 38, 31));
}

void TitleAndItemListBase::setupKeyPageNode() {
  tovix2d::Node& detail = Tovix2dEx::child(*this, "node_win_detail");
  m_keyPage = Field::Menu::Door::Detail::PageControl::create(detail, Field::Menu::Door::Detail::PageControl::Paged,
                                                            false, false, false);
  addAdjusted(detail, *m_keyPage);
  // Hides the whole slot and not just the page, so everything under it vanishes together;
  // setVisibleKeyPage switches this same node.
  detail.setVisible(false);
}

void TitleAndItemListBase::setVisibleKeyPage(bool on) { Tovix2dEx::child(*this, "node_win_detail").setVisible(on); }

void TitleAndItemListBase::setupDumpNode() {
  tovix2d::Sprite& trash =
      Ui::Utils::addSprite(Tovix2dEx::child(*this, "node_dump_button"), "btn_menu_trash_01.png", true, "spr_addsprite");
  m_dump = Button::Basic::create();
  // The callback captures this without holding a reference to the window, so the button must not
  // deliver taps after the window is gone.
  m_dump->setup(&trash, 0, [this](const Button::CallbackInfo& info) {
    Se::playDecide();
    dumpTapCallback(info);
  });
  m_dump->setCallbackReject([](const Button::CallbackInfo&) { Se::playNG(); });
  // Rejecting is the starting state, so a tap reaches the second callback and not dumpTapCallback
  // until setEnableDumpActive(true) is called.
  m_dump->setEnableReject(true);
}

// The flag is inverted, since the button knows only whether to reject. A call made before
// setupDumpNode has no effect and is not remembered, so activate the button afterwards.
void TitleAndItemListBase::setEnableDumpActive(bool active) {
  if (m_dump) m_dump->setEnableReject(!active);
}

tovix2d::Node& TitleAndItemListBase::getDumpRootNode() { return Tovix2dEx::child(*this, "node_dump_root"); }

}  // namespace Window
}  // namespace Menu
}  // namespace Corvane
