/*
 * Hangs a help text, one button and a black touch layer on nodes supplied by the owner and
 * switches them on and off together. The nodes are held by reference, so they must outlive this
 * object.
 */
#include "Corvane/Coupling/Menu/Coupling/Search/WaitWindow.h"

#include <utility>

#include "Corvane/Menu/Utils.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace Coupling {
namespace Search {

WaitWindow::WaitWindow(tovix2d::Node& modals, tovix2d::Node& black, std::function<void()> cancel)
    : m_modals(modals), m_black(black) {
  using Corvane::Menu::Modal::ButtonSet;
  m_help = Corvane::Menu::Modal::Help::create();
  m_help->setVisibleChara(false);
  m_help->setText(Ui::Utils::message(4, 13, 192));
  Tovix2dEx::child(modals, "prefab_modal_help").addChild(m_help.get());
  m_buttons = ButtonSet::create();
  m_buttons->setButtons({ButtonSet::Ok});
  m_buttons->setButtonCallback(ButtonSet::Ok, [cancel = std::move(cancel)](tovix2d::Node&) {
    // An empty function is allowed; the button then does nothing.
    if (cancel) cancel();
  });
  Tovix2dEx::child(modals, "prefab_modal_button_set").addChild(m_buttons.get());
  m_layer = Corvane::Menu::Utils::createInvalidateTouchLayerBlack();
  black.addChild(m_layer.get(), -1);
  show(false);
}

void WaitWindow::show(bool on) {
  m_help->setVisible(on);
  m_buttons->setVisible(on);
  m_buttons->setEnable(on);
  m_layer->setVisible(on);
  m_modals.setVisible(on);
  m_black.setVisible(on);
}

// Reads the black node itself, so anything else that hides that node also changes the answer.
bool WaitWindow::isShown() const { return m_black.isVisible(); }

}  // namespace Search
}  // namespace Coupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
