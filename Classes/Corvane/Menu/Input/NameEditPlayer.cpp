/*
 * Wraps a SingleTextInput in a menu that names the player character. The constructor stores the
 * config first, because initializeCallback already needs the character to choose the default name.
 * That method attaches the input, and start opens the keyboard. Whatever the input reports goes
 * unchanged to the owner's callback, and then the menu closes itself.
 */
#include "Corvane/Menu/Input/NameEditPlayer.h"

#include <string>
#include <vector>

#include "Corvane/Ui/Utils.h"
#include "Script/MsgData.h"
#include "Script/MsgMacro.h"
#include "Script/MsgText.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Menu {
namespace Input {

namespace {

constexpr int32_t kMaxLength = 8;
const char* const kHiddenNodes[] = {"spr_window01", "node_page_view", "node_edit_box", "node_btn_pager_l",
                                    "node_btn_pager_r"};

class NameEditPlayerNode final : public NameEditPlayer {
public:
  explicit NameEditPlayerNode(const Config& config) : NameEditPlayer(config) {}
};

}  // namespace

struct NameEditPlayer::Impl {
  tovix2d::RefPtr<SingleTextInput> textInput;
  std::function<void(const std::optional<SingleTextInput::ResultInfo>&)> finish;
  int32_t character = 0;
};

NameEditPlayer::NameEditPlayer(const Config& config) : m_impl(std::make_unique<Impl>()) {
  m_impl->finish = config.finish;
  m_impl->character = config.character;
  m_openEffect = 0;
  m_closeEffect = 0;
  m_keepLowerVisible = false;
  m_ownTouchBlock = true;
}

NameEditPlayer::~NameEditPlayer() = default;

tovix2d::RefPtr<NameEditPlayer> NameEditPlayer::create(const Config& config) {
  return Tovix2dEx::createNode<NameEditPlayerNode, NameEditPlayer>(config);
}

SingleTextInput* NameEditPlayer::getTextInput() const { return m_impl->textInput.get(); }

void NameEditPlayer::initializeCallback() {
  Impl& d = *m_impl;
  SingleTextInput::Config config;
  config.maxLength = kMaxLength;
  config.allowBlank = false;
  // With the back key off, only the on-screen buttons can end the input.
  config.useBackKey = false;
  d.textInput = SingleTextInput::create(config);
  if (tovix2d::Node* place = findChild("node_win_name_input")) {
    std::vector<unsigned char> macro(4096, 0);
    MsgCpyCut(macro.data(), static_cast<unsigned>(macro.size()), GetMessageStartPoint(4, 50, 1));
    // Macro text 0 has to be in place before the caption is fetched on the next line.
    SetMcrMesBuf(macro.data(), static_cast<int>(MsgLen(macro.data())), 0);
    const std::string caption = Ui::Utils::message(4, 50, 0);
    // Character 0 takes message 11; 1, 2 or a negative value all take message 12.
    const std::string defaultName = Ui::Utils::message(4, 11, d.character == 0 ? 11 : 12);
    d.textInput->setup(place, caption, defaultName,
                       [this](const std::optional<SingleTextInput::ResultInfo>& result) {
                         // An empty result, from return or an empty text, is passed on too. The
                         // callback must leave this menu alive, since closing follows it.
                         if (m_impl->finish) m_impl->finish(result);
                         setCloseProc();
                       });
    d.textInput->setDecideSoundOpenWindow();
    d.textInput->setCancelable(true);
  }
  // None of these names is one SingleTextInput looks up, so hiding them after setup leaves the
  // input's own controls alone.
  for (const char* name : kHiddenNodes) {
    if (tovix2d::Node* node = findChild(name)) node->setVisible(false);
  }
}

void NameEditPlayer::start() {
  if (m_impl->textInput) m_impl->textInput->openKeyboard();
}

}  // namespace Input
}  // namespace Menu
}  // namespace Corvane
