/*
 * Wraps a SingleTextInput in a window and hands its outcome to the caller one time. The create
 * functions turn a configuration into a node; initialization then builds the input, puts it into
 * the scene and connects its finish callback. start opens the keyboard, update drives the input,
 * and the finish callback reports the result before it sends the window back.
 */
#include "Corvane/Network/Menu/WiFi/Battle/InputTextBox.h"

#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace WiFi {
namespace Battle {

namespace {

using Corvane::Menu::Input::SingleTextInput;

// The edit box's number pad.
constexpr int32_t kDigitMode = 3;
// The input advances by this fixed step on each update call, not by measured time.
constexpr float kFrameTime = 1.0f / 30.0f;

class InputTextBoxImpl final : public InputTextBox {
public:
  InputTextBoxImpl(Config config, bool digits, bool blankAccepted)
      : m_config(std::move(config)), m_digits(digits), m_blankAccepted(blankAccepted) {
    m_menuId = 3;
    m_closeTargetId = 1;
    m_openEffect = 1;
    m_closeEffect = 1;
    m_keepLowerVisible = true;
    m_forceBackButton = true;
  }

  InitializationParameter initializationParameter() override { return kSceneFile; }
  SingleTextInput* textInput() const override { return m_input.get(); }

  void initializeCallback() override {
    Base::initializeCallback();
    SingleTextInput::Config config;
    config.maxLength = m_config.maxLength;
    config.useInputMode = m_digits;
    config.inputMode = m_digits ? kDigitMode : 0;
    config.allowBlank = m_blankAccepted;
    config.useBackKey = false;
    m_input = SingleTextInput::create(config);
    // Without this node the input is created but not set up, so no result would reach onFinish.
    if (tovix2d::Node* place = findChild("node_win_name_input")) {
      m_input->setup(place, m_config.description, m_config.initialText,
                     [this](const std::optional<SingleTextInput::ResultInfo>& result) { onFinish(result); });
      m_input->setCancelable(true);
    }
    for (const char* name : {"spr_window01", "node_page_view", "node_edit_box", "node_btn_pager_l", "node_btn_pager_r"}) {
      if (tovix2d::Node* node = findChild(name)) node->setVisible(false);
    }
  }

  void start() override {
    if (m_input) m_input->openKeyboard();
  }

  int32_t update() override {
    if (m_input) m_input->update(kFrameTime);
    return Base::update();
  }

private:
  // The flag is set before the caller's action runs, so a second report, even one raised from
  // inside that action, is ignored. A cancel passes through as an empty optional, and the window
  // goes back in both cases.
  void onFinish(const std::optional<SingleTextInput::ResultInfo>& result) {
    if (m_finished) return;
    m_finished = true;
    if (m_config.result) m_config.result(result);
    setBackProc();
  }

  Config m_config;
  bool m_digits = false;
  bool m_blankAccepted = false;
  tovix2d::RefPtr<SingleTextInput> m_input;
  bool m_finished = false;
};

}  // namespace

tovix2d::RefPtr<InputTextBox> InputTextBox::create(const Config& config, bool digits, bool blankAccepted) {
  return Tovix2dEx::createNode<InputTextBoxImpl, InputTextBox>(config, digits, blankAccepted);
}

tovix2d::RefPtr<InputTextBox> InputTextBox::createForText(int32_t maxLength, const std::string& initial,
                                                          const std::string& title, const std::string& description,
                                                          bool blankAccepted,
                                                          std::function<void(const std::string&)> entered) {
  Config config;
  config.maxLength = maxLength;
  config.initialText = initial;
  config.title = title;
  config.description = description;
  // A cancel arrives as an empty optional and stops here. An entered text is passed on even when
  // it is an empty string.
  config.result = [entered = std::move(entered)](const std::optional<SingleTextInput::ResultInfo>& result) {
    if (result && entered) entered(result->text);
  };
  return create(config, false, blankAccepted);
}

}  // namespace Battle
}  // namespace WiFi
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
