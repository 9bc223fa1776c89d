#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "tovix2d/2d/Node.h"
#include "tovix2d/base/Color.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace Button {
class Basic;
}
}  // namespace Menu
namespace Battle {
namespace Menu {
namespace Rule {

// One row of choice buttons of the custom rule window: one chosen, the others greyed out.
class CustomButtonList {
public:
  struct ButtonInfo {
    tovix2d::RefPtr<tovix2d::Node> node;
    std::shared_ptr<Corvane::Menu::Button::Basic> button;
    // What "spr_btn" showed when the button was added.
    tovix2d::Color3B color;
  };
  using SelectCallback = std::function<void(int)>;

  CustomButtonList();
  ~CustomButtonList();
  // The buttons' taps hold the list: it stays where it was made.
  CustomButtonList(const CustomButtonList&) = delete;
  CustomButtonList& operator=(const CustomButtonList&) = delete;

  void setSelectCallback(SelectCallback f) { m_callback = std::move(f); }
  // A tap on the button selects it by its place in the list.
  void add(tovix2d::Node* node, bool available);
  // Nothing while the list is disabled or on a disabled button; the chosen one again without
  // force only plays the decide sound. An index outside the list raises std::out_of_range.
  void select(int index, bool force);
  // Enabling selects the chosen button again (and calls back); disabling greys every button.
  void setEnable(bool enable);
  bool isEnable() const { return m_enable; }
  int getSelectIndex() const { return m_selected; }
  size_t size() const { return m_buttons.size(); }
  const ButtonInfo& button(size_t index) const { return m_buttons.at(index); }

private:
  std::vector<ButtonInfo> m_buttons;
  int m_selected = -1;
  bool m_enable = true;
  SelectCallback m_callback;
};

}  // namespace Rule
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
