#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "Corvane/Menu/Button/Basic.h"
#include "Corvane/Menu/List/Item/Panel.h"

namespace Corvane {
namespace Menu {
namespace Choice {
namespace Item {

// The row of the encyclopedia lists: a title, an optional picture, a check box, and on the
// selected row a decision or a cancel button by the check state.
class LibraryTwoTap : public List::Item::Panel {
public:
  enum eNODE : int32_t {
    Title = 0,
    TitleRightOfIcon = 1,
    CheckMarkNode = 2,
    CheckBox = 3,
    CheckMark = 4,
    BtnDecision = 5,
    BtnCancel = 6,
    Icon01 = 7,
  };
  static constexpr int kNodeNum = 8;
  enum eBTN : int32_t { Decision = 0, Cancel = 1, Check = 2 };
  static constexpr int kBtnNum = 3;
  using TapCallback = Menu::Button::Basic::Callback;

  struct ButtonInfo {
    std::shared_ptr<Menu::Button::Basic> button;
    bool use = false;
    int32_t node = -1;
  };

  static std::shared_ptr<LibraryTwoTap> create();
  ~LibraryTwoTap() override;

  void setEnable(bool on, bool inputOnly) override;
  tovix2d::Node* getResource() override;
  void load() override;
  bool onInitSub() override;
  void onSetupSub() override;
  void onEnableSub(bool on) override;
  void onSelectSub(bool selected) override;

  void defaultTapCallBack(const Menu::Button::CallbackInfo& /*info*/) {}
  void setCallbackTap(TapCallback fn) { setCallbackTap(Decision, std::move(fn)); }
  void setCallbackTap(eBTN button, TapCallback fn);
  void setBtn(eBTN button, bool use) { m_buttons[static_cast<std::size_t>(button)].use = use; }
  bool isBtn(eBTN button) const { return m_buttons[static_cast<std::size_t>(button)].use; }
  void setBtnVisible(eBTN button, bool visible);
  void setVisible(eNODE node, bool on);
  using List::Item::Basic::setVisible;
  // An index past the nodes raises std::out_of_range.
  bool isVisible(eNODE node) const;
  void setTitle(const std::string& text);
  void setTitleLeft(const std::string& text) { setTitle(text); }
  // Anchor 1 the check box, 2 the picture: 8 units right of its right edge.
  void setTitle(const std::string& text, eNODE node, int anchor);
  void setTitleRightOfIcon(const std::string& text, int anchor) { setTitle(text, TitleRightOfIcon, anchor); }
  void setGeneralIcon(const std::string& file);
  void setTribeIcon(const std::string& file) { setGeneralIcon(file); }
  void setCheckBox();
  void updateButtonListItem(bool marked);
  void resetButtonStat();
  void adjustLabelPosition();
  // A button of 3 or more, or a node past the nodes, raises std::out_of_range.
  void changeButtonText(eBTN button, const std::string& frame);

  tovix2d::Node* getNode(eNODE node) const { return m_nodes.at(static_cast<std::size_t>(node)); }

protected:
  LibraryTwoTap() = default;

private:
  tovix2d::Node* buttonNode(const ButtonInfo& info) const {
    return info.node < 0 ? nullptr : m_nodes.at(static_cast<std::size_t>(info.node));
  }

  std::array<tovix2d::Node*, kNodeNum> m_nodes{};
  std::array<ButtonInfo, kBtnNum> m_buttons;
  float m_titleX = 0.0f;
};

}  // namespace Item
}  // namespace Choice
}  // namespace Menu
}  // namespace Corvane
