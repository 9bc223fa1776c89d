/*
 * Keeps one row of buttons with a single choice. Taps and outside calls both go through select,
 * which greys the other buttons, stores the index and then calls back; setEnable uses it too, to
 * restore the choice.
 */
#include "Corvane/Battle/Menu/Rule/CustomButtonList.h"

#include <stdexcept>

#include "Corvane/Menu/Button/Basic.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Utils.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Battle {
namespace Menu {
namespace Rule {

CustomButtonList::CustomButtonList() = default;
CustomButtonList::~CustomButtonList() = default;

void CustomButtonList::add(tovix2d::Node* node, bool available) {
  if (node == nullptr) return;
  ButtonInfo info;
  info.node = node;
  if (const tovix2d::Node* sprite = Tovix2dEx::findChild(*node, "spr_btn")) info.color = sprite->getColor();
  // Taken before push_back, so it equals the button's place in the list: the first button gets 0.
  const int index = static_cast<int>(m_buttons.size());
  info.button = Corvane::Menu::Button::Basic::create();
  info.button->setup(node, index, [this, index](const Corvane::Menu::Button::CallbackInfo&) {
    select(index, false);
    Corvane::Menu::Se::playDecide();
  });
  info.button->setEnable(available);
  m_buttons.push_back(std::move(info));
}

void CustomButtonList::select(int index, bool force) {
  if (!m_enable) return;
  // The disabled check above comes first, so a wrong index raises only while the list is enabled.
  if (index < 0 || static_cast<size_t>(index) >= m_buttons.size()) {
    throw std::out_of_range("CustomButtonList::select: index outside the list");
  }
  const ButtonInfo& chosen = m_buttons[static_cast<size_t>(index)];
  if (chosen.button->getBehavior() == Corvane::Menu::Button::Disable) return;
  if (index == m_selected && !force) {
    Corvane::Menu::Se::playDecide();
    return;
  }
  for (size_t i = 0; i < m_buttons.size(); ++i) {
    Corvane::Menu::Utils::setGrayOutNode(*m_buttons[i].node, static_cast<int>(i) != index);
  }
  // Runs after the grey-out loop, so the colour stored in add has the last word on the chosen
  // sprite.
  if (tovix2d::Node* sprite = Tovix2dEx::findChild(*chosen.node, "spr_btn")) sprite->setColor(chosen.color);
  // Stored before the callback, which can therefore already read the new choice from
  // getSelectIndex.
  m_selected = index;
  if (m_callback) m_callback(index);
}

void CustomButtonList::setEnable(bool enable) {
  // Set before the select below, which would return at once if the list still counted as disabled.
  m_enable = enable;
  for (ButtonInfo& b : m_buttons) {
    b.button->setEnable(enable);
    if (!enable) Corvane::Menu::Utils::setGrayOutNode(*b.node, true);
  }
  if (enable && m_selected >= 0) select(m_selected, true);
}

}  // namespace Rule
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
