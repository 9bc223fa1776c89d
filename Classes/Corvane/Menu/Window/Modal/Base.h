#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Corvane/Menu/Base.h"
#include "Corvane/Menu/Button/Basic.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace Window {
namespace Modal {

// The small modal windows over a screen. One scene holds five alternative bodies side by side;
// a concrete modal picks one as its top node and hides the others. It is an ordinary menu that
// its owner pushes onto the screen's manager.
class Base : public Menu::Base {
public:
  enum eNode : int32_t { NodeModalStd = 0, WinModalHelp = 1, NodeButtonSet = 2, NodeHelpS = 3, WinModalIndex = 4 };
  static constexpr int kNodeNum = 5;
  // Only subclasses give the mode a meaning.
  using eMode = int32_t;

  static tovix2d::RefPtr<Base> create();

  InitializationParameter initializationParameter() override { return "2D/scene/common/kz_win_modal.ccreator"; }
  bool isCalcRootPosition() const override { return false; }
  void initializeCallback() override;
  // Only the top node: the modal node, its fade layer and the other bodies stay as they are.
  void setVisible(bool visible) override;

  virtual void setMode(eMode mode) { m_mode = mode; }

  // All five bodies must be in the scene.
  void initNode(eNode node);
  void setOnlyVisibleNode(eNode node);
  void setTopNode(tovix2d::Node* node) { m_topNode = node; }
  void setTopNode(const std::string& name);
  tovix2d::Node* getTopNode() const { return m_topNode; }
  tovix2d::Node* getRootNode() { return this; }
  eMode getMode() const { return m_mode; }
  // The label of that name under the top node; a missing one is a run-time error.
  void setMessage(const std::string& labelName, const std::string& text);

protected:
  Base() = default;

private:
  std::array<tovix2d::Node*, kNodeNum> m_nodes{};
  tovix2d::Node* m_topNode = nullptr;
  eMode m_mode = -1;
};

// A body with up to five touch buttons that records the first one tapped.
class ButtonBase : public Base {
public:
  enum eBtn : int32_t { BtnYes = 0, BtnNo = 1, BtnDecision = 2, BtnClose = 3, BtnModalClose = 4, BtnNone = -1 };
  static constexpr int kBtnNum = 5;
  using TapCallback = std::function<void(const Button::CallbackInfo&)>;

  static tovix2d::RefPtr<ButtonBase> create();
  ~ButtonBase() override;

  // Resets the button status as well.
  void setMode(eMode mode) override;
  // The first tap after a reset wins; -1 always resets.
  virtual void setBtnStatus(eBtn button);

  void initBtnNode(const std::vector<eBtn>& buttons);
  void defaultCallback(const Button::CallbackInfo& info);
  eBtn getBtnStatus() const { return m_btnStatus; }
  // The button must have been set up by initBtnNode.
  void setCallbackTap(eBtn button, const TapCallback& callback);
  const std::vector<tovix2d::Node*>& getButtonNodes() const { return m_buttonNodes; }
  // Null before initBtnNode set it up.
  Button::Basic* getButton(eBtn button) const { return m_buttons.at(static_cast<std::size_t>(button)).get(); }

protected:
  ButtonBase() = default;

private:
  std::array<std::shared_ptr<Button::Basic>, kBtnNum> m_buttons;
  std::vector<tovix2d::Node*> m_buttonNodes;
  eBtn m_btnStatus = BtnNone;
};

}  // namespace Modal
}  // namespace Window
}  // namespace Menu
}  // namespace Corvane
