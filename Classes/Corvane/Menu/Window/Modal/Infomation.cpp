/*
 * Builds a confirmation box whose mode, fixed at creation, decides its buttons and its frame.
 * initializeCallback hides the buttons and frames, then shows and sets up those of the mode. An
 * owner attaches its tap callbacks after that, because the button holders do not exist earlier.
 * The back key has a callback of its own, which the owner switches on and off.
 */
#include "Corvane/Menu/Window/Modal/Infomation.h"

#include <array>
#include <memory>
#include <vector>

#include "Base/Exception.h"
#include "Corvane/System/BackKeyCallback.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace Corvane {
namespace Menu {
namespace Window {
namespace Modal {
namespace {

constexpr std::array<const char*, 3> kBtnNames = {"node_btn_yes", "node_btn_no", "node_btn_decision"};
// Index 0 goes with the yes and no pair, index 1 with the decide button alone.
constexpr std::array<const char*, 2> kFrameNames = {"node_win_button02", "node_win_button01"};

class InfomationImpl final : public Infomation {
public:
  // The mode has to arrive with the constructor because initializeCallback takes no arguments and
  // reads it to choose the buttons.
  explicit InfomationImpl(eMode mode) : m_mode(mode) {
    m_menuId = 0;
    m_closeTargetId = 0;
    m_backTargetId = 0;
    m_openEffect = 3;
    m_closeEffect = 3;
    m_keepLowerVisible = true;
    m_ownTouchBlock = true;
    m_isPreset = false;
    m_forceBackButton = false;
  }

  // The back-key entry goes first, which unregisters it.
  ~InfomationImpl() override { m_backKey.reset(); }

  InitializationParameter initializationParameter() override {
    return "2D/scene/common/kz_win_modal_infomation.ccreator";
  }

  void initializeCallback() override {
    for (const char* name : kBtnNames) Tovix2dEx::child(*this, name).setVisible(false);
    for (const char* name : kFrameNames) Tovix2dEx::child(*this, name).setVisible(false);
    // For Decide, node_btn_decision shows, its holder fills slot 2 and the frame is
    // node_win_button01; slots 0 and 1 stay null.
    const std::vector<eBtn> buttons = m_mode == YesNo ? std::vector<eBtn>{Yes, No} : std::vector<eBtn>{Decision};
    for (eBtn b : buttons) {
      tovix2d::Node& node = Tovix2dEx::child(*this, kBtnNames[static_cast<std::size_t>(b)]);
      m_nodes.push_back(&node);
      node.setVisible(true);
      auto& holder = m_buttons[static_cast<std::size_t>(b)];
      holder = Button::Basic::create();
      holder->setup(&node, b, [](const Button::CallbackInfo&) {});
    }
    Tovix2dEx::child(*this, kFrameNames[m_mode == YesNo ? 0 : 1]).setVisible(true);
  }

  void setText(const std::string& text) override { label("lab_text").setString(text); }
  void setIndex(const std::string& text) override { label("lab_index").setString(text); }

  // A button of the other mode has a null holder, so asking for it ends in the throw here.
  void setCallbackTap(eBtn button, const TapCallback& callback) override {
    VOP_REF_OF_THROW(m_buttons.at(static_cast<std::size_t>(button)).get()).setCallbackTap(callback);
  }

  void setBackKeyCallback(const std::function<void()>& callback) override {
    m_backKey->set(callback, 4);
    m_backKey->enable();
  }

  void removeBackKeyCallback() override { m_backKey->disable(); }

private:
  tovix2d::Label& label(const char* name) {
    return Tovix2dEx::child<tovix2d::Label>(VOP_REF_OF_THROW(getRootNode()), name);
  }

  std::array<std::shared_ptr<Button::Basic>, 3> m_buttons;
  std::vector<tovix2d::Node*> m_nodes;
  eMode m_mode;
  // Created with the object, so it is in place before an owner can set a callback.
  std::unique_ptr<System::BackKeyCallback> m_backKey = System::BackKeyCallback::create();
};

}  // namespace

tovix2d::RefPtr<Infomation> Infomation::create(eMode mode) {
  return Tovix2dEx::createNode<InfomationImpl, Infomation>(mode);
}

}  // namespace Modal
}  // namespace Window
}  // namespace Menu
}  // namespace Corvane
