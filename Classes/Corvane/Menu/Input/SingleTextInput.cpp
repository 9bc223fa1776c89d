/*
 * Runs a name window: an edit box plus either one centre button that decides, or a decide and
 * return pair when cancelling is allowed. Creation makes the box, the buttons and the back key;
 * setup must follow to attach them to a parent and store the finish callback. Edit box reports
 * switch the buttons off while typing and on again afterwards. All endings pause the buttons,
 * disable the back key if used, and then call finish with the text or with nothing. The owner has
 * to call update for the delayed tap on the centre button to work.
 */
#include "Corvane/Menu/Input/SingleTextInput.h"

#include "Corvane/Common/TapEffect.h"
#include "Corvane/Menu/Base.h"
#include "Corvane/Menu/Button/Basic.h"
#include "Corvane/Menu/Input/NameEditBox.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/System/BackKeyCallback.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Scene.h"
#include "tovix2d/base/StringUtils.h"

namespace Corvane {
namespace Menu {
namespace Input {

namespace {

// Without a tap for this long, a tap inside the centre button's area decides.
constexpr float kTapThroughDelay = 2.0f;
constexpr int32_t kSingleLineMode = 6;
constexpr int32_t kReturnTypeDone = 1;

// Counts the ASCII space and the fullwidth U+3000 only; a tab makes the text non-blank, and an
// empty text gives true.
bool onlySpaces(const std::string& text) {
  std::u16string utf16;
  tovix2d::StringUtils::UTF8ToUTF16(text, utf16);
  for (char16_t c : utf16) {
    if (c != u' ' && c != u'\u3000') return false;
  }
  return true;
}

class SingleTextInputNode final : public SingleTextInput {
public:
  explicit SingleTextInputNode(const Config& config) : SingleTextInput(config) {}
};

}  // namespace

struct SingleTextInput::Impl {
  explicit Impl(SingleTextInput& o) : owner(o) {}

  void finishWithDecide() {
    // Buttons and back key go quiet before finish is called, so a second input cannot finish the
    // same window again.
    owner.pause(true);
    if (useBackKey) backKey->disable();
    // The game codes are not refreshed for an empty text and may belong to an earlier one, so they
    // are read only beside a non-empty string. An empty text ends like a return.
    if (editBox && !editBox->getEditedString().empty()) {
      finish(ResultInfo{editBox->getEditedString(), editBox->getResultByOriginalCode()});
    } else {
      finish(std::nullopt);
    }
  }
  void onCenterDecide() {
    // Drops a tap that update has recorded, so one press on the button does not decide twice.
    tapPending = false;
    tapTimer = 0.0f;
    Se::playDecide();
    finishWithDecide();
  }
  void onDecide() {
    // Silence wins if both sound flags are set. The centre button ignores them both.
    if (!decideSoundNone) {
      if (decideSoundOpenWindow) {
        Se::playOpenWindow();
      } else {
        Se::playDecide();
      }
    }
    finishWithDecide();
  }
  void onReturn() {
    Se::playCancel();
    owner.pause(true);
    if (useBackKey) backKey->disable();
    finish(std::nullopt);
  }
  void onBackKey() {
    if (cancelable) {
      onReturn();
    } else {
      // Without a return button, the back key decides instead of cancelling.
      Se::playDecide();
      finishWithDecide();
    }
  }
  // An empty text is blank even when allowBlank is set; that flag only lets texts made of spaces
  // through.
  bool blankText(const std::string& text) const { return text.empty() || (!allowBlank && onlySpaces(text)); }
  void setEnable(const std::shared_ptr<Button::Basic>& button, bool enable) {
    if (button) button->setEnable(enable);
  }
  void onStatus(NameEditBox::EditStatus status) {
    switch (status) {
      case NameEditBox::EditStatus::Began:
        if (cancelable) {
          setEnable(decide, false);
          setEnable(back, false);
        } else {
          setEnable(centerDecide, false);
          tapTimer = 0.0f;
        }
        break;
      case NameEditBox::EditStatus::Returned:
        if (cancelable) {
          setEnable(decide, true);
          setEnable(back, true);
        } else {
          setEnable(centerDecide, true);
          tapTimer = 0.0f;
        }
        // With default "Abc" and allowBlank off, returning two spaces puts "Abc" back. The second
        // call is needed because the edited string was already filtered from the spaces.
        if (blankText(editBox->getText())) {
          editBox->setText(defaultText);
          editBox->setEditedString();
        }
        // Nothing to decide: only return remains.
        if (!allowBlank && cancelable && blankText(editBox->getEditedString())) setEnable(decide, false);
        break;
      case NameEditBox::EditStatus::Changed:
        break;
    }
  }

  SingleTextInput& owner;
  Config config;
  tovix2d::RefPtr<NameEditBox> editBox;
  std::shared_ptr<Button::Basic> centerDecide;
  std::shared_ptr<Button::Basic> decide;
  std::shared_ptr<Button::Basic> back;
  FinishCallback finish;
  std::unique_ptr<System::BackKeyCallback> backKey;
  std::string defaultText;
  bool cancelable = false;
  bool decideSoundOpenWindow = false;
  bool decideSoundNone = false;
  bool allowBlank = false;
  bool useBackKey = false;
  // Set when the last update saw a tap inside the centre button; the next update acts on it.
  bool tapPending = false;
  // Seconds since the keyboard was opened, editing began or ended, or a centre decision was made;
  // it runs only while not cancelable.
  float tapTimer = 0.0f;
};

SingleTextInput::SingleTextInput(const Config& config) : m_impl(std::make_unique<Impl>(*this)) {
  // Kept because initializeCallback reads it later.
  m_impl->config = config;
}

SingleTextInput::~SingleTextInput() {
  // The button callbacks refer to Impl, so they are detached before it goes. The pointers are null
  // if no edit box could be made.
  for (auto* button : {&m_impl->centerDecide, &m_impl->decide, &m_impl->back}) {
    if (*button) (*button)->removeFromEventListener();
  }
}

tovix2d::RefPtr<SingleTextInput> SingleTextInput::create(const Config& config) {
  return Tovix2dEx::createNode<SingleTextInputNode, SingleTextInput>(config);
}

NameEditBox* SingleTextInput::getEditBox() const { return m_impl->editBox.get(); }
const std::string& SingleTextInput::getDefaultText() const { return m_impl->defaultText; }

void SingleTextInput::initializeCallback() {
  // The owner drives update(): the tap-through decide runs only where it asks for it.
  unscheduleUpdate();
  Menu::Base::setupRootNode(nodeTree(), false);
  Impl& d = *m_impl;
  NameEditBox::Config box;
  box.maxLength = d.config.maxLength;
  box.inputMode = d.config.useInputMode ? d.config.inputMode : kSingleLineMode;
  box.returnType = kReturnTypeDone;
  box.touchNode = findChild("node_input_name");
  box.label = findChild<tovix2d::Label>("lab_input_name");
  d.editBox = NameEditBox::create(box);
  d.allowBlank = d.config.allowBlank;
  d.useBackKey = d.config.useBackKey;
  // Made before the early exit below, since enableBackKey and the endings use it without a null
  // check.
  d.backKey = System::BackKeyCallback::create();
  // Without the name label there is no edit box, and the buttons stay null too; later methods test
  // for both.
  if (!d.editBox) return;
  d.editBox->setInputFlag(tovix2d::ui::EditBox::InputFlag::LOWERCASE_ALL_CHARACTERS);
  d.centerDecide = Button::Basic::create();
  d.decide = Button::Basic::create();
  d.back = Button::Basic::create();
}

void SingleTextInput::setup(tovix2d::Node* parent, const std::string& caption, const std::string& defaultText,
                            FinishCallback finish) {
  Impl& d = *m_impl;
  tovix2d::Node* window = findChild("node_win_name_input");
  // Leaves everything untouched: the window is not attached and finish is not stored.
  if (window == nullptr || parent == nullptr) return;
  parent->addChild(this);
  if (dynamic_cast<tovix2d::Scene*>(parent) == nullptr) Tovix2dEx::adjustPosition(*this);
  d.finish = std::move(finish);
  d.defaultText.clear();
  Ui::Utils::extractMessage(d.defaultText, defaultText, d.editBox ? d.editBox->getMaxLength() : 0);

  Utils::execFuncWithChild(window, "lab_search_id", [&](tovix2d::Node& n) {
    if (auto* label = dynamic_cast<tovix2d::Label*>(&n)) label->setString(caption);
  });
  Utils::execFuncWithChild(window, "lab_monster_name01", [](tovix2d::Node& n) { n.setVisible(false); });
  Utils::execFuncWithChild(window, "lab_monster_name02", [](tovix2d::Node& n) { n.setVisible(false); });
  // Wraps a plain action as a node visitor for the calls below. The actions keep a reference to
  // Impl after setup ends, which holds because Impl stays at one address for this object's life.
  const auto setupButton = [](const std::shared_ptr<Button::Basic>& button, std::function<void()> tap) {
    return [button, tap](tovix2d::Node& n) {
      if (button) button->setup(&n, 0, [tap](const Button::CallbackInfo&) { tap(); });
    };
  };
  Utils::execFuncWithChild(window, "node_btn_decision_center", setupButton(d.centerDecide, [&d] { d.onCenterDecide(); }));
  Utils::execFuncWithChild(window, "node_btn_decision", setupButton(d.decide, [&d] { d.onDecide(); }));
  Utils::execFuncWithChild(window, "node_btn_return", setupButton(d.back, [&d] { d.onReturn(); }));
  if (d.editBox && findChild("lab_input_name") != nullptr) {
    d.editBox->setText(d.defaultText);
    // The default counts as entered: deciding it untouched decides it.
    d.editBox->setEditedString();
    d.editBox->setCallback([&d](NameEditBox::EditStatus status) { d.onStatus(status); });
  }
  if (d.useBackKey) {
    // Only registered here; enableBackKey must be called before the key reacts.
    d.backKey->set([&d] { d.onBackKey(); }, 0);
    d.tapTimer = 0.0f;
  }
  // Applied again now that the buttons have their nodes, so a choice made before setup is kept.
  setCancelable(d.cancelable);
}

void SingleTextInput::setCancelable(bool cancelable) {
  Impl& d = *m_impl;
  d.cancelable = cancelable;
  if (d.centerDecide) d.centerDecide->setVisible(!cancelable);
  if (d.decide) d.decide->setVisible(cancelable);
  if (d.back) d.back->setVisible(cancelable);
}

void SingleTextInput::pause(bool pause) {
  Impl& d = *m_impl;
  // Only the buttons of the current mode are paused, so choose the mode with setCancelable first.
  if (d.cancelable) {
    if (d.decide) d.decide->pause(pause);
    if (d.back) d.back->pause(pause);
  } else if (d.centerDecide) {
    d.centerDecide->pause(pause);
  }
}

void SingleTextInput::openKeyboard() {
  m_impl->tapTimer = 0.0f;
  if (m_impl->editBox) m_impl->editBox->openKeyboard();
}

void SingleTextInput::setDecideSoundOpenWindow() { m_impl->decideSoundOpenWindow = true; }
void SingleTextInput::setDecideSoundNone() { m_impl->decideSoundNone = true; }

void SingleTextInput::enableBackKey() {
  if (m_impl->useBackKey) m_impl->backKey->enable();
}

void SingleTextInput::update(float dt) {
  CreatorHelper::update(dt);
  Impl& d = *m_impl;
  // The root is null until setup has given the centre button its node.
  if (d.cancelable || !d.centerDecide || d.centerDecide->getRoot() == nullptr) return;
  tovix2d::Node& root = *d.centerDecide->getRoot();
  d.tapTimer += dt;
  // At a step of 1/30 second this takes about 60 calls. Until then taps are dropped, including one
  // recorded before the timer restarted.
  if (d.tapTimer < kTapThroughDelay) {
    d.tapPending = false;
    return;
  }
  // Acts one update after the tap was seen, which gives the button time to handle it itself;
  // onCenterDecide then clears the flag. A tap seen in call 70 decides in call 71.
  if (d.tapPending) {
    d.tapPending = false;
    if (d.centerDecide->isBehaviorExecute() && root.getScale() >= 1.0f) {
      Se::playDecide();
      d.finishWithDecide();
      // Written after finish has run, so the callback must not destroy this input.
      d.tapTimer = 0.0f;
    }
  }
  const Common::TapEffect::Tapped& tapped = Common::TapEffect::tappedPosition();
  // Recorded last, so that a tap is never acted on in the same call that sees it.
  d.tapPending = tapped.tapped && Tovix2dEx::isContains(root, tapped.position);
}

}  // namespace Input
}  // namespace Menu
}  // namespace Corvane
