/*
 * Declares a list row whose nodes and buttons sit in two fixed arrays addressed by enum, so the
 * enum values, the array sizes and the tables in the source file have to change together. Setup
 * fills both arrays; after that, callers pick buttons with setBtn, give them callbacks, and leave
 * showing them to selection.
 */
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Corvane/Menu/Button/Basic.h"
#include "Corvane/Menu/List/Item/Panel.h"
#include "tovix2d/base/Color.h"

namespace Corvane {
namespace Menu {
namespace Choice {
namespace Item {

// The select-then-decide row: the first tap selects it and fades in a strip of buttons; a tap
// on the selected row, or on one of its buttons, decides it.
class TwoTap : public List::Item::Panel {
public:
  // Values are indexes into m_nodes. Several titles share a label: 0 with 4, and 2 with 3.
  enum eNODE : int32_t {
    TitleRight = 0,
    TitleCenter = 1,
    TitleLeft = 2,
    TitleRightOfIcon = 3,
    TitleLeftOfBtn = 4,
    CheckMarkNode = 5,
    CheckBox = 6,
    CheckMark = 7,
    BtnDecision = 8,
    BtnDetails = 9,
    BtnCancel = 10,
    BtnAllocate = 11,
    BtnKeep = 12,
    BtnCancel02 = 13,
    IconKeep = 14,
    Icon01 = 15,
    IconMale = 16,
    IconFemale = 17,
    IconNew = 18,
    New = 19,
    Star = 20,
  };
  // One more than the highest eNODE value, Star at 20; getNode throws std::out_of_range from 21
  // on.
  static constexpr int kNodeNum = 21;
  enum eBTN : int32_t { Decision = 0, Details = 1, Cancel = 2, Allocate = 3, Keep = 4, Cancel02 = 5, Check = 6 };
  static constexpr int kBtnNum = 7;
  using TapCallback = Menu::Button::Basic::Callback;

  // The button stays null and node stays -1 until onSetupSub; buttonNode turns a negative node
  // into null. The use flag says whether the row offers the button, not whether it is visible now.
  struct ButtonInfo {
    std::shared_ptr<Menu::Button::Basic> button;
    bool use = false;
    int32_t node = -1;
  };

  static std::shared_ptr<TwoTap> create();
  ~TwoTap() override;

  void setEnable(bool on, bool inputOnly) override;
  void setPause(bool paused) override;
  tovix2d::Node* getResource() override;
  void load() override;
  bool onInitSub() override;
  void onSetupSub() override;
  void onEnableSub(bool on) override { setAllBtnEnable(on); }
  void onSelectSub(bool on) override;

  void setTitleCenter(const std::string& text) { setTitleText(TitleCenter, text); }
  void setTitleLeft(const std::string& text) { setTitleText(TitleLeft, text); }
  void setTitleRight(const std::string& text) { setTitleText(TitleRight, text); }
  // Kind 1 male icon, 2 female icon, 3 check box: 8 units right of it, the first time it shows.
  void setTitle(const std::string& text, eNODE node, int kind);
  void setTitleRightOfIcon(const std::string& text, int kind) { setTitle(text, TitleRightOfIcon, kind); }
  void setTitleLeftOfBtn(const std::string& text);

  void setVisible(eNODE node, bool on);
  using List::Item::Basic::setVisible;
  bool isVisible(eNODE node) const;
  void setColorGray(eNODE node, bool gray);
  void setLabelColor(eNODE node, const tovix2d::Color4B& color);
  void setGeneralIcon(const std::string& file);
  void setCheckBox();

  // Sets the flag alone. The button's node changes at the next selection or through setBtnVisible.
  void setBtn(eBTN button, bool use) { m_buttons.at(static_cast<std::size_t>(button)).use = use; }
  bool isBtn(eBTN button) const { return m_buttons.at(static_cast<std::size_t>(button)).use; }
  void setBtnVisible(eBTN button, bool visible);
  void setCallbackTap(eBTN button, TapCallback fn);
  void setAllBtnVisible(bool visible);
  void setAllBtnEnable(bool enable);
  void setAllBtnEnableInput(bool enable);
  // A button above 6 raises std::out_of_range.
  void changeButtonText(eBTN button, const std::string& file);
  void updateButtonAndCheckBoxLinked(bool isCheck, eBTN offButton, eBTN onButton);
  void defaultTapCallBack(const Menu::Button::CallbackInfo& /*info*/) {}
  void setCheckBoxCallbackTapIsContains(std::function<void(TwoTap*)> fn);

  tovix2d::Node* getNode(eNODE node) const { return m_nodes.at(static_cast<std::size_t>(node)); }
  const ButtonInfo& getButtonInfo(eBTN button) const { return m_buttons.at(static_cast<std::size_t>(button)); }

protected:
  TwoTap() = default;

private:
  void setTitleText(eNODE node, const std::string& text);
  tovix2d::Node* buttonNode(const ButtonInfo& info) const;

  // Pointers to children of the row's root node, not owned here; null where the layout has no such
  // child.
  std::array<tovix2d::Node*, kNodeNum> m_nodes{};
  std::array<ButtonInfo, kBtnNum> m_buttons;
  // Not owned; it also records that the new icon has already been created.
  tovix2d::Node* m_newIcon = nullptr;
  // Called with this row when a tap falls inside the check box while the Check button is not in
  // use.
  std::function<void(TwoTap*)> m_checkBoxCallback;
};

}  // namespace Item
}  // namespace Choice
}  // namespace Menu
}  // namespace Corvane
