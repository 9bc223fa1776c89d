/*
 * Shows a description text with one action button whose caption and sound depend on its kind.
 * initializeCallback attaches the touch listener, sets the caption and starts the looping
 * highlight; a tap plays the sound and then runs the owner's callback. setEnable changes the look
 * and the animation only, while setTouchDisabled decides whether taps arrive.
 */
#include "Corvane/Menu/DescriptAndButton.h"

#include <array>
#include <utility>

#include "Corvane/Menu/Button/Utility.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Animation/AnimationManager.h"
#include "Tovix2dEx/Touch/EventListenerTouchOneByOne.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Sprite.h"

namespace Corvane {
namespace Menu {
namespace {

constexpr int kAllBits = ~0;
constexpr const char* kClip = "w_button";

struct Kind {
  const char* caption;
  Se::eID se;
};

// Indexed by eButton, so the order must follow that enum: Wear is 2 and finds the wear caption
// with the Equip sound. at() throws for a value outside the table.
constexpr std::array<Kind, 5> kKinds = {{
    {"btn_txt_matome_decision.png", Se::Decide},
    {"btn_txt_use.png", Se::Decide},
    {"btn_txt_wear.png", Se::Equip},
    {"btn_txt_remove.png", Se::Decide},
    {"btn_txt_choice.png", Se::Decide},
}};

class DescriptAndButtonImpl final : public DescriptAndButton {
public:
  DescriptAndButtonImpl(InitializationParameter parameter, eButton button)
      : m_parameter(std::move(parameter)), m_button(button) {}

  InitializationParameter initializationParameter() override { return m_parameter; }

  void initializeCallback() override {
    m_listener = tovix2d::RefPtr<Tovix2dEx::EventListenerTouchOneByOne>(Button::Utility::createAndAddEventListener(
        Tovix2dEx::child(*this, "node_btn"), [this](tovix2d::Node&) {
      // A sound set through setDecideSe takes the place of the kind's own. m_button is read at the
      // tap, so a later setButtonType changes the sound too.
      Se::playSe(m_se.value_or(kKinds.at(static_cast<std::size_t>(m_button)).se), false);
      if (m_callback) {
        // The copy keeps the running function alive if it replaces m_callback through setCallback.
        Callback callback = m_callback;
        callback();
      }
    }));
    setButtonType(m_button);
    tovix2d::Node& highlight = Tovix2dEx::child(*this, "node_btn_select");
    // Without an animation manager m_player stays null and the highlight does not animate;
    // setEnable checks for that.
    if (animationManager() != nullptr) {
      m_player = tovix2d::RefPtr<creator::AnimateClip>(
          animationManager()->playAnimationClip(&highlight, kClip, creator::AnimationClip::WrapMode::Loop));
    }
    setTouchDisabled(false);
  }

  void setDescription(const std::string& text) override { label().setString(text); }

  void setDescriptionMessage(uint8_t group, uint8_t section, uint16_t number) override {
    Utils::addGameMessage(&label(), group, section, number);
  }

  void setButtonType(eButton button) override {
    m_button = button;
    auto& caption = Tovix2dEx::child<tovix2d::Sprite>(*this, "spr_btn_txt");
    Ui::Utils::changeSprite(caption, kKinds.at(static_cast<std::size_t>(button)).caption);
  }

  void setEnable(bool enable) override {
    Utils::setGrayOutNode(Tovix2dEx::child(*this, "node_btn"), !enable);
    tovix2d::Node& highlight = Tovix2dEx::child(*this, "node_btn_select");
    highlight.setVisible(enable);
    m_enable = enable;
    if (m_player == nullptr) return;
    if (enable) {
      m_player->startAnimate();
    } else {
      // Stopping and going back to time 0 lets the next start run the clip from its beginning.
      m_player->stopAnimate();
      m_player->setElapsed(0.0f);
    }
  }

  void setButtonVisible(bool visible) override { Tovix2dEx::child(*this, "node_btn").setVisible(visible); }
  bool isEnable() const override { return m_enable; }
  void setCallback(Callback callback) override { m_callback = std::move(callback); }
  void setDecideSe(std::optional<Se::eID> se) override { m_se = se; }
  // The mask covers every bit, and m_listener is null until initializeCallback has run, so this
  // may not be called earlier.
  void setTouchDisabled(bool disabled) override { m_listener->setDisable(disabled, kAllBits); }

private:
  tovix2d::Label& label() { return Tovix2dEx::child<tovix2d::Label>(*this, "lab_description"); }

  InitializationParameter m_parameter;
  eButton m_button;
  // Held: a clean-up of the node may drop the listener first.
  tovix2d::RefPtr<Tovix2dEx::EventListenerTouchOneByOne> m_listener;
  tovix2d::RefPtr<creator::AnimateClip> m_player;
  Callback m_callback;
  std::optional<Se::eID> m_se;
  bool m_enable = true;
};

}  // namespace

tovix2d::RefPtr<DescriptAndButton> DescriptAndButton::create(eButton button) {
  return create(InitializationParameter("2D/scene/common/kz_win_description_btn.ccreator"), button);
}

// Another scene may be passed in, but it must offer the node names looked up here, such as
// node_btn, node_btn_select, spr_btn_txt and lab_description.
tovix2d::RefPtr<DescriptAndButton> DescriptAndButton::create(const InitializationParameter& parameter,
                                                               eButton button) {
  return Tovix2dEx::createNode<DescriptAndButtonImpl, DescriptAndButton>(parameter, button);
}

}  // namespace Menu
}  // namespace Corvane
